// PNG files of the levels' pictures: an image with the 16-colour PC palette as its colour map,
// so that every pixel keeps its exact colour. libpng writes it, in the picture module, which
// is opened when the first picture is encoded, so that no other run loads libpng (nor zlib).
#pragma once

#include <source_location>
#include <string>

#include "cli/level_picture.h"

namespace tabrxed {

// The bytes of the PNG file. Error 73 "Advanced feature unavailable" when the picture module
// (or libpng) cannot be loaded; std::bad_alloc when memory runs out.
std::string EncodePng(const Picture& picture,
                      std::source_location where = std::source_location::current());

}  // namespace tabrxed
