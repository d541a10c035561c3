#include "host/window/window_picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/font8x8.h"
#include "common/pc_palette.h"

namespace tabrxed {
namespace {

// For each glyph row byte, eight bytes of 0xFF where a pixel is lit, leftmost pixel first.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kRowMasks = [] {
  std::array<std::array<std::uint8_t, 8>, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int x = 0; x < 8; ++x) masks[bits][x] = (bits & (0x80 >> x)) ? 0xFF : 0x00;
  }
  return masks;
}();

// One glyph row into 8 pixels, on both picture rows that show it: fg where lit, bg elsewhere.
void ExpandRow(std::uint8_t bits, std::uint8_t fg, std::uint8_t bg, std::uint8_t* out) {
  std::uint64_t mask;
  std::memcpy(&mask, kRowMasks[bits].data(), 8);
  const std::uint64_t pixels =
      (mask & (0x0101010101010101u * fg)) | (~mask & (0x0101010101010101u * bg));
  std::memcpy(out, &pixels, 8);
  std::memcpy(out + kTextPictureWidth, &pixels, 8);
}

// One glyph row into a cell wider than 8 pixels (16 at 40 columns), on both picture rows that
// show it: fg where lit, bg elsewhere.
void ExpandWideRow(std::uint8_t bits, std::uint8_t fg, std::uint8_t bg, int cell_width,
                   std::uint8_t* out) {
  for (int x = 0; x < cell_width; ++x) out[x] = (bits & (0x80 >> (x * 8 / cell_width))) ? fg : bg;
  std::memcpy(out + kTextPictureWidth, out, cell_width);
}

// A width that does not divide the picture leaves a black strip at the right of each text row.
void ClearRightStrip(int row, int used_width, std::uint8_t* picture) {
  if (used_width >= kTextPictureWidth) return;
  for (int y = row * 16; y < row * 16 + 16; ++y) {
    std::fill(picture + y * kTextPictureWidth + used_width, picture + (y + 1) * kTextPictureWidth,
              std::uint8_t{0});
  }
}

void DrawTextScreen(const DisplayView& view, bool cursor_lit, std::uint8_t* picture) {
  const int columns = std::clamp(view.text_width, 1, kMaxTextColumns);
  const int cell_width = kTextPictureWidth / columns;  // 8, or 16 at 40 columns
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const TextCell& cell = view.cells[row * kMaxTextColumns + column];
      const std::uint8_t* glyph = Glyph(cell.ch);
      const std::uint8_t fg = cell.attr & 15;
      const std::uint8_t bg = cell.attr >> 4;
      // The cursor shows in the character's colour: an underline, or the lower half of the cell
      // in insert mode; both start on an even row, the first of a glyph row's two.
      const bool cursor_here = cursor_lit && view.cursor_visible && row == view.cursor_row - 1 &&
                               column == view.cursor_column - 1;
      const int cursor_top = view.cursor_insert ? 8 : 14;
      std::uint8_t* top_left = picture + row * 16 * kTextPictureWidth + column * cell_width;
      for (int y = 0; y < 16; y += 2) {
        std::uint8_t* line = top_left + y * kTextPictureWidth;
        const std::uint8_t bits = cursor_here && y >= cursor_top ? 0xFF : glyph[y / 2];
        if (cell_width == 8) {
          ExpandRow(bits, fg, bg, line);
        } else {
          ExpandWideRow(bits, fg, bg, cell_width, line);
        }
      }
    }
    ClearRightStrip(row, cell_width * columns, picture);
  }
}

void DrawCanvas(const DisplayView& view, bool cursor_lit, std::uint8_t* picture) {
  std::memcpy(picture, view.canvas, kCanvasWidth * kCanvasHeight);
  if (!(cursor_lit && view.cursor_visible)) return;
  // The 8x8 cell of the 40x25 grid: the bottom row, or the lower half in insert mode.
  const int left = (view.cursor_column - 1) * 8;
  const int top = (view.cursor_row - 1) * 8;
  if (left < 0 || left + 8 > kCanvasWidth || top < 0 || top + 8 > kCanvasHeight) return;
  for (int y = view.cursor_insert ? 4 : 7; y < 8; ++y) {
    std::fill_n(picture + (top + y) * kCanvasWidth + left, 8, std::uint8_t{15});
  }
}

// The weights of blends are out of 256, so that a channel times its weight fits 16 bits.
constexpr int kWhole = 256;

// Which picture pixels one output pixel shows along one axis: `count` of them from `first`,
// with weights from `weights` that add up to kWhole.
struct AxisTap {
  int first = 0;
  int count = 0;
  const std::uint16_t* weights = nullptr;
};

// The taps of the output pixels out0..out1-1 along an axis of picture_size pixels shown in
// fit_size. In units of 1/picture_size of an output pixel, picture pixel p covers
// [p * fit_size, (p + 1) * fit_size) and output pixel d covers [d * picture_size,
// (d + 1) * picture_size); a tap's weight is its overlap, rounded so that the running sums are
// exact and a pixel wholly inside one picture pixel has a single tap.
class AxisMap {
 public:
  AxisMap(int picture_size, int fit_size, int out0, int out1) : out0_(out0) {
    const long s = picture_size;
    const long f = fit_size;
    std::vector<int> offsets;
    for (long d = out0; d < out1; ++d) {
      int first = static_cast<int>(d * s / f);
      const int last = static_cast<int>(((d + 1) * s - 1) / f);
      const int offset = static_cast<int>(weights_.size());
      long covered = 0;
      int rounded = 0;
      for (int p = first; p <= last; ++p) {
        covered += std::min((d + 1) * s, (p + 1) * f) - std::max(d * s, p * f);
        const int running = static_cast<int>((covered * kWhole + s / 2) / s);
        weights_.push_back(static_cast<std::uint16_t>(running - rounded));
        rounded = running;
      }
      // Shares too small to count would only make a pure pixel look blended.
      int begin = offset;
      int end = static_cast<int>(weights_.size());
      while (weights_[begin] == 0) ++begin, ++first;
      while (weights_[end - 1] == 0) --end;
      weights_.erase(weights_.begin() + end, weights_.end());
      weights_.erase(weights_.begin() + offset, weights_.begin() + begin);
      if (end - begin > 1) blended_.push_back(static_cast<int>(d - out0));
      taps_.push_back({first, end - begin, nullptr});
      firsts_.push_back(first);
      offsets.push_back(offset);
    }
    for (std::size_t i = 0; i < taps_.size(); ++i) taps_[i].weights = weights_.data() + offsets[i];
  }

  const AxisTap& operator[](int d) const { return taps_[d - out0_]; }
  // The first tap of each output pixel from out0 on, and which of them (from out0) blend.
  const int* Firsts() const { return firsts_.data(); }
  const std::vector<int>& Blended() const { return blended_; }
  int MaxCount() const {
    int most = 1;
    for (const AxisTap& tap : taps_) most = std::max(most, tap.count);
    return most;
  }

 private:
  int out0_;
  std::vector<AxisTap> taps_;
  std::vector<std::uint16_t> weights_;
  std::vector<int> firsts_;
  std::vector<int> blended_;
};

// The first output pixel that picture position p reaches, and one past the last that the
// positions before p reach.
int FirstOutputOf(int p, int fit_size, int picture_size) {
  return static_cast<int>(static_cast<long>(p) * fit_size / picture_size);
}
int EndOutputOf(int p, int fit_size, int picture_size) {
  return static_cast<int>((static_cast<long>(p) * fit_size + picture_size - 1) / picture_size);
}

// The weighted average of the values value(0)..value(count-1), whose four bytes are channels,
// each byte by itself.
template <typename Value>
std::uint32_t Blend(Value value, const std::uint16_t* weights, int count) {
  std::uint32_t even = 0x00800080;  // bytes 0 and 2, with the rounding
  std::uint32_t odd = 0x00800080;   // bytes 1 and 3
  for (int i = 0; i < count; ++i) {
    const std::uint32_t v = value(i);
    even += (v & 0x00FF00FF) * weights[i];
    odd += ((v >> 8) & 0x00FF00FF) * weights[i];
  }
  return ((even >> 8) & 0x00FF00FF) | (odd & 0xFF00FF00);
}

// a and b mixed, b weighing b_weight of kWhole: the common blend of two neighbours.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t b_weight) {
  if (a == b) return a;
  const std::uint32_t a_weight = kWhole - b_weight;
  const std::uint32_t even = (a & 0x00FF00FF) * a_weight + (b & 0x00FF00FF) * b_weight + 0x00800080;
  const std::uint32_t odd =
      ((a >> 8) & 0x00FF00FF) * a_weight + ((b >> 8) & 0x00FF00FF) * b_weight + 0x00800080;
  return ((even >> 8) & 0x00FF00FF) | (odd & 0xFF00FF00);
}

// Whether values are the output's own pixels: four bytes, each channel a whole byte.
bool IsByteChannels(const PixelFormat& format) {
  return format.bytes_per_pixel == 4 && format.red_bits == 8 && format.green_bits == 8 &&
         format.blue_bits == 8 && format.red_shift % 8 == 0 && format.green_shift % 8 == 0 &&
         format.blue_shift % 8 == 0;
}

void StorePixel(std::uint8_t* at, int bytes_per_pixel, std::uint32_t value) {
  switch (bytes_per_pixel) {
    case 4:
      std::memcpy(at, &value, 4);
      break;
    case 2: {
      auto v = static_cast<std::uint16_t>(value);
      std::memcpy(at, &v, 2);
      break;
    }
    default:  // the low bytes of the value, in memory order
      for (int i = 0; i < bytes_per_pixel; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
      }
      break;
  }
}

// The picture's rows scaled across, kept while output rows still need them. Values are the
// output's pixels when it has byte channels (blending them is blending their channels), and
// 0xRRGGBB otherwise, encoded as each pixel is stored.
class ScaledRows {
 public:
  // `slots` rows are kept: more than any output row blends, so that the row before is kept too.
  ScaledRows(const std::uint8_t* picture, int picture_width, const AxisMap& columns, int out_x0,
             int out_x1, int slots, const std::array<std::uint32_t, 16>& values)
      : picture_(picture),
        picture_width_(picture_width),
        columns_(columns),
        out_x0_(out_x0),
        width_(out_x1 - out_x0),
        slots_(slots),
        values_(values),
        rows_(static_cast<std::size_t>(slots) * width_),
        row_of_slot_(slots, -1) {
    const AxisTap& left = columns[out_x0];
    const AxisTap& right = columns[out_x1 - 1];
    read_x0_ = left.first;
    read_width_ = right.first + right.count - left.first;
  }

  int width() const { return width_; }

  // Whether picture rows y0..y0+count-1 are the same where this scaling reads them.
  bool SameRows(int y0, int count) const {
    const std::uint8_t* first = picture_ + static_cast<long>(y0) * picture_width_ + read_x0_;
    for (int i = 1; i < count; ++i) {
      if (std::memcmp(first, first + static_cast<long>(i) * picture_width_, read_width_) != 0) {
        return false;
      }
    }
    return true;
  }

  const std::uint32_t* Row(int y) {
    std::uint32_t* slot = SlotOf(y);
    if (row_of_slot_[y % slots_] == y) return slot;
    row_of_slot_[y % slots_] = y;
    // The text screen shows every glyph row twice: a row like the one before is copied.
    if (y > 0 && row_of_slot_[(y - 1) % slots_] == y - 1 && SameRows(y - 1, 2)) {
      std::memcpy(slot, SlotOf(y - 1), width_ * sizeof(std::uint32_t));
      return slot;
    }
    const std::uint8_t* in = picture_ + static_cast<long>(y) * picture_width_;
    std::uint32_t colours[16];
    for (int c = 0; c < 16; ++c) colours[c] = values_[c];
    // Every pixel from its first picture pixel, then the few that blend.
    const int* firsts = columns_.Firsts();
    for (int i = 0; i < width_; ++i) slot[i] = colours[in[firsts[i]] & 15];
    for (int i : columns_.Blended()) {
      const AxisTap& tap = columns_[out_x0_ + i];
      const std::uint8_t* under = in + tap.first;
      if (tap.count == 2) {
        slot[i] = Mix(colours[under[0] & 15], colours[under[1] & 15], tap.weights[1]);
      } else {
        slot[i] = Blend([&](int k) { return colours[under[k] & 15]; }, tap.weights, tap.count);
      }
    }
    return slot;
  }

 private:
  std::uint32_t* SlotOf(int y) {
    return rows_.data() + static_cast<std::size_t>(y % slots_) * width_;
  }

  const std::uint8_t* picture_;
  int picture_width_;
  const AxisMap& columns_;
  int out_x0_;
  int width_;
  int slots_;
  const std::array<std::uint32_t, 16>& values_;
  std::vector<std::uint32_t> rows_;
  std::vector<int> row_of_slot_;
  int read_x0_ = 0;
  int read_width_ = 0;
};

}  // namespace

int WindowPictureWidth(const DisplayView& view) {
  return view.screen == ScreenMode::kGraphics ? kCanvasWidth : kTextPictureWidth;
}

int WindowPictureHeight(const DisplayView& view) {
  return view.screen == ScreenMode::kGraphics ? kCanvasHeight : kTextPictureHeight;
}

void DrawWindowPicture(const DisplayView& view, bool cursor_lit, std::uint8_t* picture) {
  if (view.screen == ScreenMode::kGraphics) {
    DrawCanvas(view, cursor_lit, picture);
  } else {
    DrawTextScreen(view, cursor_lit, picture);
  }
}

LetterboxRect LetterboxPicture(int output_width, int output_height) {
  LetterboxRect rect;
  if (output_width <= 0 || output_height <= 0) return rect;
  if (static_cast<long>(output_width) * 3 >= static_cast<long>(output_height) * 4) {
    rect.height = output_height;
    rect.width = static_cast<int>(static_cast<long>(output_height) * 4 / 3);
  } else {
    rect.width = output_width;
    rect.height = static_cast<int>(static_cast<long>(output_width) * 3 / 4);
  }
  rect.x = (output_width - rect.width) / 2;
  rect.y = (output_height - rect.height) / 2;
  return rect;
}

namespace {

// Where the middle of pixel d of an axis of `from` pixels lies on an axis of `to` pixels that
// covers the same length: (2d + 1) * to / (2 * from), rounded down (also below 0).
long MiddleOnAxis(long d, long to, long from) {
  if (from <= 0) return -1;
  const long a = (2 * d + 1) * to;
  const long b = 2 * from;
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

PicturePoint PicturePointOfOutput(int output_x, int output_y, const LetterboxRect& fit,
                                  int picture_width, int picture_height) {
  return {static_cast<int>(MiddleOnAxis(output_x - fit.x, picture_width, fit.width)),
          static_cast<int>(MiddleOnAxis(output_y - fit.y, picture_height, fit.height))};
}

PicturePoint PicturePointOfWindow(int x, int y, int window_width, int window_height,
                                  int output_width, int output_height, int picture_width,
                                  int picture_height) {
  return PicturePointOfOutput(static_cast<int>(MiddleOnAxis(x, output_width, window_width)),
                              static_cast<int>(MiddleOnAxis(y, output_height, window_height)),
                              LetterboxPicture(output_width, output_height), picture_width,
                              picture_height);
}

std::uint32_t EncodeRgb(const PixelFormat& format, std::uint32_t rgb) {
  auto channel = [](std::uint32_t value, int bits, int shift) {
    return (value & 0xFF) >> (8 - bits) << shift;
  };
  return channel(rgb >> 16, format.red_bits, format.red_shift) |
         channel(rgb >> 8, format.green_bits, format.green_shift) |
         channel(rgb, format.blue_bits, format.blue_shift) | format.opaque;
}

namespace {

// The output row that rows tap shows, `width` values of the scaled rows: one of them, or a
// blend of them made in `blended`.
const std::uint32_t* OutputRow(const AxisTap& tap, ScaledRows& scaled, int width,
                               std::uint32_t* blended, std::vector<const std::uint32_t*>& lines) {
  if (tap.count == 1 || scaled.SameRows(tap.first, tap.count)) return scaled.Row(tap.first);
  if (tap.count == 2) {
    const std::uint32_t* a = scaled.Row(tap.first);
    const std::uint32_t* b = scaled.Row(tap.first + 1);
    const std::uint32_t b_weight = tap.weights[1];
    for (int i = 0; i < width; ++i) blended[i] = Mix(a[i], b[i], b_weight);
    return blended;
  }
  lines.clear();
  for (int k = 0; k < tap.count; ++k) lines.push_back(scaled.Row(tap.first + k));
  for (int i = 0; i < width; ++i) {
    blended[i] = Blend([&](int k) { return lines[k][i]; }, tap.weights, tap.count);
  }
  return blended;
}

// A row of `width` values into the output's pixels: as they are where they are the output's
// own (direct), else each encoded in its format.
void StoreRow(const std::uint32_t* line, int width, const PixelFormat& format, bool direct,
              std::uint8_t* out) {
  if (direct) {
    std::memcpy(out, line, width * sizeof(std::uint32_t));
    return;
  }
  const int bpp = format.bytes_per_pixel;
  for (int i = 0; i < width; ++i, out += bpp) StorePixel(out, bpp, EncodeRgb(format, line[i]));
}

}  // namespace

LetterboxRect ScalePicture(const std::uint8_t* picture, int picture_width, int picture_height,
                           const LetterboxRect& fit, int x0, int y0, int x1, int y1,
                           const OutputPixels& output) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, picture_width);
  y1 = std::min(y1, picture_height);
  if (x0 >= x1 || y0 >= y1 || fit.width <= 0 || fit.height <= 0) return {};
  const int out_x0 = FirstOutputOf(x0, fit.width, picture_width);
  const int out_x1 = EndOutputOf(x1, fit.width, picture_width);
  const int out_y0 = FirstOutputOf(y0, fit.height, picture_height);
  const int out_y1 = EndOutputOf(y1, fit.height, picture_height);
  const AxisMap columns(picture_width, fit.width, out_x0, out_x1);
  const AxisMap rows(picture_height, fit.height, out_y0, out_y1);

  const PixelFormat& format = output.format;
  const bool direct = IsByteChannels(format);
  std::array<std::uint32_t, 16> values;
  for (int i = 0; i < 16; ++i)
    values[i] = direct ? EncodeRgb(format, kPcPalette[i]) : kPcPalette[i];
  ScaledRows scaled(picture, picture_width, columns, out_x0, out_x1, rows.MaxCount() + 1, values);
  const int width = scaled.width();
  std::vector<std::uint32_t> blended(width);
  std::vector<const std::uint32_t*> lines;

  auto* base = static_cast<std::uint8_t*>(output.pixels);
  const int bpp = format.bytes_per_pixel;
  for (int y = out_y0; y < out_y1; ++y) {
    const std::uint32_t* line = OutputRow(rows[y], scaled, width, blended.data(), lines);
    StoreRow(line, width, format, direct,
             base + static_cast<long>(fit.y + y) * output.pitch +
                 static_cast<long>(fit.x + out_x0) * bpp);
  }
  return {fit.x + out_x0, fit.y + out_y0, out_x1 - out_x0, out_y1 - out_y0};
}

}  // namespace tabrxed
