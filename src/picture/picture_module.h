// The picture module: PNG files written with libpng, in a module of its own so that only a run
// that draws a picture loads libpng and zlib. What the program hands it and gets back.
#pragma once

#include <cstdint>
#include <string>

namespace tabrxed {

inline constexpr char kPictureModule[] = "tabrxed-picture.so";
inline constexpr char kPictureModuleEntry[] = "tabrxed_write_png";
// Changes with every change to what follows, so that a module of another version is refused.
inline constexpr int kPictureInterfaceVersion = 1;

// A picture in colour numbers, each an entry of its colour map.
struct IndexedImage {
  int width = 0;
  int height = 0;
  const std::uint8_t* pixels = nullptr;       // width * height colour numbers, row by row
  const std::uint32_t* colour_map = nullptr;  // 0xRRGGBB
  int colours = 0;                            // 1 to 256 entries
};

enum class PngResult { kWritten, kOutOfMemory, kOtherVersion };

// Writes the PNG file's bytes into *png.
using PictureModuleEntry = PngResult (*)(int interface_version, const IndexedImage& image,
                                         std::string* png);

}  // namespace tabrxed
