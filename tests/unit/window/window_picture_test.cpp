#include "host/window/window_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/font8x8.h"
#include "common/pc_palette.h"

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

// An output of 32-bit pixels 0x00RRGGBB, 0xDEADBEEF where nothing was drawn.
constexpr std::uint32_t kUndrawn = 0xDEADBEEF;
struct Output {
  int width, height;
  std::vector<std::uint32_t> pixels;
  OutputPixels description;
  Output(int w, int h) : width(w), height(h), pixels(w * h, kUndrawn) {
    description.pixels = pixels.data();
    description.pitch = w * 4;
  }
  Output(const Output& other) : Output(other.width, other.height) { pixels = other.pixels; }
  std::uint32_t At(int x, int y) const { return pixels[y * width + x]; }
  LetterboxRect Scale(const std::vector<std::uint8_t>& picture, int picture_width,
                      int picture_height, const LetterboxRect& fit) {
    return ScalePicture(picture.data(), picture_width, picture_height, fit, 0, 0, picture_width,
                        picture_height, description);
  }
};

std::vector<std::uint8_t> PatternPicture(int width, int height) {
  std::vector<std::uint8_t> picture(width * height);
  for (int i = 0; i < width * height; ++i)
    picture[i] = static_cast<std::uint8_t>((i * 7 + i / width) % 16);
  return picture;
}

std::uint32_t Channel(std::uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

// A picture of one row (across) or one column (down) scaled along that axis only: the
// scaler's rules for each axis, read back as a row of output pixels.
struct Line {
  bool across;
  int picture_size, fit_size;
  std::string Name() const {
    return std::to_string(picture_size) + (across ? " across in " : " down in ") +
           std::to_string(fit_size);
  }
  std::vector<std::uint32_t> Scale(const std::vector<std::uint8_t>& picture) const {
    Output out(across ? fit_size : 1, across ? 1 : fit_size);
    const int w = across ? picture_size : 1, h = across ? 1 : picture_size;
    out.Scale(picture, w, h, LetterboxRect{0, 0, out.width, out.height});
    return out.pixels;
  }
};

// The sizes of the picture's axes in windows where a picture pixel is not a whole number of
// window pixels (555x416, 777x583, 1237x928, 640x480, full screen at 1600x1000), and below one
// to one.
const Line kFractionalLines[] = {{true, 320, 554},  {true, 320, 777},  {true, 640, 777},
                                 {true, 640, 1237}, {true, 320, 1333}, {true, 640, 1333},
                                 {false, 200, 416}, {false, 400, 582}, {false, 200, 927},
                                 {false, 400, 480}, {false, 200, 1000}};
const Line kShrinkingLines[] = {
    {true, 640, 554}, {true, 640, 320}, {true, 640, 500}, {false, 400, 240}, {false, 400, 375}};

TEST(WindowPictureTest, AtWholeFactorsEachPixelIsABlockOfItsExactColour) {
  struct Case {
    int picture_width, picture_height, fit_width, fit_height;
  };
  for (Case c : {Case{640, 400, 1280, 800}, Case{320, 200, 960, 600}, Case{320, 200, 320, 200},
                 Case{640, 400, 1920, 1600}}) {
    SCOPED_TRACE(::testing::Message() << c.picture_width << " in " << c.fit_width);
    const std::vector<std::uint8_t> picture = PatternPicture(c.picture_width, c.picture_height);
    Output out(c.fit_width + 3, c.fit_height + 2);
    const LetterboxRect fit{1, 2, c.fit_width, c.fit_height};
    EXPECT_EQ(out.Scale(picture, c.picture_width, c.picture_height, fit), fit);
    const int kx = c.fit_width / c.picture_width, ky = c.fit_height / c.picture_height;
    int wrong = 0;
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x) {
        const bool inside = x >= 1 && x < 1 + c.fit_width && y >= 2 && y < 2 + c.fit_height;
        const std::uint32_t expected =
            inside ? kPcPalette[picture[(y - 2) / ky * c.picture_width + (x - 1) / kx]] : kUndrawn;
        wrong += out.At(x, y) != expected;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  // Rows that are alike stay exact when the step down is fractional: the text screen at the
  // default size, where the glyph rows are the same across and 400 rows fill 960.
  std::vector<std::uint8_t> stripes(640 * 400);
  for (int i = 0; i < 640 * 400; ++i) stripes[i] = static_cast<std::uint8_t>(i % 640 % 16);
  Output out(1280, 960);
  out.Scale(stripes, 640, 400, LetterboxRect{0, 0, 1280, 960});
  int wrong = 0;
  for (int i = 0; i < 1280 * 960; ++i) wrong += out.pixels[i] != kPcPalette[i % 1280 / 2 % 16];
  EXPECT_EQ(wrong, 0);
}

TEST(WindowPictureTest, AtOtherSizesPixelsStayCrispBlocksWithBlendsOnlyAtTheirEdges) {
  for (const Line& line : kFractionalLines) {
    SCOPED_TRACE(line.Name());
    // Neighbours always differ in every channel: blue and bright yellow in turn.
    std::vector<std::uint8_t> picture(line.picture_size);
    for (int p = 0; p < line.picture_size; ++p) picture[p] = p % 2 ? 14 : 1;
    const std::vector<std::uint32_t> out = line.Scale(picture);
    const int whole = line.fit_size / line.picture_size;
    // Each output pixel wholly inside a picture pixel's share shows its exact colour; the others
    // stand across the edge of two.
    std::vector<int> block(line.picture_size, 0);
    for (int d = 0; d < line.fit_size; ++d) {
      const int p = static_cast<int>(static_cast<long>(d) * line.picture_size / line.fit_size);
      const bool pure = (static_cast<long>(p) + 1) * line.fit_size >=
                        (static_cast<long>(d) + 1) * line.picture_size;
      if (pure) {
        ASSERT_EQ(out[d], kPcPalette[picture[p]]) << "pixel " << d;
        ++block[p];
      } else {
        // The one pixel across the edge of two neighbours: their colours mixed by how much of
        // it each covers.
        const double next = static_cast<double>((static_cast<long>(d) + 1) * line.picture_size -
                                                (static_cast<long>(p) + 1) * line.fit_size) /
                            line.picture_size;
        for (int shift : {0, 8, 16}) {
          const double a = Channel(kPcPalette[picture[p]], shift);
          const double b = Channel(kPcPalette[picture[p + 1]], shift);
          ASSERT_NEAR(Channel(out[d], shift), a + (b - a) * next, 1.0) << "pixel " << d;
        }
      }
    }
    for (int p = 0; p < line.picture_size; ++p) {
      ASSERT_TRUE(block[p] == whole || block[p] == whole - 1)
          << "picture pixel " << p << " shows " << block[p] << " whole pixels";
    }
  }
}

TEST(WindowPictureTest, EveryPicturePixelKeepsItsShareOfLight) {
  std::vector<Line> lines(std::begin(kFractionalLines), std::end(kFractionalLines));
  lines.insert(lines.end(), std::begin(kShrinkingLines), std::end(kShrinkingLines));
  for (const Line& line : lines) {
    SCOPED_TRACE(line.Name());
    // Every fourth pixel bright white on black, at each of the four places: every position.
    for (int phase = 0; phase < 4; ++phase) {
      std::vector<std::uint8_t> picture(line.picture_size, 0);
      for (int p = phase; p < line.picture_size; p += 4) picture[p] = 15;
      const std::vector<std::uint32_t> out = line.Scale(picture);
      const double share = static_cast<double>(line.fit_size) / line.picture_size;
      for (int p = phase; p < line.picture_size; p += 4) {
        const int first =
            static_cast<int>(static_cast<long>(p) * line.fit_size / line.picture_size);
        const int end =
            static_cast<int>(((static_cast<long>(p) + 1) * line.fit_size + line.picture_size - 1) /
                             line.picture_size);
        double light = 0;
        for (int d = first; d < end; ++d) light += Channel(out[d], 0) / 255.0;
        ASSERT_NEAR(light / share, 1.0, 0.01) << "picture pixel " << p;
      }
    }
  }
}

TEST(WindowPictureTest, BelowOneToOneNeighboursAreAveraged) {
  // Bright white and black in a checkerboard, at half the size both ways: all middle grey.
  std::vector<std::uint8_t> picture(640 * 400);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) picture[y * 640 + x] = (x + y) % 2 ? 15 : 0;
  }
  Output out(320, 200);
  out.Scale(picture, 640, 400, LetterboxRect{0, 0, 320, 200});
  int wrong = 0;
  for (std::uint32_t pixel : out.pixels) wrong += pixel != 0x808080;
  EXPECT_EQ(wrong, 0);
}

TEST(WindowPictureTest, APartDrawnAloneMatchesTheWholeAndStaysInItsRectangle) {
  struct Case {
    int picture_width, picture_height, output_width, output_height;
    int x0, y0, x1, y1;  // the part that changes: a cursor cell
  };
  for (Case c :
       {Case{640, 400, 1000, 750, 16, 176, 24, 192}, Case{640, 400, 1280, 960, 16, 190, 24, 192},
        Case{640, 400, 777, 583, 632, 384, 640, 400}, Case{640, 400, 1237, 928, 16, 176, 24, 192},
        Case{640, 400, 555, 416, 16, 176, 24, 192}, Case{320, 200, 777, 583, 8, 119, 16, 120},
        Case{320, 200, 1600, 1000, 0, 0, 8, 8}}) {
    SCOPED_TRACE(::testing::Message()
                 << c.picture_width << " in " << c.output_width << "x" << c.output_height);
    const int pw = c.picture_width, ph = c.picture_height;
    const LetterboxRect fit = LetterboxPicture(c.output_width, c.output_height);
    std::vector<std::uint8_t> picture = PatternPicture(pw, ph);
    Output before(c.output_width, c.output_height);
    before.Scale(picture, pw, ph, fit);
    for (int y = c.y0; y < c.y1; ++y) {
      for (int x = c.x0; x < c.x1; ++x) picture[y * pw + x] = 7;
    }
    Output whole(c.output_width, c.output_height);
    whole.Scale(picture, pw, ph, fit);
    Output part = before;
    const LetterboxRect drawn =
        ScalePicture(picture.data(), pw, ph, fit, c.x0, c.y0, c.x1, c.y1, part.description);
    EXPECT_EQ(part.pixels, whole.pixels);
    int changed_outside = 0;
    for (int y = 0; y < c.output_height; ++y) {
      for (int x = 0; x < c.output_width; ++x) {
        bool in_drawn =
            x >= drawn.x && x < drawn.x + drawn.width && y >= drawn.y && y < drawn.y + drawn.height;
        if (!in_drawn) changed_outside += before.At(x, y) != whole.At(x, y);
      }
    }
    EXPECT_EQ(changed_outside, 0);
    // No more than the part's share of the output and the pixels it reaches at its edges.
    const double across = static_cast<double>(fit.width) / pw;
    const double down = static_cast<double>(fit.height) / ph;
    EXPECT_LE(drawn.width, (c.x1 - c.x0) * across + 2);
    EXPECT_LE(drawn.height, (c.y1 - c.y0) * down + 2);
    EXPECT_GT(drawn.width * drawn.height, 0);
  }
}

TEST(WindowPictureTest, ThePointerPointsAtThePicturePixelThatAnOutputPixelShowsMostOf) {
  // One white picture pixel on black, scaled along one axis: where the output shows more than
  // half of its light, the pointer points at it; where less than half, elsewhere.
  const Line lines[] = {{true, 320, 320},  {true, 320, 640},   {true, 320, 554},
                        {true, 320, 777},  {true, 320, 1333},  {false, 200, 416},
                        {false, 200, 480}, {false, 200, 1000}, {false, 200, 927}};
  for (const Line& line : lines) {
    for (int lit : {0, 1, 57, 100, line.picture_size - 1}) {
      SCOPED_TRACE(line.Name() + ", pixel " + std::to_string(lit));
      std::vector<std::uint8_t> picture(line.picture_size, 0);
      picture[lit] = 15;
      const std::vector<std::uint32_t> out = line.Scale(picture);
      const LetterboxRect fit{0, 0, line.across ? line.fit_size : 1,
                              line.across ? 1 : line.fit_size};
      const int picture_width = line.across ? line.picture_size : 1;
      const int picture_height = line.across ? 1 : line.picture_size;
      int pointed = 0;
      for (int d = 0; d < line.fit_size; ++d) {
        const double light = Channel(out[d], 0) / 255.0;
        const PicturePoint point = PicturePointOfOutput(line.across ? d : 0, line.across ? 0 : d,
                                                        fit, picture_width, picture_height);
        const int at = line.across ? point.x : point.y;
        if (light > 0.55) {
          EXPECT_EQ(at, lit) << "output pixel " << d;
        } else if (light < 0.45) {
          EXPECT_NE(at, lit) << "output pixel " << d;
        }
        pointed += at == lit;
      }
      EXPECT_GE(pointed, line.fit_size / line.picture_size);
    }
  }
}

TEST(WindowPictureTest, ThePointerInTheBorderOrAScaledWindowGoesThroughTheLetterbox) {
  struct Case {
    int x, y, window_width, window_height, output_width, output_height;
    PicturePoint expected;
  };
  const Case cases[] = {
      // 1000x500: the picture 666x500 from x 167.
      {0, 250, 1000, 500, 1000, 500, {-80, 100}},
      {166, 0, 1000, 500, 1000, 500, {-1, 0}},
      {167, 499, 1000, 500, 1000, 500, {0, 199}},
      {832, 0, 1000, 500, 1000, 500, {319, 0}},
      {833, 500, 1000, 500, 1000, 500, {320, 200}},
      // 500x700: the picture 500x375 from y 162.
      {0, 161, 500, 700, 500, 700, {0, -1}},
      {499, 162, 500, 700, 500, 700, {319, 0}},
      {250, 536, 500, 700, 500, 700, {160, 199}},
      {250, 537, 500, 700, 500, 700, {160, 200}},
      // A scaled display: 640x480 points of 1280x960 pixels, each point two pixels.
      {0, 0, 640, 480, 1280, 960, {0, 0}},
      {639, 479, 640, 480, 1280, 960, {319, 199}},
      {321, 241, 640, 480, 1280, 960, {160, 100}},
      // Far outside, when the window holds on to the mouse while a button is held.
      {-1, -1, 640, 480, 640, 480, {-1, -1}},
      {-700, 2000, 640, 480, 640, 480, {-350, 833}},
  };
  for (const Case& c : cases) {
    const PicturePoint got = PicturePointOfWindow(c.x, c.y, c.window_width, c.window_height,
                                                  c.output_width, c.output_height, 320, 200);
    EXPECT_EQ(got, c.expected) << c.x << "," << c.y << " in " << c.window_width << "x"
                               << c.window_height << " gave " << got.x << "," << got.y;
  }
}

TEST(WindowPictureTest, OtherPixelFormatsGetTheirEncodingOfEachColourAndBlend) {
  // SDL's encodings of light cyan (0x00AAAA) and bright white.
  struct Case {
    PixelFormat format;
    std::uint32_t cyan, white;
  };
  const Case cases[] = {
      {PixelFormat{2, 11, 5, 0, 5, 6, 5, 0}, 0x0555, 0xFFFF},                   // RGB565
      {PixelFormat{3, 0, 8, 16, 8, 8, 8, 0}, 0xAAAA00, 0xFFFFFF},               // 24-bit BGR
      {PixelFormat{4, 16, 8, 0, 8, 8, 8, 0xFF000000}, 0xFF00AAAA, 0xFFFFFFFF},  // ARGB8888
      {PixelFormat{4, 8, 16, 24, 8, 8, 8, 0}, 0xAAAA0000, 0xFFFFFF00},          // BGRX8888
      {PixelFormat{1, 5, 2, 0, 3, 3, 2, 0}, 0x16, 0xFF},                        // RGB332
  };
  for (const Case& c : cases) {
    const int bpp = c.format.bytes_per_pixel;
    SCOPED_TRACE(::testing::Message() << bpp << " bytes, red at " << c.format.red_shift);
    EXPECT_EQ(EncodeRgb(c.format, 0x00AAAA), c.cyan);
    EXPECT_EQ(EncodeRgb(c.format, 0xFFFFFF), c.white);
    // Cyan and white across three pixels: the middle one half of each (0x80D5D5).
    std::vector<std::uint8_t> out(5 * bpp, 0xEE);
    OutputPixels description;
    description.pixels = out.data();
    description.pitch = 5 * bpp;
    description.format = c.format;
    const std::vector<std::uint8_t> picture{3, 15};
    ScalePicture(picture.data(), 2, 1, LetterboxRect{1, 0, 3, 1}, 0, 0, 2, 1, description);
    const std::uint32_t expected[] = {0xEEEEEEEE, c.cyan, EncodeRgb(c.format, 0x80D5D5), c.white,
                                      0xEEEEEEEE};
    for (int pixel = 0; pixel < 5; ++pixel) {
      for (int b = 0; b < bpp; ++b) {
        EXPECT_EQ(out[pixel * bpp + b], static_cast<std::uint8_t>(expected[pixel] >> (8 * b)))
            << "pixel " << pixel << ", byte " << b;
      }
    }
  }
}

}  // namespace
}  // namespace tabrxed
