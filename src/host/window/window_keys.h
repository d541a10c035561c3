// How the window's keyboard becomes PC key strings: SDL key events give the control keys, the
// arrows and the function keys; SDL text events give the characters, in any keyboard layout
// (common/typed_text.h).
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <string>
#include <string_view>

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

}  // namespace tabrxed
