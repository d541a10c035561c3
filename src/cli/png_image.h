// PNG files of pictures in colour numbers, written with libpng: an image with the 16-colour PC
// palette as its colour map, so that every pixel keeps its exact colour. libpng is loaded when
// the first picture is encoded, so that no other run loads it (nor zlib and the maths library
// that it needs).
#pragma once

#include <source_location>
#include <string>

#include "cli/level_picture.h"

namespace tabrxed {

// The bytes of the PNG file. Error 73 "Advanced feature unavailable" when libpng cannot be
// loaded; std::bad_alloc when memory runs out.
std::string EncodePng(const Picture& picture,
                      std::source_location where = std::source_location::current());

}  // namespace tabrxed
