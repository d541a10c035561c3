/*
 * Checks how a key press in the window becomes the string a PC program reads, and when typed text
 * is to be accepted. Rows of a table pair the fields of an SDL key event with the KeyAction
 * expected for it; a loop builds the SDL_Keysym, gives it to MapKeyDown and compares the results.
 * A second test covers TypesText, which is given only the modifiers. The two functions complement
 * each other: a plain character key must give no action here, because its character arrives
 * separately as text.
 */
#include "host/window/window_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrxed {
namespace {

// The string may hold NUL bytes, but a literal passed here is cut at its first NUL, so two-byte
// keys have to be built by Extended.
KeyAction Key(std::string key) { return {KeyAction::Kind::kKey, std::move(key)}; }
// The initializer list gives exactly two bytes, NUL and then the code. Codes above 127, such as
// 132 for Ctrl+PgUp, may turn negative as a char but keep the same byte, 0x84.
KeyAction Extended(int code) { return Key(std::string{'\0', static_cast<char>(code)}); }
// A press without effect must compare equal to a default-constructed KeyAction, so changing the
// defaults of that type changes what these rows demand.
KeyAction Nothing() { return {}; }

// One key press and its expected result. The initializers are positional, so the order of the
// fields must match the rows of the table.
struct Case {
  const char* name;
  // The physical place of the key, named after the US layout. Alt with a letter goes by this.
  SDL_Scancode scancode;
  // What the layout makes of the key, which can differ from its place: Ctrl+Z on a German layout
  // has the scancode of Y but the sym z, and must give 0x1A, the 26th control code.
  SDL_Keycode sym;
  // Modifier bits held during the press, lock keys included. Left and right variants are separate
  // bits, so the rows use both.
  Uint16 mod;
  KeyAction expected;
};

// Where the layout's letter is not Latin, Ctrl falls back on the key's place: sym 0x439 at the
// place of Q gives 0x11, which is 17, as Q is the 17th letter.
TEST(WindowKeysTest, KeyPressesGiveThePcKeyStrings) {
  constexpr Uint16 kNone = KMOD_NONE;
  // Num Lock changes the keypad digits but must leave the separate arrow keys and both Enter keys
  // alone, hence its use in the rows for Down and keypad Enter.
  constexpr Uint16 kNum = KMOD_NUM;
  // Function keys count up from a base for each modifier: Ctrl+F5 is 94 + 4 = 98 and Alt+F10 is
  // 104 + 9 = 113. F11 and F12 do not continue those runs; they start at 133 and take two codes
  // per modifier, so Shift+F12 is 136 and Alt+F12 is 140.
  const Case cases[] = {
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, kNone, Key("\r")},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, kNum, Key("\r")},
      {"Ctrl+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, Key("\n")},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, kNone, Key("\x1b")},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, kNone, Key("\b")},
      {"Ctrl+Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_RCTRL, Key("\x7f")},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, kNone, Key("\t")},
      {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, Extended(15)},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, kNone, Extended(72)},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, kNum, Extended(80)},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, kNone, Extended(75)},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_CAPS, Extended(77)},
      {"Shift+Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RSHIFT, Extended(77)},
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, kNone, Extended(71)},
      {"End", SDL_SCANCODE_END, SDLK_END, kNone, Extended(79)},
      {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, kNone, Extended(73)},
      {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, kNone, Extended(81)},
      {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, kNone, Extended(82)},
      {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, kNone, Extended(83)},
      {"Ctrl+Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, Extended(115)},
      {"Ctrl+Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RCTRL, Extended(116)},
      {"Ctrl+End", SDL_SCANCODE_END, SDLK_END, KMOD_LCTRL, Extended(117)},
      {"Ctrl+Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LCTRL, Extended(119)},
      {"Ctrl+PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_LCTRL, Extended(118)},
      {"Ctrl+PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL, Extended(132)},
      {"Alt+Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_LALT, Nothing()},
      // The keypad: arrows with Num Lock off, digits (as text) with it on; Shift swaps the two.
      {"keypad 8, Num Lock off", SDL_SCANCODE_KP_8, SDLK_KP_8, kNone, Extended(72)},
      {"keypad 4, Num Lock off", SDL_SCANCODE_KP_4, SDLK_KP_4, kNone, Extended(75)},
      {"keypad 6, Num Lock off", SDL_SCANCODE_KP_6, SDLK_KP_6, kNone, Extended(77)},
      {"keypad 2, Num Lock off", SDL_SCANCODE_KP_2, SDLK_KP_2, kNone, Extended(80)},
      {"keypad 7, Num Lock off", SDL_SCANCODE_KP_7, SDLK_KP_7, kNone, Extended(71)},
      {"keypad 3, Num Lock off", SDL_SCANCODE_KP_3, SDLK_KP_3, kNone, Extended(81)},
      {"keypad 0, Num Lock off", SDL_SCANCODE_KP_0, SDLK_KP_0, kNone, Extended(82)},
      {"keypad point, Num Lock off", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, kNone, Extended(83)},
      {"Ctrl+keypad 4, Num Lock off", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_LCTRL, Extended(115)},
      {"keypad 8, Num Lock on", SDL_SCANCODE_KP_8, SDLK_KP_8, kNum, Nothing()},
      {"Shift+keypad 8, Num Lock on", SDL_SCANCODE_KP_8, SDLK_KP_8, kNum | KMOD_LSHIFT,
       Extended(72)},
      {"Shift+keypad 8, Num Lock off", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_LSHIFT, Nothing()},
      {"keypad 5", SDL_SCANCODE_KP_5, SDLK_KP_5, kNone, Nothing()},
      // Function keys, alone and with Shift, Ctrl or Alt.
      {"F1", SDL_SCANCODE_F1, SDLK_F1, kNone, Extended(59)},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, kNone, Extended(68)},
      {"F11", SDL_SCANCODE_F11, SDLK_F11, kNone, Extended(133)},
      {"F12", SDL_SCANCODE_F12, SDLK_F12, kNone, Extended(134)},
      {"Shift+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, Extended(84)},
      {"Ctrl+F5", SDL_SCANCODE_F5, SDLK_F5, KMOD_LCTRL, Extended(98)},
      {"Alt+F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT, Extended(113)},
      {"Shift+F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_LSHIFT, Extended(136)},
      {"Ctrl+F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_LCTRL, Extended(137)},
      {"Alt+F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT, Extended(140)},
      // Ctrl with a letter: 1 to 26, by the letter of the layout.
      {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, Key("\x01")},
      {"Ctrl+C", SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL, Key("\x03")},
      {"Ctrl+Shift+Z", SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, Key("\x1a")},
      {"Ctrl+Z on a German layout", SDL_SCANCODE_Y, SDLK_z, KMOD_LCTRL, Key("\x1a")},
      {"Ctrl+letter of a Cyrillic layout", SDL_SCANCODE_Q, 0x439, KMOD_LCTRL, Key("\x11")},
      {"Ctrl+[", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_LCTRL, Key("\x1b")},
      {"Ctrl+\\", SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, KMOD_LCTRL, Key("\x1c")},
      {"Ctrl+]", SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, KMOD_LCTRL, Key("\x1d")},
      {"Ctrl+6", SDL_SCANCODE_6, SDLK_6, KMOD_LCTRL, Key("\x1e")},
      {"Ctrl+-", SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LCTRL, Key("\x1f")},
      {"Ctrl+2", SDL_SCANCODE_2, SDLK_2, KMOD_LCTRL, Extended(3)},
      {"Ctrl+1", SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL, Nothing()},
      {"Ctrl+Alt+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL | KMOD_LALT, Nothing()},
      // Alt with a letter: NUL and the scan code of the key's place.
      {"Alt+Q", SDL_SCANCODE_Q, SDLK_q, KMOD_LALT, Extended(16)},
      {"Alt+A", SDL_SCANCODE_A, SDLK_a, KMOD_LALT, Extended(30)},
      {"Alt+M", SDL_SCANCODE_M, SDLK_m, KMOD_LALT, Extended(50)},
      {"Alt+X", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, Extended(45)},
      {"AltGr+Q", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, Nothing()},
      // Ctrl+Break ends the program; Pause alone does nothing.
      {"Ctrl+Break", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, {KeyAction::Kind::kBreak, {}}},
      {"Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, kNone, Nothing()},
      // Alt+Enter belongs to the window.
      {"Alt+Enter",
       SDL_SCANCODE_RETURN,
       SDLK_RETURN,
       KMOD_LALT,
       {KeyAction::Kind::kToggleFullscreen, {}}},
      // Characters come as text, not from their key presses.
      {"a", SDL_SCANCODE_A, SDLK_a, kNone, Nothing()},
      {"Shift+a", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, Nothing()},
      {"x", SDL_SCANCODE_X, SDLK_x, kNone, Nothing()},
      {"digit 3", SDL_SCANCODE_3, SDLK_3, kNone, Nothing()},
      {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, kNone, Nothing()},
      {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, Nothing()},
  };
  for (const Case& c : cases) {
    // Zeroed first, so that the member of SDL_Keysym not set below has a fixed value.
    SDL_Keysym keysym{};
    keysym.scancode = c.scancode;
    keysym.sym = c.sym;
    keysym.mod = c.mod;
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the name tells
    // which row failed.
    EXPECT_EQ(MapKeyDown(keysym), c.expected) << c.name;
  }
}

// Shift and the lock keys only choose which character is typed, so they never block text. Either
// Ctrl or the left Alt does, unless the right Alt is held too.
TEST(WindowKeysTest, TextCountsUnlessCtrlOrAltMadeTheKey) {
  EXPECT_TRUE(TypesText(KMOD_NONE));
  EXPECT_TRUE(TypesText(KMOD_LSHIFT | KMOD_CAPS | KMOD_NUM));
  EXPECT_TRUE(TypesText(KMOD_RALT));  // AltGr
  // Windows reports AltGr as left Ctrl plus right Alt, so the right Alt has to outweigh Ctrl or
  // characters such as @ on a German keyboard would be lost.
  EXPECT_TRUE(TypesText(KMOD_RALT | KMOD_LCTRL));
  EXPECT_FALSE(TypesText(KMOD_LCTRL));
  EXPECT_FALSE(TypesText(KMOD_RCTRL | KMOD_LSHIFT));
  EXPECT_FALSE(TypesText(KMOD_LALT));
}

}  // namespace
}  // namespace tabrxed
