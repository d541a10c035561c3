#include "host/window/window_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "common/font8x8.h"

namespace tabrxed {
namespace {

constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kLightGrey = 7;

struct TextFixture {
  std::array<TextCell, kTextRows * kMaxTextColumns> cells{};
  DisplayView view;
  std::vector<std::uint8_t> picture =
      std::vector<std::uint8_t>(kTextPictureWidth * kTextPictureHeight, 0x55);
  TextFixture() { view.cells = cells.data(); }
  TextCell& Cell(int row, int column) { return cells[(row - 1) * kMaxTextColumns + column - 1]; }
  int At(int x, int y) const { return picture[y * kTextPictureWidth + x]; }
  void Draw(bool cursor_lit = true) { DrawWindowPicture(view, cursor_lit, picture.data()); }
};

// Every pixel of the text cell at (row, column), cell_width wide and 16 high: the glyph's
// rows each shown twice, in the cell's colours.
void ExpectTextCell(const TextFixture& f, int row, int column, int cell_width, std::uint8_t ch,
                    int fg, int bg) {
  const std::uint8_t* glyph = Glyph(ch);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < cell_width; ++x) {
      bool lit = (glyph[y / 2] >> (7 - x * 8 / cell_width)) & 1;
      ASSERT_EQ(f.At((column - 1) * cell_width + x, (row - 1) * 16 + y), lit ? fg : bg)
          << "char " << int(ch) << " pixel " << x << "," << y;
    }
  }
}

TEST(WindowPictureTest, TheTextScreenShowsEightBySixteenCellsInTheirColours) {
  TextFixture f;
  f.Cell(1, 1).ch = 'T';
  f.Cell(12, 3).ch = '?';
  f.Cell(25, 80) = TextCell{'Z', 0x1E};  // yellow on blue
  f.Draw();
  EXPECT_EQ(WindowPictureWidth(f.view), 640);
  EXPECT_EQ(WindowPictureHeight(f.view), 400);
  ExpectTextCell(f, 1, 1, 8, 'T', kLightGrey, kBlack);
  ExpectTextCell(f, 12, 3, 8, '?', kLightGrey, kBlack);
  ExpectTextCell(f, 25, 80, 8, 'Z', 14, 1);
  ExpectTextCell(f, 2, 1, 8, ' ', kLightGrey, kBlack);
}

TEST(WindowPictureTest, FortyColumnsShowDoubleWidthCells) {
  TextFixture f;
  f.view.text_width = 40;
  f.Cell(1, 1).ch = 'A';
  f.Cell(3, 40).ch = 'W';
  f.Cell(3, 41).ch = 'X';  // beyond the width: not shown
  f.Draw();
  ExpectTextCell(f, 1, 1, 16, 'A', kLightGrey, kBlack);
  ExpectTextCell(f, 3, 40, 16, 'W', kLightGrey, kBlack);
}

TEST(WindowPictureTest, TheCursorIsAnUnderlineOrInInsertModeTheLowerHalf) {
  struct Case {
    bool visible, insert, lit;
    int first_row;  // the first lit pixel row of the cell; 16 for none
  };
  for (Case c :
       {Case{true, false, true, 14}, Case{true, true, true, 8}, Case{true, false, false, 16},
        Case{false, false, true, 16}, Case{false, true, true, 16}}) {
    TextFixture f;
    f.view.cursor_row = 12;
    f.view.cursor_column = 3;
    f.view.cursor_visible = c.visible;
    f.view.cursor_insert = c.insert;
    f.Draw(c.lit);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(f.At(16 + x, 176 + y), y >= c.first_row ? kLightGrey : kBlack)
            << c.visible << c.insert << c.lit << " pixel " << x << "," << y;
      }
    }
    EXPECT_EQ(f.At(15, 191), kBlack);
    EXPECT_EQ(f.At(24, 191), kBlack);
  }
}

TEST(WindowPictureTest, TheCanvasShowsItsColourNumbersAndACursorCell) {
  std::array<std::uint8_t, kCanvasWidth * kCanvasHeight> canvas{};
  for (int i = 0; i < 16; ++i) canvas[i] = static_cast<std::uint8_t>(i);
  DisplayView view;
  view.screen = ScreenMode::kGraphics;
  view.canvas = canvas.data();
  std::vector<std::uint8_t> picture(kCanvasWidth * kCanvasHeight);
  DrawWindowPicture(view, true, picture.data());
  EXPECT_EQ(WindowPictureWidth(view), 320);
  EXPECT_EQ(WindowPictureHeight(view), 200);
  EXPECT_TRUE(std::equal(picture.begin(), picture.end(), canvas.begin()));

  // The cursor of the 40x25 grid: the bottom pixel row of its 8x8 cell, in colour 15.
  view.cursor_visible = true;
  view.cursor_row = 15;
  view.cursor_column = 2;
  DrawWindowPicture(view, true, picture.data());
  int changed = 0;
  for (int i = 0; i < kCanvasWidth * kCanvasHeight; ++i) changed += picture[i] != canvas[i];
  EXPECT_EQ(changed, 8);
  EXPECT_EQ(picture[119 * kCanvasWidth + 8], 15);
  EXPECT_EQ(picture[119 * kCanvasWidth + 15], 15);
}

TEST(WindowPictureTest, ThePictureIsTheLargestCentredFourByThreeRectangle) {
  struct Case {
    int width, height;
    LetterboxRect expected;
  };
  for (Case c : {Case{640, 480, {0, 0, 640, 480}}, Case{1280, 960, {0, 0, 1280, 960}},
                 Case{1920, 1080, {240, 0, 1440, 1080}}, Case{1000, 500, {167, 0, 666, 500}},
                 Case{500, 700, {0, 162, 500, 375}}, Case{321, 240, {0, 0, 320, 240}},
                 Case{1, 1, {0, 0, 1, 0}}, Case{0, 0, {0, 0, 0, 0}}}) {
    LetterboxRect rect = LetterboxPicture(c.width, c.height);
    EXPECT_EQ(rect, c.expected) << c.width << "x" << c.height << " gave " << rect.x << "," << rect.y
                                << " " << rect.width << "x" << rect.height;
  }
}

// An output buffer of 32-bit pixels whose value for colour n is 0x100 + n, and 0xDEAD for
// pixels never drawn.
struct Output {
  int width, height;
  std::vector<std::uint32_t> pixels;
  OutputPixels description;
  Output(int w, int h) : width(w), height(h), pixels(w * h, 0xDEAD) {
    description.pixels = pixels.data();
    description.pitch = w * 4;
    description.bytes_per_pixel = 4;
    for (int i = 0; i < 16; ++i) description.colours[i] = 0x100 + i;
  }
  std::uint32_t At(int x, int y) const { return pixels[y * width + x]; }
};

std::vector<std::uint8_t> PatternPicture(int width, int height) {
  std::vector<std::uint8_t> picture(width * height);
  for (int i = 0; i < width * height; ++i)
    picture[i] = static_cast<std::uint8_t>((i * 7 + i / width) % 16);
  return picture;
}

TEST(WindowPictureTest, ScalingShowsEverySourcePixelAtTheCentreOfItsPlace) {
  struct Case {
    int picture_width, picture_height, output_width, output_height;
  };
  for (Case c : {Case{640, 400, 1280, 960}, Case{320, 200, 1333, 1000}, Case{640, 400, 1000, 500},
                 Case{320, 200, 500, 700}, Case{640, 400, 640, 480}}) {
    SCOPED_TRACE(::testing::Message()
                 << c.picture_width << " in " << c.output_width << "x" << c.output_height);
    const std::vector<std::uint8_t> picture = PatternPicture(c.picture_width, c.picture_height);
    Output out(c.output_width, c.output_height);
    const LetterboxRect fit = LetterboxPicture(c.output_width, c.output_height);
    LetterboxRect drawn = ScalePicture(picture.data(), c.picture_width, c.picture_height, fit, 0, 0,
                                       c.picture_width, c.picture_height, out.description);
    EXPECT_EQ(drawn, fit);
    // The way a screenshot is read back: the centre of each source pixel's place.
    int wrong = 0;
    for (int y = 0; y < c.picture_height; ++y) {
      for (int x = 0; x < c.picture_width; ++x) {
        int ox = fit.x + static_cast<int>((x + 0.5) * fit.width / c.picture_width);
        int oy = fit.y + static_cast<int>((y + 0.5) * fit.height / c.picture_height);
        wrong += out.At(ox, oy) != 0x100u + picture[y * c.picture_width + x];
      }
    }
    EXPECT_EQ(wrong, 0);
    // Nothing outside the picture's place.
    int outside = 0;
    for (int y = 0; y < c.output_height; ++y) {
      for (int x = 0; x < c.output_width; ++x) {
        bool inside = x >= fit.x && x < fit.x + fit.width && y >= fit.y && y < fit.y + fit.height;
        outside += !inside && out.At(x, y) != 0xDEAD;
        if (inside && out.At(x, y) == 0xDEAD) ++wrong;
      }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(wrong, 0);
  }
}

TEST(WindowPictureTest, APartDrawnAloneMatchesTheWholeAndStaysInItsRectangle) {
  const int pw = 640, ph = 400, ow = 1000, oh = 750;
  const LetterboxRect fit = LetterboxPicture(ow, oh);
  std::vector<std::uint8_t> picture(pw * ph, 0);
  Output before(ow, oh);
  ScalePicture(picture.data(), pw, ph, fit, 0, 0, pw, ph, before.description);

  // One text cell changes (the cursor at row 12, column 3); only its part is drawn again.
  for (int y = 176; y < 192; ++y) {
    for (int x = 16; x < 24; ++x) picture[y * pw + x] = 7;
  }
  Output whole(ow, oh);
  ScalePicture(picture.data(), pw, ph, fit, 0, 0, pw, ph, whole.description);
  Output part = before;
  part.description.pixels = part.pixels.data();
  LetterboxRect drawn =
      ScalePicture(picture.data(), pw, ph, fit, 16, 176, 24, 192, part.description);
  EXPECT_EQ(part.pixels, whole.pixels);
  int changed_outside = 0;
  for (int y = 0; y < oh; ++y) {
    for (int x = 0; x < ow; ++x) {
      bool in_drawn =
          x >= drawn.x && x < drawn.x + drawn.width && y >= drawn.y && y < drawn.y + drawn.height;
      if (!in_drawn) changed_outside += before.At(x, y) != whole.At(x, y);
    }
  }
  EXPECT_EQ(changed_outside, 0);
  EXPECT_GT(drawn.width, 0);
  EXPECT_LT(drawn.width * drawn.height, 400);
}

TEST(WindowPictureTest, NarrowerPixelsStoreTheirLowBytes) {
  std::vector<std::uint8_t> picture{3, 15};
  for (int bpp : {1, 2, 3}) {
    std::vector<std::uint8_t> out(4 * bpp, 0xEE);
    OutputPixels description;
    description.pixels = out.data();
    description.pitch = 4 * bpp;
    description.bytes_per_pixel = bpp;
    for (int i = 0; i < 16; ++i) description.colours[i] = 0x030201 * (i + 1);
    ScalePicture(picture.data(), 2, 1, LetterboxRect{0, 0, 4, 1}, 0, 0, 2, 1, description);
    for (int pixel = 0; pixel < 4; ++pixel) {
      std::uint32_t expected = 0x030201 * ((pixel < 2 ? 3 : 15) + 1);
      for (int b = 0; b < bpp; ++b) {
        EXPECT_EQ(out[pixel * bpp + b], static_cast<std::uint8_t>(expected >> (8 * b)))
            << bpp << " bytes, pixel " << pixel << ", byte " << b;
      }
    }
  }
}

}  // namespace
}  // namespace tabrxed
