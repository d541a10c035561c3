#include "host/terminal/pixel_images.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/pc_palette.h"
#include "host/terminal/indexed_png.h"

namespace tabrxed {
namespace {

constexpr int kSixelRows = 6;
constexpr std::size_t kKittyChunk = 4096;  // base64 bytes in one escape, as the protocol asks

// The PC colours of the cells' pixels, row by row.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> colours;
};

Pixels ZoomedPixels(const std::uint8_t* canvas, const PictureGeometry& geometry,
                    const CellRect& cells) {
  Pixels pixels;
  pixels.width = (cells.last_column - cells.first_column) * geometry.cell_width;
  pixels.height = (cells.last_row - cells.first_row) * geometry.cell_height;
  pixels.colours.assign(static_cast<std::size_t>(pixels.width * pixels.height), 0);
  const int zoom = std::max(geometry.zoom, 1);
  const int left = cells.first_column * geometry.cell_width;
  const int top = cells.first_row * geometry.cell_height;
  for (int y = 0; y < pixels.height; ++y) {
    const int canvas_y = (top + y) / zoom;
    if (canvas_y >= kCanvasHeight) break;
    std::uint8_t* out = pixels.colours.data() + static_cast<std::size_t>(y * pixels.width);
    for (int x = 0; x < pixels.width; ++x) {
      const int canvas_x = (left + x) / zoom;
      if (canvas_x >= kCanvasWidth) break;
      out[x] = canvas[canvas_y * kCanvasWidth + canvas_x] & 15;
    }
  }
  return pixels;
}

// One pass of sixel characters, runs of four or more written as a count.
void AppendRuns(std::string* out, const std::vector<char>& sixels) {
  std::size_t end = sixels.size();
  while (end > 0 && sixels[end - 1] == '?') --end;  // nothing to paint at the end of the pass
  for (std::size_t i = 0; i < end;) {
    std::size_t run = 1;
    while (i + run < end && sixels[i + run] == sixels[i]) ++run;
    if (run >= 4) {
      *out += '!' + std::to_string(run) + sixels[i];
    } else {
      out->append(run, sixels[i]);
    }
    i += run;
  }
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const std::string& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 2]);
    text += kBase64[group >> 18 & 63];
    text += kBase64[group >> 12 & 63];
    text += i + 1 < bytes.size() ? kBase64[group >> 6 & 63] : '=';
    text += i + 2 < bytes.size() ? kBase64[group & 63] : '=';
  }
  return text;
}

// The colour registers that the pixels use, in the PC's colours.
std::string SixelColours(const Pixels& pixels) {
  std::array<bool, 16> used{};
  for (std::uint8_t colour : pixels.colours) used[colour] = true;
  std::string out;
  for (int colour = 0; colour < 16; ++colour) {
    if (!used[static_cast<std::size_t>(colour)]) continue;
    const std::uint32_t rgb = kPcPalette[static_cast<std::size_t>(colour)];
    auto percent = [](std::uint32_t level) { return std::to_string((level * 100 + 127) / 255); };
    out += "#" + std::to_string(colour) + ";2;" + percent(rgb >> 16 & 255) + ";" +
           percent(rgb >> 8 & 255) + ";" + percent(rgb & 255);
  }
  return out;
}

// One band of six pixel rows (fewer at the bottom), from `first`: the commonest colour paints
// the whole band, and each other colour paints its own pixels over it in a pass of its own.
void AppendBand(std::string* out, const std::uint8_t* first, int width, int rows,
                std::vector<char>& sixels) {
  std::array<int, 16> count{};
  for (int i = 0; i < rows * width; ++i) ++count[first[i]];
  const int common = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
  *out += '#' + std::to_string(common);
  std::fill(sixels.begin(), sixels.end(), static_cast<char>('?' + (1 << rows) - 1));
  AppendRuns(out, sixels);
  for (int colour = 0; colour < 16; ++colour) {
    if (colour == common || count[static_cast<std::size_t>(colour)] == 0) continue;
    for (int x = 0; x < width; ++x) {
      int bits = 0;
      for (int r = 0; r < rows; ++r) {
        if (first[r * width + x] == colour) bits |= 1 << r;
      }
      sixels[static_cast<std::size_t>(x)] = static_cast<char>('?' + bits);
    }
    *out += "$#" + std::to_string(colour);
    AppendRuns(out, sixels);
  }
}

}  // namespace

std::string SixelImage(const std::uint8_t* canvas, const PictureGeometry& geometry,
                       const CellRect& cells) {
  const Pixels pixels = ZoomedPixels(canvas, geometry, cells);
  // Transparent where no bit is set (the 1 after the first 0), square pixels, the size given.
  std::string out =
      "\x1bP0;1;0q\"1;1;" + std::to_string(pixels.width) + ";" + std::to_string(pixels.height);
  out += SixelColours(pixels);
  std::vector<char> sixels(static_cast<std::size_t>(pixels.width));
  for (int band = 0; band * kSixelRows < pixels.height; ++band) {
    if (band > 0) out += '-';
    AppendBand(&out,
               pixels.colours.data() + static_cast<std::size_t>(band * kSixelRows * pixels.width),
               pixels.width, std::min(kSixelRows, pixels.height - band * kSixelRows), sixels);
  }
  return out + "\x1b\\";
}

std::string KittyImage(const std::uint8_t* canvas, const PictureGeometry& geometry,
                       const CellRect& cells, int id, int z) {
  const Pixels pixels = ZoomedPixels(canvas, geometry, cells);
  const std::vector<std::uint32_t> palette(std::begin(kPcPalette), std::end(kPcPalette));
  const std::string data = Base64(IndexedPng(pixels.width, pixels.height, pixels.colours, palette));
  // A PNG, placed at the cursor, which stays; no answer (q=2).
  std::string out;
  for (std::size_t at = 0; at < data.size() || at == 0; at += kKittyChunk) {
    const bool more = at + kKittyChunk < data.size();
    out += "\x1b_G";
    if (at == 0) {
      out += "a=T,f=100,i=" + std::to_string(id) + ",z=" + std::to_string(z) + ",q=2,C=1,";
    }
    out += std::string("m=") + (more ? "1" : "0") + ";" + data.substr(at, kKittyChunk) + "\x1b\\";
  }
  return out;
}

std::string KittyRemove(int id) { return "\x1b_Ga=d,d=I,i=" + std::to_string(id) + ",q=2\x1b\\"; }

std::string RemoveAllImages(PixelProtocol protocol) {
  return protocol == PixelProtocol::kKitty ? "\x1b_Ga=d,d=A,q=2\x1b\\" : "";
}

}  // namespace tabrxed
