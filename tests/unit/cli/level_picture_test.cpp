#include "cli/level_picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/png_image.h"
#include "common/pc_palette.h"
#include "picture/png_writer.h"
#include "support/run_time_errors.h"
#include "support/scripted_host.h"

namespace tabrxed {
namespace {

using testing::ServiceTest;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kBlue = 0x0000AA;
constexpr std::uint32_t kCyan = 0x00AAAA;

// The grid and its frame: 16 x 8 cells of 16 x 10 pixels inside a one-pixel frame.
constexpr int kWidth = 16 * 16 + 2;
constexpr int kHeight = 8 * 10 + 2;
constexpr int kGap = 8;

// A level set that holds every kind in every level, in a different place in each, and codes
// that only a file brings in.
LevelSet MixedLevels() {
  LevelSet levels;
  for (int level = 1; level <= 3; ++level)
    for (int row = 1; row <= 8; ++row)
      for (int column = 1; column <= 16; ++column)
        levels.SetCell(level, column, row, static_cast<BrickCode>((column + row * level) % 4));
  levels.SetCell(1, 1, 1, 7);
  levels.SetCell(2, 16, 8, -1);
  levels.SetCell(3, 5, 5, 32767);
  return levels;
}

// The colour a level's picture shows at (x, y), 0-based from the frame's top-left corner,
// from the rules for the frame and the bricks alone.
std::uint32_t Reference(const LevelSet& levels, int level, int x, int y) {
  if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) return kCyan;
  const int column = 1 + (x - 1) / 16;
  const int row = 1 + (y - 1) / 10;
  const int cx = (x - 1) % 16;  // within the cell
  const int cy = (y - 1) % 10;
  const bool outline = cx == 0 || cx == 15 || cy == 0 || cy == 9;
  // The inner outline of a double-hit brick: set in by one at the left, top and right only.
  const bool inner = (cx == 1 || cx == 14) ? cy >= 1 : (cy == 1 && cx >= 1 && cx <= 14);
  switch (levels.GetCell(level, column, row)) {
    case 1:
      return outline ? kBlue : kBlack;
    case 2:
      return outline || inner ? kBlue : kBlack;
    case 3:
      return kBlue;
    default:
      return kBlack;
  }
}

// The whole picture's colour at (x, y): the levels from the left with black gaps between.
std::uint32_t Reference(const LevelSet& levels, std::optional<int> level, int x, int y) {
  if (level) return Reference(levels, *level, x, y);
  const int shown = x / (kWidth + kGap);
  const int within = x % (kWidth + kGap);
  return within < kWidth ? Reference(levels, shown + 1, within, y) : kBlack;
}

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  std::uint32_t At(int x, int y) const {
    const std::uint8_t* p = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  }
};

Decoded DecodePng(const std::string& bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  Decoded decoded;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    ADD_FAILURE() << "not a PNG: " << image.message;
    return decoded;
  }
  image.format = PNG_FORMAT_RGB;
  decoded.width = static_cast<int>(image.width);
  decoded.height = static_cast<int>(image.height);
  decoded.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "the PNG does not decode: " << image.message;
    decoded = {};
  }
  return decoded;
}

// The PNG file of a picture as the picture module writes it, with the PC palette.
std::string PngOf(const Picture& picture) {
  const IndexedImage image{picture.width, picture.height, picture.pixels.data(), kPcPalette.data(),
                           static_cast<int>(kPcPalette.size())};
  std::string png;
  EXPECT_EQ(WritePng(image, &png), PngResult::kWritten);
  return png;
}

struct PictureCase {
  const char* name;
  std::optional<int> level;
  int scale;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class LevelPictureTest : public ServiceTest, public ::testing::WithParamInterface<PictureCase> {};

// Every pixel of the PNG file, decoded, against the picture drawn from the cell codes.
TEST_P(LevelPictureTest, EveryPixelIsThePictureOfTheCells) {
  const PictureCase& c = GetParam();
  const LevelSet levels = MixedLevels();
  const Decoded png = DecodePng(PngOf(Scaled(LevelPicture(levels, c.level), c.scale)));
  const int width = c.level ? kWidth : 3 * kWidth + 2 * kGap;
  ASSERT_EQ(png.width, width * c.scale);
  ASSERT_EQ(png.height, kHeight * c.scale);
  int wrong = 0;
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const std::uint32_t want = Reference(levels, c.level, x / c.scale, y / c.scale);
      if (png.At(x, y) != want && ++wrong <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << png.At(x, y)
                      << ", not " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, LevelPictureTest,
    ::testing::Values(PictureCase{"FirstLevel", 1, 1}, PictureCase{"SecondLevel", 2, 1},
                      PictureCase{"ThirdLevelScaledBy3", 3, 3},
                      PictureCase{"AllThree", std::nullopt, 1},
                      PictureCase{"AllThreeAtTheDefaultScale", std::nullopt, kDefaultScale},
                      PictureCase{"ALevelAtTheLargestScale", 2, 16}),
    [](const auto& info) { return info.param.name; });

// The test program has no picture module beside it nor in a library folder: a picture is
// error 73, which names the module, rather than no picture or a crash.
using PictureModuleTest = ServiceTest;
TEST_F(PictureModuleTest, APictureWithoutTheModuleIsAnUnavailableFeature) {
  const LevelSet levels = MixedLevels();
  const std::optional<RunTimeError> error =
      testing::ErrorRaisedBy([&] { EncodePng(LevelPicture(levels, 1)); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->number, 73);
  EXPECT_NE(error->detail.find("tabrxed-picture.so"), std::string::npos) << error->detail;
}

}  // namespace
}  // namespace tabrxed
