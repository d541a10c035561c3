#include "cli/png_image.h"

#include <png.h>

#include <array>
#include <cstring>
#include <new>

#include "common/pc_palette.h"

namespace tabrxed {

std::string EncodePng(const Picture& picture) {
  std::array<png_byte, 3 * kPcPalette.size()> colour_map;
  for (std::size_t i = 0; i < kPcPalette.size(); ++i) {
    colour_map[3 * i] = static_cast<png_byte>(kPcPalette[i] >> 16);
    colour_map[3 * i + 1] = static_cast<png_byte>(kPcPalette[i] >> 8);
    colour_map[3 * i + 2] = static_cast<png_byte>(kPcPalette[i]);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kPcPalette.size();

  // The first call tells the size, the second writes.
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(image, size, 0, picture.pixels.data(), 0, colour_map.data()))
    throw std::bad_alloc();
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels.data(), 0,
                                 colour_map.data()))
    throw std::bad_alloc();
  bytes.resize(size);
  return bytes;
}

}  // namespace tabrxed
