#include "host/window_keys.h"

#include <array>
#include <optional>

#include "host/cp437.h"
#include "host/pc_keys.h"
#include "host/utf8.h"

namespace tabrxed {
namespace {

KeyAction Key(std::string key) { return {KeyAction::Kind::kKey, std::move(key)}; }
KeyAction Byte(int byte) { return Key(std::string(1, static_cast<char>(byte))); }
KeyAction Extended(int scan_code) { return Key(std::string{'\0', static_cast<char>(scan_code)}); }

// The editing block and its twins on the numeric keypad, with the codes the PC gives for them
// alone (or with Shift) and with Ctrl.
struct NavigationKey {
  SDL_Scancode key;
  SDL_Scancode keypad;
  int plain;
  int ctrl;
};
constexpr std::array<NavigationKey, 10> kNavigationKeys{{
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, 72, 141},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, 80, 145},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, 75, 115},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, 77, 116},
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, 71, 119},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, 79, 117},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, 73, 132},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, 81, 118},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, 82, 146},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, 83, 147},
}};

std::optional<KeyAction> FunctionKey(SDL_Scancode scancode, bool alt, bool ctrl, bool shift) {
  int index;
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    index = scancode - SDL_SCANCODE_F1;
    return Extended((alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + index);
  }
  if (scancode == SDL_SCANCODE_F11 || scancode == SDL_SCANCODE_F12) {
    index = scancode - SDL_SCANCODE_F11;
    return Extended((alt ? 139 : ctrl ? 137 : shift ? 135 : 133) + index);
  }
  return std::nullopt;
}

std::optional<KeyAction> NavigationKeyAction(SDL_Scancode scancode, Uint16 mod, bool alt, bool ctrl,
                                             bool shift) {
  for (const NavigationKey& nav : kNavigationKeys) {
    bool from_keypad = scancode == nav.keypad;
    if (scancode != nav.key && !from_keypad) continue;
    // The keypad gives digits with Num Lock on, and Shift turns that round for one key.
    if (from_keypad && ((mod & KMOD_NUM) != 0) != shift) return KeyAction{};
    if (alt) return KeyAction{};
    return Extended(ctrl ? nav.ctrl : nav.plain);
  }
  return std::nullopt;
}

// Ctrl with a letter gives 1 to 26 (by the letter the layout puts there), and a few punctuation
// keys give the other control codes, as on the PC.
KeyAction ControlKey(const SDL_Keysym& keysym) {
  SDL_Keycode sym = keysym.sym;
  if (sym >= SDLK_a && sym <= SDLK_z) return Byte(sym - SDLK_a + 1);
  switch (sym) {
    case SDLK_LEFTBRACKET:
      return Byte(27);
    case SDLK_BACKSLASH:
      return Byte(28);
    case SDLK_RIGHTBRACKET:
      return Byte(29);
    case SDLK_6:
      return Byte(30);
    case SDLK_MINUS:
      return Byte(31);
    case SDLK_2:
      return Extended(3);
    default:
      break;
  }
  // A layout without Latin letters: the key's place decides.
  if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z) {
    return Byte(keysym.scancode - SDL_SCANCODE_A + 1);
  }
  return {};
}

}  // namespace

KeyAction MapKeyDown(const SDL_Keysym& keysym) {
  const Uint16 mod = keysym.mod;
  const bool alt = (mod & KMOD_LALT) != 0;  // right Alt is AltGr on most layouts
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const SDL_Scancode scancode = keysym.scancode;

  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      if (alt) return {KeyAction::Kind::kToggleFullscreen, {}};
      return Byte(ctrl ? 10 : 13);
    case SDL_SCANCODE_ESCAPE:
      return alt ? KeyAction{} : Byte(27);
    case SDL_SCANCODE_BACKSPACE:
      return alt ? KeyAction{} : Byte(ctrl ? 127 : 8);
    case SDL_SCANCODE_TAB:
      if (alt || ctrl) return {};
      return shift ? Extended(15) : Byte(9);
    case SDL_SCANCODE_PAUSE:
    case SDL_SCANCODE_CANCEL:
      return ctrl ? KeyAction{KeyAction::Kind::kBreak, {}} : KeyAction{};
    default:
      break;
  }
  if (auto action = FunctionKey(scancode, alt, ctrl, shift)) return *action;
  if (auto action = NavigationKeyAction(scancode, mod, alt, ctrl, shift)) return *action;
  if (ctrl && !alt) return ControlKey(keysym);
  if (alt && !ctrl && scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    // By the key's place, as the PC's scan codes go.
    return Key(*AltLetterKey(static_cast<char>('a' + (scancode - SDL_SCANCODE_A))));
  }
  return {};
}

bool TypesText(Uint16 modifiers) {
  if (modifiers & KMOD_RALT) return true;  // AltGr makes characters, whatever else is held
  return (modifiers & (KMOD_CTRL | KMOD_LALT)) == 0;
}

std::vector<std::uint8_t> TextBytes(std::string_view utf8, int* unmapped) {
  std::vector<std::uint8_t> bytes;
  *unmapped = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    Utf8Character character = DecodeUtf8(utf8.substr(i));
    if (character.length <= 0) {
      ++*unmapped;
      ++i;
      continue;
    }
    i += static_cast<std::size_t>(character.length);
    char32_t c = character.c;
    // Control characters come from key events, never as text.
    if (c < 0x20 || c == 0x7F) continue;
    if (auto byte = UnicodeToCp437(c)) {
      bytes.push_back(*byte);
    } else {
      ++*unmapped;
    }
  }
  return bytes;
}

}  // namespace tabrxed
