// How the window's keyboard becomes PC key strings: SDL key events give the control keys, the
// arrows and the function keys; SDL text events give the characters, in any keyboard layout.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <string>
#include <string_view>
#include <vector>

namespace tabrxed {

struct KeyAction {
  enum class Kind { kNone, kKey, kBreak, kToggleFullscreen };
  Kind kind = Kind::kNone;
  std::string key;  // the PC key string of kKey
  bool operator==(const KeyAction&) const = default;
};

// What a key press means; kNone for the keys whose character comes as text.
KeyAction MapKeyDown(const SDL_Keysym& keysym);

// Whether the text that a key press with these modifiers produces is typed text; with Ctrl or
// Alt held the key press alone counts.
bool TypesText(Uint16 modifiers);

// The code page 437 bytes of a text event, one per character; characters that the code page
// lacks are counted in *unmapped.
std::vector<std::uint8_t> TextBytes(std::string_view utf8, int* unmapped);

}  // namespace tabrxed
