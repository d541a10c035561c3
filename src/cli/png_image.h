// PNG files of pictures in colour numbers, written with libpng: an 8-bit image with the
// 16-colour PC palette as its colour map, so that every pixel keeps its exact colour.
#pragma once

#include <string>

#include "cli/level_picture.h"

namespace tabrxed {

// The bytes of the PNG file; std::bad_alloc when memory runs out.
std::string EncodePng(const Picture& picture);

}  // namespace tabrxed
