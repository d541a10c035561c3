/*
 * Turns a picture into PNG bytes by passing its pixels, with the PC palette, to a writer that is
 * looked up in a separately loaded module. The lookup runs once and its outcome serves every later
 * call. A writer that cannot be had and one that reports another version both raise error 73, and
 * only the detail tells them apart.
 */
#include "cli/png_image.h"

#include <new>
#include <string>

#include "common/error_stop.h"
#include "common/pc_palette.h"
#include "common/program_module.h"
#include "picture/picture_module.h"

namespace tabrxed {
namespace {

// The module's writer, opened once and kept; nothing when the module cannot be opened (or
// libpng is missing), and then *why says why.
PictureModuleEntry Writer(std::string* why) {
  static std::string error;
  // A failed lookup is kept as well: later calls get null and the same text, without another try.
  static const PictureModuleEntry writer =
      ProgramModuleEntry<PictureModuleEntry>(kPictureModule, kPictureModuleEntry, &error);
  *why = error;
  return writer;
}

}  // namespace

std::string EncodePng(const Picture& picture, std::source_location where) {
  std::string why;
  const PictureModuleEntry write = Writer(&why);
  if (write == nullptr) {
    RaiseError(ErrorNumber::kAdvancedFeatureUnavailable,
               "the picture module, which writes PNG files with libpng, cannot be loaded: " + why,
               where);
  }
  const IndexedImage image{picture.width, picture.height, picture.pixels.data(), kPcPalette.data(),
                           static_cast<int>(kPcPalette.size())};
  std::string png;
  switch (write(kPictureInterfaceVersion, image, &png)) {
    case PngResult::kWritten:
      return png;
    case PngResult::kOutOfMemory:
      throw std::bad_alloc();
    case PngResult::kOtherVersion:
      break;
  }
  RaiseError(ErrorNumber::kAdvancedFeatureUnavailable,
             "the picture module was built for another version of the program", where);
}

}  // namespace tabrxed
