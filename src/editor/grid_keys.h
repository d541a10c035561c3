// Every key and mouse action of the grid editor, in one short table: the editor's key list
// shows it over the grid, and the command line's help prints it.
#pragma once

#include <array>
#include <string_view>

namespace tabrxed {

struct GridKey {
  std::string_view keys;
  std::string_view effect;
};

// Each line fits the graphics screen's 40 columns: keys in 13, a blank, effects in 23.
inline constexpr std::array<GridKey, 18> kGridKeys{{
    {"Arrows", "move the cursor"},
    {"0", "remove the brick"},
    {"1 2 3", "put it; it is the brush"},
    {"u Ctrl+Z", "undo the last action"},
    {"Ctrl+R Ctrl+Y", "redo what was undone"},
    {"m", "mirror mode on or off"},
    {"h", "flip left to right"},
    {"v", "flip top to bottom"},
    {"c", "copy this level"},
    {"p", "paste over this level"},
    {"e", "empty this level"},
    {"b  wheel", "change the brush"},
    {"left button", "paint with the brush"},
    {"right button", "remove bricks"},
    {"Shift+drag", "fill a rectangle"},
    {"Shift+right", "drag: empty a rectangle"},
    {"? F1", "this list"},
    {"X", "finish editing"},
}};

inline constexpr int kGridKeysWidth = 13;

}  // namespace tabrxed
