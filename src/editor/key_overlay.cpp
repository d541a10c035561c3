/*
 * Draws the key list over a saved picture, waits for a key, a click or a turn of the wheel, and
 * puts the picture back.
 */
#include "editor/key_overlay.h"

#include <string>

#include "editor/grid_keys.h"
#include "screen/graphics_screen.h"
#include "screen/key_buffer.h"

namespace tabrxed {
namespace {

constexpr int kPanelColour = 1;     // blue
constexpr int kInkColour = 15;      // bright white
constexpr int kHeadingColour = 14;  // yellow
constexpr int kFirstRow = 3;

void DrawOverlay() {
  FillBox(4, 4, 315, 195, kPanelColour);
  DrawBox(5, 5, 314, 194, kInkColour);
  DrawText(2, 3, "Keys and mouse of the grid editor", kHeadingColour, kPanelColour);
  // The 18 entries take rows 3 to 20, clear of the closing line on row 23.
  int row = kFirstRow;
  for (const GridKey& key : kGridKeys) {
    std::string line(key.keys);
    // Pads the keys to 14 columns so that the effects line up; longer keys would be cut.
    line.resize(kGridKeysWidth + 1, ' ');
    line += key.effect;
    DrawText(row++, 3, line, kInkColour, kPanelColour);
  }
  DrawText(23, 3, "Any key or click hides this list.", kHeadingColour, kPanelColour);
}

}  // namespace

void ShowKeyOverlay(PointerStrokes& strokes) {
  const Canvas under = SavePicture();
  DrawOverlay();
  for (;;) {
    const InputEvent input = WaitInput();
    // The key is dropped here, so the grid editor does not act on it.
    if (!input.pointer) break;
    const bool click = strokes.Presses(*input.pointer) || input.pointer->wheel != 0;
    strokes.Pass(*input.pointer);
    if (click) break;
  }
  RestorePicture(under);
}

}  // namespace tabrxed
