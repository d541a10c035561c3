#include "common/changed_rect.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tabrxed {

CanvasRect ChangedRect(const std::uint8_t* now, const std::uint8_t* before, int width, int height) {
  CanvasRect change{width, height, -1, -1};
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row_now = now + static_cast<std::ptrdiff_t>(y) * width;
    const std::uint8_t* row_before = before + static_cast<std::ptrdiff_t>(y) * width;
    // Most rows are the same: memcmp finds those fastest, and only a changed row is searched
    // from both ends.
    if (std::memcmp(row_now, row_before, static_cast<std::size_t>(width)) == 0) continue;
    int first = 0;
    while (row_now[first] == row_before[first]) ++first;
    int last = width - 1;
    while (row_now[last] == row_before[last]) --last;
    change.x0 = std::min(change.x0, first);
    change.x1 = std::max(change.x1, last);
    change.y0 = std::min(change.y0, y);
    change.y1 = y;
  }
  if (change.y1 < 0) return {};
  return change;
}

}  // namespace tabrxed
