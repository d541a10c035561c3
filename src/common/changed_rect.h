// Where two pictures of the same size differ: the smallest rectangle that holds every pixel
// that changed, so that a host redraws only that part of what it shows.
#pragma once

#include <cstdint>

#include "common/display.h"

namespace tabrxed {

// The pixels of now (width x height bytes, row-major) that differ from those of before, as a
// rectangle with its corners included; empty when none does.
CanvasRect ChangedRect(const std::uint8_t* now, const std::uint8_t* before, int width, int height);

}  // namespace tabrxed
