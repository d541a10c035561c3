#include "host/window/window_keys.h"

#include <array>
#include <optional>

#include "common/pc_keys.h"

namespace tabrxed {
namespace {

KeyAction Key(std::string key) { return {KeyAction::Kind::kKey, std::move(key)}; }
KeyAction Byte(std::uint8_t byte) { return Key(ByteKey(byte)); }

// The editing block and its twins on the numeric keypad.
struct NavigationKey {
  SDL_Scancode key;
  SDL_Scancode keypad;
  PcKey pc_key;
};
constexpr std::array<NavigationKey, 10> kNavigationKeys{{
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, PcKey::kUp},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, PcKey::kDown},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, PcKey::kLeft},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, PcKey::kRight},
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, PcKey::kHome},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, PcKey::kEnd},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, PcKey::kPageUp},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, PcKey::kPageDown},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, PcKey::kInsert},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, PcKey::kDelete},
}};

std::optional<KeyAction> FunctionKeyAction(SDL_Scancode scancode, bool alt, bool ctrl, bool shift) {
  int n;
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    n = scancode - SDL_SCANCODE_F1 + 1;
  } else if (scancode == SDL_SCANCODE_F11 || scancode == SDL_SCANCODE_F12) {
    n = scancode - SDL_SCANCODE_F11 + 11;
  } else {
    return std::nullopt;
  }
  const int modifiers = (alt ? kAlt : 0) | (ctrl ? kControl : 0) | (shift ? kShift : 0);
  return Key(*PcKeyString(FunctionKey(n), modifiers));
}

std::optional<KeyAction> NavigationKeyAction(SDL_Scancode scancode, Uint16 mod, bool alt, bool ctrl,
                                             bool shift) {
  for (const NavigationKey& nav : kNavigationKeys) {
    bool from_keypad = scancode == nav.keypad;
    if (scancode != nav.key && !from_keypad) continue;
    // The keypad gives digits with Num Lock on, and Shift turns that round for one key.
    if (from_keypad && ((mod & KMOD_NUM) != 0) != shift) return KeyAction{};
    // Alt with them gives nothing here; Shift the key itself.
    if (alt) return KeyAction{};
    return Key(*PcKeyString(nav.pc_key, ctrl ? kControl : 0));
  }
  return std::nullopt;
}

// Ctrl with a letter gives 1 to 26 (by the letter the layout puts there), and a few punctuation
// keys give the other control codes, as on the PC.
KeyAction ControlKey(const SDL_Keysym& keysym) {
  SDL_Keycode sym = keysym.sym;
  if (sym >= SDLK_a && sym <= SDLK_z) return Byte(Ctrl(static_cast<char>('A' + (sym - SDLK_a))));
  switch (sym) {
    case SDLK_LEFTBRACKET:
      return Byte(Ctrl('['));
    case SDLK_BACKSLASH:
      return Byte(Ctrl('\\'));
    case SDLK_RIGHTBRACKET:
      return Byte(Ctrl(']'));
    case SDLK_6:
      return Byte(Ctrl('^'));
    case SDLK_MINUS:
      return Byte(Ctrl('_'));
    case SDLK_2:
      return Key(ExtendedKey(scan::kCtrlAt));
    default:
      break;
  }
  // A layout without Latin letters: the key's place decides.
  if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z) {
    return Byte(Ctrl(static_cast<char>('A' + (keysym.scancode - SDL_SCANCODE_A))));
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
      return Byte(ctrl ? Ctrl('J') : kEnterByte);
    case SDL_SCANCODE_ESCAPE:
      return alt ? KeyAction{} : Byte(kEscapeByte);
    case SDL_SCANCODE_BACKSPACE:
      return alt ? KeyAction{} : Byte(ctrl ? kCtrlBackspaceByte : kBackspaceByte);
    case SDL_SCANCODE_TAB:
      if (alt || ctrl) return {};
      return shift ? Key(ExtendedKey(scan::kShiftTab)) : Byte(kTabByte);
    case SDL_SCANCODE_PAUSE:
    case SDL_SCANCODE_CANCEL:
      return ctrl ? KeyAction{KeyAction::Kind::kBreak, {}} : KeyAction{};
    default:
      break;
  }
  if (auto action = FunctionKeyAction(scancode, alt, ctrl, shift)) return *action;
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

}  // namespace tabrxed
