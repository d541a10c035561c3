/*
 * Checks how SDL mouse input becomes pointer states: wheel events are reduced to signed notch
 * counts, and moves and turns are combined with the buttons and Shift set beforehand. A
 * WindowPointer keeps state between calls, so the order of calls within a test matters. SetButton
 * and SetModifiers take effect in the next MovedTo or Turned. MovedTo gives an empty result when
 * there is nothing new to report, while Turned gives one state per notch.
 */
#include "host/window/window_pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tabrxed {
namespace {

SDL_MouseWheelEvent Wheel(Sint32 y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, float precise_y = 0) {
  SDL_MouseWheelEvent wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.y = y;
  // A precise_y of 0 stands for "same as y", so Wheel(3) carries 3.0. Passing 0.4 with y 0 makes
  // the two disagree, which shows that the count follows the whole notches in y.
  wheel.preciseY = precise_y == 0 ? static_cast<float>(y) : precise_y;
  wheel.direction = direction;
  return wheel;
}

TEST(WindowPointerTest, WheelNotchesCountAsTheHandTurns) {
  struct Case {
    const char* name;
    SDL_MouseWheelEvent wheel;
    int notches;
  };
  SDL_MouseWheelEvent sideways = Wheel(0);
  sideways.x = 2;
  sideways.preciseX = 2;
  const Case cases[] = {
      {"one up", Wheel(1), 1},
      {"one down", Wheel(-1), -1},
      {"three up at once", Wheel(3), 3},
      {"flipped scrolling, up", Wheel(-1, SDL_MOUSEWHEEL_FLIPPED), 1},
      {"flipped scrolling, down", Wheel(2, SDL_MOUSEWHEEL_FLIPPED), -2},
      // A smooth device: SDL keeps the fraction until it makes a whole notch.
      {"a fraction short of a notch", Wheel(0, SDL_MOUSEWHEEL_NORMAL, 0.4f), 0},
      {"a fraction that completes a notch", Wheel(1, SDL_MOUSEWHEEL_NORMAL, 0.3f), 1},
      {"sideways only", sideways, 0},
      {"a page at once", Wheel(1000), kMostWheelNotches},
      {"the most SDL can say, flipped", Wheel(INT32_MIN, SDL_MOUSEWHEEL_FLIPPED),
       kMostWheelNotches},
  };
  // Flipped events count with their sign reversed: y of 2 gives -2. INT32_MIN has no positive
  // counterpart in 32 bits, so its reversal has to reach the cap without overflowing.
  for (const Case& c : cases) EXPECT_EQ(WheelNotches(c.wheel), c.notches) << c.name;
}

TEST(WindowPointerTest, MovesAreNewsOnlyWhileAButtonIsHeldOrJustReleased) {
  WindowPointer pointer;
  EXPECT_FALSE(pointer.MovedTo(10, 20)) << "a move with no button";
  pointer.SetButton(SDL_BUTTON_MIDDLE, true);
  EXPECT_FALSE(pointer.MovedTo(11, 20)) << "the middle button counts for nothing";
  pointer.SetButton(SDL_BUTTON_LEFT, true);
  // The fields run x, y, left, right, then Shift and wheel notches, which keep their defaults when
  // left out.
  EXPECT_EQ(pointer.MovedTo(12, 20), (PointerState{12, 20, true, false}));
  EXPECT_FALSE(pointer.MovedTo(12, 20)) << "the same state again";
  pointer.SetButton(SDL_BUTTON_RIGHT, true);
  // The point is unchanged, but the right button makes the state differ from the last one
  // reported.
  EXPECT_EQ(pointer.MovedTo(12, 20), (PointerState{12, 20, true, true}));
  pointer.SetButton(SDL_BUTTON_LEFT, false);
  pointer.SetButton(SDL_BUTTON_RIGHT, false);
  // Both releases arrive in a single report, after which moves are silent again.
  EXPECT_EQ(pointer.MovedTo(13, 21), (PointerState{13, 21, false, false}));
  EXPECT_FALSE(pointer.MovedTo(14, 21)) << "a move after the release";
}

TEST(WindowPointerTest, ShiftIsTheOneTheLastKeyEventLeft) {
  WindowPointer pointer;
  pointer.SetModifiers(KMOD_LSHIFT | KMOD_NUM);
  pointer.SetButton(SDL_BUTTON_LEFT, true);
  EXPECT_EQ(pointer.MovedTo(1, 2), (PointerState{1, 2, true, false, true}));
  // Shift let go with the button still down: the next move says so, even on the same point.
  pointer.SetModifiers(KMOD_NUM);
  EXPECT_EQ(pointer.MovedTo(1, 2), (PointerState{1, 2, true, false, false}));
  pointer.SetModifiers(KMOD_RSHIFT);
  EXPECT_EQ(pointer.MovedTo(1, 2), (PointerState{1, 2, true, false, true}));
  // Ctrl and Caps Lock must not pass for Shift.
  pointer.SetModifiers(KMOD_LCTRL | KMOD_CAPS);
  EXPECT_EQ(pointer.MovedTo(3, 2), (PointerState{3, 2, true, false, false}));
}

TEST(WindowPointerTest, EachNotchIsAnEventOfItsOwnWithTheButtonsHeld) {
  WindowPointer pointer;
  // No button held, and the same turn twice: every notch is delivered.
  EXPECT_EQ(pointer.Turned(5, 6, 1), (std::vector<PointerState>{{5, 6, false, false, false, 1}}));
  EXPECT_EQ(pointer.Turned(5, 6, 1), (std::vector<PointerState>{{5, 6, false, false, false, 1}}));
  // A turn of -3 becomes three equal states of -1, not one state of -3.
  const PointerState down{-3, 250, false, false, false, -1};
  EXPECT_EQ(pointer.Turned(-3, 250, -3), (std::vector<PointerState>{down, down, down}));
  EXPECT_TRUE(pointer.Turned(5, 6, 0).empty());

  pointer.SetModifiers(KMOD_SHIFT);
  pointer.SetButton(SDL_BUTTON_RIGHT, true);
  // This report sets the state that the last check below compares against.
  ASSERT_TRUE(pointer.MovedTo(7, 8));
  EXPECT_EQ(pointer.Turned(7, 8, 1), (std::vector<PointerState>{{7, 8, false, true, true, 1}}));
  // A turn is no move: the move that follows to the same point is still the same state.
  EXPECT_FALSE(pointer.MovedTo(7, 8));
}

}  // namespace
}  // namespace tabrxed
