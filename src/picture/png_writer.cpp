/*
 * Encodes a picture of colour numbers as PNG bytes in the caller's string through libpng's
 * simplified API, without touching a file.
 */
#include "picture/png_writer.h"

#include <png.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace tabrxed {

PngResult WritePng(const IndexedImage& image, std::string* png) {
  std::vector<png_byte> colour_map(3 * static_cast<std::size_t>(image.colours));
  for (std::size_t i = 0; i < static_cast<std::size_t>(image.colours); ++i) {
    // The casts keep the low eight bits: 0x12AB34 gives 0x12, 0xAB, 0x34, in the order the format
    // below expects.
    colour_map[3 * i] = static_cast<png_byte>(image.colour_map[i] >> 16);
    colour_map[3 * i + 1] = static_cast<png_byte>(image.colour_map[i] >> 8);
    colour_map[3 * i + 2] = static_cast<png_byte>(image.colour_map[i]);
  }
  png_image header;
  // libpng needs the header's opaque pointer null before the first call.
  std::memset(&header, 0, sizeof header);
  header.version = PNG_IMAGE_VERSION;
  header.width = static_cast<png_uint_32>(image.width);
  header.height = static_cast<png_uint_32>(image.height);
  header.format = PNG_FORMAT_RGB_COLORMAP;
  header.colormap_entries = static_cast<png_uint_32>(image.colours);

  // The first call tells the size, the second writes.
  png_alloc_size_t size = 0;
  // A row stride of 0 means rows follow each other without padding.
  if (!png_image_write_to_memory(&header, nullptr, &size, 0, image.pixels, 0, colour_map.data()))
    return PngResult::kOutOfMemory;
  png->assign(size, '\0');
  // Here size goes in as the room available and comes back as the bytes written.
  if (!png_image_write_to_memory(&header, png->data(), &size, 0, image.pixels, 0,
                                 colour_map.data()))
    return PngResult::kOutOfMemory;
  png->resize(size);
  return PngResult::kWritten;
}

}  // namespace tabrxed
