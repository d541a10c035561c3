#include "host/terminal/pixel_images.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pc_palette.h"
#include "host/terminal/pixel_picture.h"
#include "support/grid_screen.h"
#include "support/pixel_screen.h"

namespace tabrxed {
namespace {

using testing::GridScreen;
using testing::PixelScreen;

// A canvas with every PC colour, in stripes and lone pixels, and a level's bricks.
GridScreen Colourful() {
  GridScreen screen;
  for (int colour = 0; colour < 16; ++colour)
    screen.Fill(20 * colour, 170, 20 * colour + 9, 199, colour);
  for (int colour = 1; colour < 16; ++colour) screen.Set(290 + colour, 100 + colour, colour);
  for (int column = 1; column <= 16; ++column) screen.Brick(column, 1 + column % 8, column % 4);
  screen.Cursor(1, 1);
  return screen;
}

std::string ProtocolName(PixelProtocol protocol) {
  return protocol == PixelProtocol::kSixel ? "sixels" : "kitty";
}

// The pixels of the cells that differ from the canvas zoomed (black beyond it); kitty carries
// the colours themselves, sixels the nearest of their registers.
int WrongPixels(const testing::RgbImage& shown, const std::vector<std::uint8_t>& canvas,
                const PictureGeometry& geometry, const CellRect& cells, PixelProtocol protocol) {
  int wrong = 0;
  for (int y = cells.first_row * geometry.cell_height; y < cells.last_row * geometry.cell_height;
       ++y) {
    for (int x = cells.first_column * geometry.cell_width;
         x < cells.last_column * geometry.cell_width; ++x) {
      const int zoom = geometry.zoom;
      const int want = x < kCanvasWidth * zoom && y < kCanvasHeight * zoom
                           ? canvas[static_cast<std::size_t>((y / zoom) * kCanvasWidth + x / zoom)]
                           : 0;
      const std::uint32_t got = shown.At(x, y);
      const bool right =
          protocol == PixelProtocol::kSixel
              ? got != PixelScreen::kUnpainted && testing::NearestColour(kPcPalette, got) == want
              : got == kPcPalette[static_cast<std::size_t>(want)];
      if (!right && ++wrong <= 3) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got << ", not colour "
                      << std::dec << want;
      }
    }
  }
  return wrong;
}

std::string MoveTo(const CellRect& cells) {
  return "\x1b[" + std::to_string(cells.first_row + 1) + ";" +
         std::to_string(cells.first_column + 1) + "H";
}

TEST(PixelImagesTest, AnyRectangleOfCellsCarriesTheZoomedCanvasAndNothingElse) {
  const GridScreen screen = Colourful();
  struct Case {
    PixelProtocol protocol;
    int cell_width, cell_height;
    CellRect cells;  // empty: the whole image
  };
  const Case cases[] = {
      {PixelProtocol::kSixel, 10, 20, {}},
      // Cells whose rows end within a band of six.
      {PixelProtocol::kSixel, 7, 15, {}},
      {PixelProtocol::kSixel, 10, 19, {3, 7, 5, 12}},
      {PixelProtocol::kSixel, 10, 20, {29, 90, 30, 96}},  // the last cells, half beyond the canvas
      {PixelProtocol::kKitty, 10, 20, {}},
      {PixelProtocol::kKitty, 9, 17, {2, 3, 9, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ProtocolName(c.protocol) + " in cells of " + std::to_string(c.cell_width) + "x" +
                 std::to_string(c.cell_height));
    const PictureGeometry geometry =
        *LayOutPixels(120, 40, c.cell_width, c.cell_height, 4000, 4000);
    const CellRect cells =
        c.cells.Empty() ? CellRect{0, 0, geometry.rows, geometry.columns} : c.cells;
    const std::string bytes =
        MoveTo(cells) + (c.protocol == PixelProtocol::kSixel
                             ? SixelImage(screen.canvas.data(), geometry, cells)
                             : KittyImage(screen.canvas.data(), geometry, cells, 5, 1));
    PixelScreen terminal(120, 40, c.cell_width, c.cell_height);
    terminal.Feed(bytes);
    EXPECT_EQ(terminal.Broken(), 0);
    const testing::RgbImage shown = terminal.Pixels();
    EXPECT_EQ(WrongPixels(shown, screen.canvas, geometry, cells, c.protocol), 0);
    // Nothing beyond the cells, not even the rest of a band of six.
    int beyond = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const bool inside =
            x >= cells.first_column * c.cell_width && x < cells.last_column * c.cell_width &&
            y >= cells.first_row * c.cell_height && y < cells.last_row * c.cell_height;
        beyond += !inside && shown.At(x, y) != PixelScreen::kUnpainted;
      }
    }
    EXPECT_EQ(beyond, 0);
  }
  // kitty's images in the memory the terminal keeps: one removed, then all.
  PixelScreen terminal(80, 25, 10, 20);
  const PictureGeometry geometry = *LayOutPixels(80, 25, 10, 20, 4000, 4000);
  terminal.Feed(KittyImage(screen.canvas.data(), geometry, {0, 0, 2, 2}, 7, 1) +
                KittyImage(screen.canvas.data(), geometry, {0, 0, 2, 2}, 8, 2));
  EXPECT_EQ(terminal.KittyImages(), 2u);
  terminal.Feed(KittyRemove(7));
  EXPECT_EQ(terminal.KittyImages(), 1u);
  terminal.Feed(RemoveAllImages(PixelProtocol::kKitty));
  EXPECT_EQ(terminal.KittyImages(), 0u);
  EXPECT_EQ(RemoveAllImages(PixelProtocol::kSixel), "");
}

TEST(PixelImagesTest, TheChangedCellsInFewRectangles) {
  const PictureGeometry geometry = *LayOutPixels(80, 25, 10, 20, 4000, 4000);  // zoom 2
  GridScreen before;
  GridScreen after = before;
  EXPECT_TRUE(ChangedCells(before.canvas.data(), after.canvas.data(), geometry).empty());
  // A brick is 32x20 pixels: from pixel 64 of row 40, cells 6 to 9 of row 2.
  after.Brick(2, 2, 3);
  EXPECT_EQ(ChangedCells(before.canvas.data(), after.canvas.data(), geometry),
            (std::vector<CellRect>{{2, 6, 3, 10}}));
  // Runs apart are rectangles apart, so that a brick changes the same cells each time; runs
  // that touch are one, and a run that the next row repeats is one rectangle.
  after.Brick(4, 2, 3);
  EXPECT_EQ(ChangedCells(before.canvas.data(), after.canvas.data(), geometry),
            (std::vector<CellRect>{{2, 6, 3, 10}, {2, 12, 3, 16}}));
  after.Set(52, 25, 7);
  after.Brick(10, 3, 3);
  after.Brick(10, 4, 3);
  EXPECT_EQ(ChangedCells(before.canvas.data(), after.canvas.data(), geometry),
            (std::vector<CellRect>{{2, 6, 3, 11}, {2, 12, 3, 16}, {3, 32, 5, 36}}));
  // A pixel changes every cell it is drawn in: at zoom 3 pixel 3 is 9 to 11.
  const PictureGeometry thrice = *LayOutPixels(120, 40, 10, 20, 4000, 4000);
  ASSERT_EQ(thrice.zoom, 3);
  GridScreen pixel = before;
  pixel.Set(3, 0, 7);
  EXPECT_EQ(ChangedCells(before.canvas.data(), pixel.canvas.data(), thrice),
            (std::vector<CellRect>{{0, 0, 1, 2}}));
}

TEST(PixelPictureTest, FirstTheWholeImageThenOnlyWhatChanged) {
  for (PixelProtocol protocol : {PixelProtocol::kSixel, PixelProtocol::kKitty}) {
    SCOPED_TRACE(ProtocolName(protocol));
    const PictureGeometry geometry = *LayOutPixels(80, 25, 10, 20, 1000, 1000);
    const CellRect all{0, 0, geometry.rows, geometry.columns};
    PixelPicture picture(protocol);
    PixelScreen terminal(80, 25, 10, 20);
    GridScreen screen = Colourful();
    auto update = [&](const std::string& what) {
      SCOPED_TRACE(what);
      const std::string bytes = picture.Update(screen.canvas.data(), geometry);
      terminal.Feed(bytes);
      EXPECT_EQ(terminal.Broken(), 0);
      EXPECT_EQ(WrongPixels(terminal.Pixels(), screen.canvas, geometry, all, protocol), 0);
      return bytes;
    };
    const std::string first = update("the first picture");
    // The cursor saved and put back around the images.
    EXPECT_TRUE(first.starts_with("\x1b"
                                  "7") &&
                first.ends_with("\x1b"
                                "8"));
    EXPECT_EQ(picture.Update(screen.canvas.data(), geometry), "");  // nothing changed

    screen.Brick(5, 5, 3);
    const std::string brick = update("a brick made solid");
    EXPECT_LT(brick.size(), 1000u);
    screen.Brick(5, 5, 0);
    screen.Brick(12, 5, 2);
    const std::string two = update("two bricks");
    EXPECT_LT(two.size(), 2000u);

    // The whole level anew: the whole image, no more than it costs.
    for (int column = 1; column <= 16; ++column)
      for (int row = 1; row <= 8; ++row) screen.Brick(column, row, (column + row) % 4);
    const std::string level = update("every brick");
    EXPECT_GT(level.size(), 2000u);

    // kitty keeps its images: one that a later one covers is removed, so that a brick and the
    // cursor's mark changed again and again keep about two for each brick.
    for (int pass = 0; pass < 3; ++pass) {
      for (int i = 0; i < 32; ++i) {
        const int column = 1 + i % 16, row = 1 + i / 16;
        screen.Brick(column, row, (pass + i) % 4);
        screen.Cursor(column, row);
        update("brick " + std::to_string(i));
        screen.Brick(column, row, (pass + i) % 4);
      }
    }
    if (protocol == PixelProtocol::kKitty) {
      EXPECT_LE(terminal.KittyImages(), 1u + 2 * 32);
    }

    // Removed (the screen cleared): the whole image again.
    terminal.Feed(picture.Remove());
    if (protocol == PixelProtocol::kKitty) {
      EXPECT_EQ(terminal.KittyImages(), 0u);
    }
    EXPECT_GT(update("after a removal").size(), 2000u);
  }
}

TEST(PixelPictureTest, PastTheMostKittyImagesTheWholeImageReplacesThem) {
  const PictureGeometry geometry = *LayOutPixels(80, 25, 10, 20, 1000, 1000);
  PixelPicture picture(PixelProtocol::kKitty, 4);
  PixelScreen terminal(80, 25, 10, 20);
  GridScreen screen;
  terminal.Feed(picture.Update(screen.canvas.data(), geometry));
  for (int column = 1; column <= 5; ++column) {
    screen.Brick(column, 1, 3);
    terminal.Feed(picture.Update(screen.canvas.data(), geometry));
    EXPECT_EQ(terminal.KittyImages(), column <= 4 ? 1u + column : 1u);
    EXPECT_EQ(picture.Patches(), column <= 4 ? static_cast<std::size_t>(column) : 0u);
  }
  EXPECT_EQ(WrongPixels(terminal.Pixels(), screen.canvas, geometry,
                        {0, 0, geometry.rows, geometry.columns}, PixelProtocol::kKitty),
            0);
}

}  // namespace
}  // namespace tabrxed
