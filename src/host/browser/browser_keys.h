// How the page's keyboard becomes PC key strings, as the window host maps SDL's keys: a key
// press (the browser's KeyboardEvent key and code) gives the control keys, the arrows and the
// function keys; the characters a key types, in any keyboard layout, come as typed text
// (common/typed_text.h).
#pragma once

#include <string>
#include <string_view>

namespace tabrxed {

struct BrowserKeyPress {
  std::string_view key;   // KeyboardEvent.key: "ArrowUp", "a", "Ä" ...
  std::string_view code;  // KeyboardEvent.code: the key's place, "KeyA", "Numpad8" ...
  bool alt = false;       // the left Alt (AltGraph is not Alt)
  bool alt_graph = false;
  bool ctrl = false;
  bool shift = false;
};

struct BrowserKeyAction {
  enum class Kind { kNone, kKey, kBreak, kText };
  Kind kind = Kind::kNone;
  std::string key;  // the PC key string of kKey, the UTF-8 text of kText
  bool operator==(const BrowserKeyAction&) const = default;
};

// What a key press means: a key, Ctrl+Break, the characters it types, or nothing.
BrowserKeyAction MapBrowserKey(const BrowserKeyPress& press);

}  // namespace tabrxed
