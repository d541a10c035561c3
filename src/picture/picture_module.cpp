// The entry of the picture module; everything else in the module stays private to it.
#include "picture/picture_module.h"

#include <new>

#include "picture/png_writer.h"

extern "C" __attribute__((visibility("default"))) tabrxed::PngResult tabrxed_write_png(
    int interface_version, const tabrxed::IndexedImage& image, std::string* png) {
  if (interface_version != tabrxed::kPictureInterfaceVersion)
    return tabrxed::PngResult::kOtherVersion;
  // No exception leaves the module: the program's own std::bad_alloc is thrown on its side.
  try {
    return tabrxed::WritePng(image, png);
  } catch (const std::bad_alloc&) {
    return tabrxed::PngResult::kOutOfMemory;
  }
}
