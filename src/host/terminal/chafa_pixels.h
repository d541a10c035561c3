// The graphics screen as an image for a terminal that shows pixels, encoded by chafa: sixels in
// the 240 fixed colours of the xterm palette (each PC colour has an entry of its own, so no
// colour runs into another), or the kitty graphics protocol in 24-bit colour. The image is
// given at the size of its cells, so chafa copies it pixel for pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/terminal/terminal_picture.h"

namespace tabrxed {

enum class PixelProtocol { kNone, kSixel, kKitty };

// The bytes that show the RGBA image (ZoomedCanvas) with its top-left corner at the cursor.
std::string EncodePixels(PixelProtocol protocol, const PictureGeometry& geometry,
                         const std::vector<std::uint8_t>& rgba);

// What removes the images shown before (kitty keeps them over the text); empty for sixels,
// which are pixels of the screen like the text.
std::string RemovePixels(PixelProtocol protocol);

}  // namespace tabrxed
