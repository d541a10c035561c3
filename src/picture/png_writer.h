// PNG files of pictures in colour numbers, written with libpng: an image with a colour map, so
// that every pixel keeps its exact colour.
#pragma once

#include <string>

#include "picture/picture_module.h"

namespace tabrxed {

// The PNG file's bytes into *png; kOutOfMemory when memory runs out (a picture of a valid size
// fails for no other reason).
PngResult WritePng(const IndexedImage& image, std::string* png);

}  // namespace tabrxed
