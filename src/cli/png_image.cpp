#include "cli/png_image.h"

#include <dlfcn.h>
#include <png.h>

#include <array>
#include <cstring>
#include <new>

#include "common/error_stop.h"
#include "common/pc_palette.h"

namespace tabrxed {
namespace {

using WriteToMemory = decltype(&png_image_write_to_memory);

// libpng's writer, loaded once and kept; nothing when the library is not there.
WriteToMemory Writer() {
  static const WriteToMemory writer = [] {
    void* library = ::dlopen(TABRXED_PNG_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return WriteToMemory{};
    return reinterpret_cast<WriteToMemory>(::dlsym(library, "png_image_write_to_memory"));
  }();
  return writer;
}

}  // namespace

std::string EncodePng(const Picture& picture, std::source_location where) {
  const WriteToMemory write = Writer();
  if (write == nullptr) RaiseError(ErrorNumber::kAdvancedFeatureUnavailable, where);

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

  // The first call tells the size, the second writes. A picture of a valid size fails only
  // for want of memory.
  png_alloc_size_t size = 0;
  if (!write(&image, nullptr, &size, 0, picture.pixels.data(), 0, colour_map.data()))
    throw std::bad_alloc();
  std::string bytes(size, '\0');
  if (!write(&image, bytes.data(), &size, 0, picture.pixels.data(), 0, colour_map.data()))
    throw std::bad_alloc();
  bytes.resize(size);
  return bytes;
}

}  // namespace tabrxed
