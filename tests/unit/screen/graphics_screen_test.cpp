/*
 * Checks the graphics screen pixel by pixel and the order in which keys and mouse events are read.
 * Boxes are drawn through the services, and the canvas is then counted, copied or compared with a
 * separate rule for each pixel. The draw observer is a hook shared by all drawing, so it is
 * removed after each graphics test. The mouse tests queue their events in the scripted host among
 * the keys and check which readers get them and which pass over them.
 */
#include "screen/graphics_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/error_stop.h"
#include "common/font8x8.h"
#include "common/pc_keys.h"
#include "screen/console.h"
#include "screen/key_buffer.h"
#include "screen/screen_state.h"
#include "support/run_time_errors.h"
#include "support/scripted_host.h"

namespace tabrxed {
namespace {

using testing::ServiceTest;

class GraphicsScreenTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    SetScreenMode(ScreenMode::kGraphics);
    // Selecting a mode that is already shown clears nothing, so this makes sure that each test
    // starts with every pixel at 0, as the counts require.
    ClearScreen();
  }
  void TearDown() override {
    // The tests' observers refer to local variables of the test body, which no longer exist at
    // this point.
    SetDrawObserver({});
    ServiceTest::TearDown();
  }
};

int CountPixels(std::uint8_t colour) {
  const std::uint8_t* data = Screens().canvas.Data();
  return static_cast<int>(std::count(data, data + kCanvasWidth * kCanvasHeight, colour));
}

// Data() points into the live canvas, which the next drawing changes; comparing two pictures needs
// a copy of the first.
std::vector<std::uint8_t> CanvasCopy() {
  const std::uint8_t* data = Screens().canvas.Data();
  return {data, data + kCanvasWidth * kCanvasHeight};
}

// Which pixels a rectangle must set, from its corners: every pixel between them for a filled
// box, those on its four sides for an outline; then cut to the screen.
bool ShouldBeSet(DrawOperation op, int x1, int y1, int x2, int y2, int x, int y) {
  // The sides are taken from the corners as given, and the cut comes from asking only about pixels
  // on the screen. An outline from -5,-5 to 4,4 thus shows just its right and bottom sides: 5 + 5
  // - 1 = 9 pixels.
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  bool inside = x >= left && x <= right && y >= top && y <= bottom;
  if (op == DrawOperation::kFillBox) return inside;
  return inside && (x == left || x == right || y == top || y == bottom);
}

TEST_F(GraphicsScreenTest, RectanglesSetTheirPixelsAndNoOthers) {
  struct Case {
    const char* name;
    DrawOperation op;
    int x1, y1, x2, y2;
    // A count that does not depend on ShouldBeSet. The cell from 16,10 to 31,19 is 16 by 10
    // pixels: 160 when filled, and 2 * 16 + 2 * 10 - 4 = 48 as an outline, since each corner
    // belongs to two sides.
    int pixels;
  };
  const Case cases[] = {
      {"one-pixel fill", DrawOperation::kFillBox, 100, 50, 100, 50, 1},
      {"one-pixel outline", DrawOperation::kDrawBox, 7, 8, 7, 8, 1},
      {"the grid's frame", DrawOperation::kDrawBox, 15, 9, 272, 90, 676},
      {"one cell's outline", DrawOperation::kDrawBox, 16, 10, 31, 19, 48},
      {"one cell filled", DrawOperation::kFillBox, 16, 10, 31, 19, 160},
      {"a vertical line", DrawOperation::kDrawBox, 5, 5, 5, 9, 5},
      {"a two-by-two outline", DrawOperation::kDrawBox, 5, 5, 6, 6, 4},
      {"the cursor mark", DrawOperation::kFillBox, 21, 14, 25, 16, 15},
      {"the whole screen", DrawOperation::kFillBox, 0, 0, 319, 199, 64000},
      {"the screen's edge", DrawOperation::kDrawBox, 0, 0, 319, 199, 1036},
      {"fill over the top-left corner", DrawOperation::kFillBox, -5, -5, 4, 4, 25},
      {"fill over the bottom-right corner", DrawOperation::kFillBox, 310, 190, 400, 300, 100},
      {"outline over the top-left corner", DrawOperation::kDrawBox, -5, -5, 4, 4, 9},
      {"outline over the bottom-right corner", DrawOperation::kDrawBox, 300, 190, 330, 210, 29},
      {"outline around the whole screen", DrawOperation::kDrawBox, -10, -10, 400, 300, 0},
      {"fill beyond every edge", DrawOperation::kFillBox, -32768, -32768, 32767, 32767, 64000},
      {"fill left of the screen", DrawOperation::kFillBox, -100, 0, -1, 199, 0},
      {"outline below the screen", DrawOperation::kDrawBox, 0, 200, 319, 250, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearScreen();
    if (c.op == DrawOperation::kFillBox) {
      FillBox(c.x1, c.y1, c.x2, c.y2, 6);
    } else {
      DrawBox(c.x1, c.y1, c.x2, c.y2, 6);
    }
    EXPECT_EQ(CountPixels(6), c.pixels);
    // Wrong pixels are added up, so that a misplaced box gives one failure and not thousands. The
    // count above alone would accept the right number of pixels in the wrong place.
    int wrong = 0;
    for (int y = 0; y < kCanvasHeight; ++y) {
      for (int x = 0; x < kCanvasWidth; ++x) {
        bool set = Screens().canvas.Pixel(x, y) == 6;
        wrong += set != ShouldBeSet(c.op, c.x1, c.y1, c.x2, c.y2, x, y);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(GraphicsScreenTest, CornersInAnyOrderGiveTheSamePixels) {
  for (DrawOperation op : {DrawOperation::kDrawBox, DrawOperation::kFillBox}) {
    auto draw = [op](int x1, int y1, int x2, int y2) {
      ClearScreen();
      if (op == DrawOperation::kFillBox) {
        FillBox(x1, y1, x2, y2, 3);
      } else {
        DrawBox(x1, y1, x2, y2, 3);
      }
      return CanvasCopy();
    };
    const std::vector<std::uint8_t> reference = draw(16, 10, 31, 19);
    // Against the reference, the first call swaps both coordinates, the second only x and the
    // third only y.
    EXPECT_EQ(draw(31, 19, 16, 10), reference);
    EXPECT_EQ(draw(31, 10, 16, 19), reference);
    EXPECT_EQ(draw(16, 19, 31, 10), reference);
    // Partly off screen too.
    const std::vector<std::uint8_t> clipped = draw(-3, 195, 10, 205);
    EXPECT_EQ(draw(10, 205, -3, 195), clipped);
  }
}

TEST_F(GraphicsScreenTest, NewPixelsReplaceTheOldColour) {
  // The fill sets 160 pixels, the outline takes 48 of them, and the 5 by 3 mark inside turns 15
  // back to 0. That leaves 97 in colour 15.
  FillBox(16, 10, 31, 19, 15);
  DrawBox(16, 10, 31, 19, 1);
  FillBox(21, 14, 25, 16, 0);
  EXPECT_EQ(CountPixels(1), 48);
  EXPECT_EQ(CountPixels(0), 64000 - 160 + 15);
  EXPECT_EQ(CountPixels(15), 160 - 48 - 15);
  EXPECT_EQ(Screens().canvas.Pixel(16, 10), 1);
  EXPECT_EQ(Screens().canvas.Pixel(23, 15), 0);
  EXPECT_EQ(Screens().canvas.Pixel(17, 11), 15);
}

TEST_F(GraphicsScreenTest, OnTheTextScreenOrInAColourOutsideThePaletteItIsError5) {
  std::vector<int> observed;
  // Has to stay unused: a refused call is not reported to the observer.
  SetDrawObserver(
      [&](DrawOperation, int, int, int, int, int colour) { observed.push_back(colour); });
  struct Case {
    ScreenMode mode;
    int colour;
  };
  // Colour 1 is valid, so in the first case the text mode alone is the reason for the error. The
  // other two lie just outside the colours 0 to 15.
  for (Case c : {Case{ScreenMode::kText, 1}, Case{ScreenMode::kGraphics, 16},
                 Case{ScreenMode::kGraphics, -1}}) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 100 + c.colour);
    SetScreenMode(c.mode);
    ClearScreen();
    const std::vector<std::uint8_t> before = CanvasCopy();
    for (bool fill : {false, true}) {
      unsigned line = 0;
      const std::optional<RunTimeError> error = testing::ErrorRaisedBy([&] {
        // Both calls share the line beneath, so one number serves for either; nothing may be put
        // between.
        line = std::source_location::current().line() + 1;
        fill ? FillBox(0, 0, 10, 10, c.colour) : DrawBox(0, 0, 10, 10, c.colour);
      });
      ASSERT_TRUE(error) << "no error";
      EXPECT_EQ(error->number, 5);
      EXPECT_EQ(error->where.line(), line);  // the caller's line, for the report
    }
    // The error comes before any drawing: not a single pixel has changed.
    EXPECT_EQ(CanvasCopy(), before);
  }
  EXPECT_TRUE(observed.empty());
}

TEST_F(GraphicsScreenTest, TheObserverSeesEveryRectangleAsCalled) {
  struct Call {
    DrawOperation op;
    int x1, y1, x2, y2, colour;
    // Lets the two lists be compared as a whole, order included.
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  SetDrawObserver([&](DrawOperation op, int x1, int y1, int x2, int y2, int colour) {
    calls.push_back({op, x1, y1, x2, y2, colour});
  });
  DrawBox(15, 9, 272, 90, 3);
  // The corners are reported in the order given, not sorted.
  FillBox(31, 19, 16, 10, 0);
  FillBox(-50, -50, -40, -40, 1);  // carried out, though nothing shows
  const std::vector<Call> expected{{DrawOperation::kDrawBox, 15, 9, 272, 90, 3},
                                   {DrawOperation::kFillBox, 31, 19, 16, 10, 0},
                                   {DrawOperation::kFillBox, -50, -50, -40, -40, 1}};
  EXPECT_EQ(calls, expected);
  SetDrawObserver({});
  // Drawn after the observer was removed, so the list stays at three calls.
  DrawBox(0, 0, 5, 5, 3);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(GraphicsScreenTest, TextAfterTheCursorIsSetToRow15StartsAtPixelRow112) {
  // Row 15 has 14 rows of 8 pixels above it, hence pixel row 112.
  SetTextCursor(15, 1);
  PrintLine("Use");
  const std::string text = "Use";
  for (int i = 0; i < 3; ++i) {
    const std::uint8_t* glyph = Glyph(static_cast<std::uint8_t>(text[i]));
    for (int dy = 0; dy < 8; ++dy) {
      for (int dx = 0; dx < 8; ++dx) {
        // A glyph has one byte for each pixel row, with the leftmost pixel in the highest bit: dx
        // 0 reads bit 7 and dx 7 reads bit 0.
        bool lit = (glyph[dy] >> (7 - dx)) & 1;
        ASSERT_EQ(Screens().canvas.Pixel(8 * i + dx, 112 + dy), lit ? 15 : 0)
            << text[i] << " at " << 8 * i + dx << "," << 112 + dy;
      }
    }
  }
  int lit = 0;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      // The three characters cover 24 by 8 pixels; everything outside has to be 0.
      bool in_text = y >= 112 && y < 120 && x < 24;
      if (!in_text) lit += Screens().canvas.Pixel(x, y) != 0;
    }
  }
  EXPECT_EQ(lit, 0);
}

TEST_F(GraphicsScreenTest, KeyPollGivesTypedAheadKeysInOrderThenNothing) {
  host.Type("a");
  host.Type(ExtendedKey(72));
  host.Type("x");
  host.Pause();    // nothing more typed
  TypeAhead("3");  // already in the buffer: it was typed first
  EXPECT_EQ(KeyPoll(), "3");
  EXPECT_EQ(KeyPoll(), "a");
  // An extended key comes as two bytes, a zero and the scan code. The string is built from a list
  // because a literal would end at the zero.
  EXPECT_EQ(KeyPoll(), std::string({'\0', 72}));
  EXPECT_EQ(KeyPoll(), "x");
  EXPECT_EQ(KeyPoll(), "");
  EXPECT_EQ(KeyPoll(), "");
  EXPECT_EQ(host.waits, 0);  // never waited
  // Polling shows nothing and moves no cursor.
  EXPECT_EQ(Screens().text.row(), 1);
  EXPECT_EQ(Screens().text.column(), 1);
  EXPECT_EQ(CountPixels(0), 64000);
}

}  // namespace
}  // namespace tabrxed

namespace tabrxed {
namespace {

// Mouse events wait among the keys for the grid editor alone; every other reader passes over
// them, and they are not even kept while the mouse is not read.
class PointerInputTest : public ServiceTest {
 protected:
  // Goes into the same queue as the keys, so the order of the calls in a test is the order in
  // which the events arrive.
  void Click(int x, int y) { host.Push(HostEvent(PointerState{x, y, true, false})); }
};

TEST_F(PointerInputTest, TheMouseComesInOrderWithTheKeysOnlyWhileItIsRead) {
  SetPointerInput(true);
  EXPECT_TRUE(CurrentView().pointer_input);
  host.Type("1");
  Click(20, 15);
  host.Type("2");
  Click(40, 15);
  host.Type("3");
  host.Pause();
  InputEvent first = WaitInput();
  EXPECT_EQ(first.key, "1");
  // An input event carries either a key or a mouse state: the pointer is empty here, and the key
  // is empty for the mouse event below.
  EXPECT_FALSE(first.pointer);
  InputEvent second = WaitInput();
  EXPECT_EQ(second.key, "");
  EXPECT_EQ(second.pointer, (PointerState{20, 15, true, false}));
  // A key reader passes over the mouse event in front of its key ...
  EXPECT_EQ(WaitInput().key, "2");
  // The event at 40,15 stands in front of this key and is passed over.
  EXPECT_EQ(KeyPoll(), "3");
  EXPECT_EQ(KeyPoll(), "");

  // ... and once the mouse is no longer read, the mouse events that the host delivers are
  // dropped.
  SetPointerInput(false);
  Click(60, 15);
  host.Type("4");
  EXPECT_FALSE(CurrentView().pointer_input);
  Click(80, 15);
  host.Type("5");
  EXPECT_EQ(WaitKey(), "4");
  SetPointerInput(true);
  // The event at 80,15 does not come back although the mouse is read again: the next input is the
  // key behind it.
  EXPECT_EQ(WaitInput().key, "5");
}

TEST_F(PointerInputTest, LineEditingAndKeyWaitsNeverSeeTheMouse) {
  SetPointerInput(true);
  // Mouse events stand in front of the digits and between them and Enter, and the number is still
  // 12.
  Click(20, 15);
  host.TypeText("12");
  Click(30, 15);
  host.Type("\r");
  EXPECT_EQ(InputInteger("", true), 12);
  Click(40, 15);
  Click(50, 15);
  host.Type("k");
  EXPECT_EQ(NextKeyEvent().key, "k");
  Click(60, 15);
  EXPECT_EQ(KeyPoll(), "");  // only a mouse event waits
}

}  // namespace
}  // namespace tabrxed
