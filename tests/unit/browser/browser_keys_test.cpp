// The page's key presses as PC keys, as the window maps SDL's: the table of the keys that the
// editor reads, the modifiers that change them, and what is typed text.
#include "host/browser/browser_keys.h"

#include <gtest/gtest.h>

#include "common/pc_keys.h"

namespace tabrxed {
namespace {

// One row of the table. The name becomes part of the test's name at the instantiation below, so it
// must be unique there and hold nothing that GoogleTest refuses in a name, such as a blank or a
// dash.
struct KeyCase {
  const char* name;
  BrowserKeyPress press;
  // A row that gives {} here expects an action with its kind and its text both left at their
  // defaults.
  BrowserKeyAction expected;
};

BrowserKeyAction Key(std::string key) { return {BrowserKeyAction::Kind::kKey, std::move(key)}; }
BrowserKeyAction Text(std::string text) { return {BrowserKeyAction::Kind::kText, std::move(text)}; }
// The key is what the layout makes of the press, the code is the place on the keyboard, as in a
// browser's key event. The modifiers keep their defaults until Ctrl, Alt or Shift sets them.
BrowserKeyPress Press(const char* key, const char* code) { return {key, code}; }
// The press comes by value, so a copy is changed and handed back. That lets the helpers nest:
// Shift(Ctrl(Press("C", "KeyC"))) has both modifiers set.
BrowserKeyPress Ctrl(BrowserKeyPress press) {
  press.ctrl = true;
  return press;
}
BrowserKeyPress Alt(BrowserKeyPress press) {
  press.alt = true;
  return press;
}
BrowserKeyPress Shift(BrowserKeyPress press) {
  press.shift = true;
  return press;
}

class BrowserKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeysTest, MapsAsTheWindowDoes) {
  EXPECT_EQ(MapBrowserKey(GetParam().press), GetParam().expected);
}

// Many rows differ from a neighbour in one thing, to show which part of the press decides. Ctrl
// with "z" at KeyY gives 26, as z is the 26th letter, so the layout's letter counts; Ctrl with "я"
// at KeyZ gives 26 too, as the place counts where the key is no Latin letter. Numpad8 gives Up or
// the text "8" according to the key, not the code.
const KeyCase kCases[] = {
    {"Enter", Press("Enter", "Enter"), Key(ByteKey(kEnterByte))},
    {"KeypadEnter", Press("Enter", "NumpadEnter"), Key(ByteKey(kEnterByte))},
    {"CtrlEnter", Ctrl(Press("Enter", "Enter")), Key(ByteKey(10))},
    {"Escape", Press("Escape", "Escape"), Key(ByteKey(kEscapeByte))},
    {"AltEscape", Alt(Press("Escape", "Escape")), {}},
    {"Backspace", Press("Backspace", "Backspace"), Key(ByteKey(kBackspaceByte))},
    {"CtrlBackspace", Ctrl(Press("Backspace", "Backspace")), Key(ByteKey(kCtrlBackspaceByte))},
    {"Tab", Press("Tab", "Tab"), Key(ByteKey(kTabByte))},
    {"ShiftTab", Shift(Press("Tab", "Tab")), Key(ExtendedKey(scan::kShiftTab))},
    {"Up", Press("ArrowUp", "ArrowUp"), Key(ExtendedKey(scan::kUp))},
    {"KeypadUpWithoutNumLock", Press("ArrowUp", "Numpad8"), Key(ExtendedKey(scan::kUp))},
    {"KeypadDigitWithNumLock", Press("8", "Numpad8"), Text("8")},
    {"CtrlLeft", Ctrl(Press("ArrowLeft", "ArrowLeft")), Key(ExtendedKey(scan::kCtrlLeft))},
    {"AltUp", Alt(Press("ArrowUp", "ArrowUp")), {}},
    {"Delete", Press("Delete", "Delete"), Key(ExtendedKey(scan::kDelete))},
    {"F1", Press("F1", "F1"), Key(ExtendedKey(scan::kF1))},
    {"F10", Press("F10", "F10"), Key(ExtendedKey(scan::kF10))},
    {"F12", Press("F12", "F12"), Key(ExtendedKey(scan::kF12))},
    {"ShiftF1", Shift(Press("F1", "F1")), Key(ExtendedKey(scan::kShiftF1))},
    {"AltF1", Alt(Press("F1", "F1")), Key(ExtendedKey(scan::kAltF1))},
    {"F13IsNone", Press("F13", "F13"), {}},
    {"CtrlC", Ctrl(Press("c", "KeyC")), Key(ByteKey(3))},
    {"CtrlShiftC", Shift(Ctrl(Press("C", "KeyC"))), Key(ByteKey(3))},
    {"CtrlByLayoutLetter", Ctrl(Press("z", "KeyY")), Key(ByteKey(26))},
    {"CtrlByPlaceWithoutLatin", Ctrl(Press("я", "KeyZ")), Key(ByteKey(26))},
    {"CtrlBracket", Ctrl(Press("[", "BracketLeft")), Key(ByteKey(kEscapeByte))},
    {"CtrlTwo", Ctrl(Press("2", "Digit2")), Key(ExtendedKey(scan::kCtrlAt))},
    {"CtrlBreak", Ctrl(Press("Cancel", "Pause")), {BrowserKeyAction::Kind::kBreak, {}}},
    {"PauseAlone", Press("Pause", "Pause"), {}},
    {"AltLetterByPlace", Alt(Press("å", "KeyA")), Key(*AltLetterKey('a'))},
    {"Letter", Press("a", "KeyA"), Text("a")},
    {"Accented", Press("é", "Digit2"), Text("é")},
    {"AltGraphTypes", {"@", "KeyQ", false, true}, Text("@")},
    {"ShiftAlone", Shift(Press("Shift", "ShiftLeft")), {}},
    {"Dead", Press("Dead", "BracketLeft"), {}},
    {"CtrlDigitIsNone", Ctrl(Press("5", "Digit5")), {}},
};

INSTANTIATE_TEST_SUITE_P(Keys, BrowserKeysTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tabrxed
