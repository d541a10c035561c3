// Decoders for the images a terminal is sent: sixels and the kitty graphics protocol's data
// (PNG files, RGB and RGBA pixels, zlib), back to RGB pixels, for tests that compare what was
// sent with what was meant.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabrxed::testing {

// An unset pixel has bits above the 24 of a colour, so it cannot be mistaken for a painted black,
// 0x000000. At does no range check: x and y must lie inside the image.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row; unset pixels are 0xFF000000
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The first sixel image in bytes at or after *from; *from is moved past it.
inline std::optional<RgbImage> DecodeSixel(std::string_view bytes, std::size_t* from) {
  std::size_t start = bytes.find("\x1bP", *from);
  while (start != std::string_view::npos) {
    std::size_t q = start + 2;
    while (q < bytes.size() && ((bytes[q] >= '0' && bytes[q] <= '9') || bytes[q] == ';')) ++q;
    // A device control string is a sixel image only where q follows its numbers and semicolons;
    // for others the search goes on behind their introducer.
    if (q < bytes.size() && bytes[q] == 'q') break;
    start = bytes.find("\x1bP", start + 2);
  }
  // Both failing returns leave *from as it was, so a caller moves on only past a whole image.
  if (start == std::string_view::npos) return std::nullopt;
  std::size_t end = bytes.find("\x1b\\", start);
  if (end == std::string_view::npos) return std::nullopt;
  *from = end + 2;
  std::string_view data = bytes.substr(start, end - start);
  std::size_t p = data.find('q') + 1;
  // Reads the decimal number at p and stops at the first byte that is no digit; without digits it
  // gives 0 and p stays. Callers step over the separators themselves.
  auto number = [&] {
    int value = 0;
    while (p < data.size() && data[p] >= '0' && data[p] <= '9')
      value = value * 10 + (data[p++] - '0');
    return value;
  };
  RgbImage image;
  std::vector<std::uint32_t> palette(256, 0);
  int colour = 0, x = 0, y = 0;
  // Pixels outside the declared size are dropped. Until the raster attributes have set a size,
  // width and height are 0 and nothing is painted.
  auto put = [&](int px, int py, std::uint32_t rgb) {
    if (px >= image.width || py >= image.height) return;
    image.pixels[static_cast<std::size_t>(py * image.width + px)] = rgb;
  };
  while (p < data.size()) {
    char c = data[p];
    if (c == '"') {  // raster attributes: aspect, aspect, width, height
      ++p;
      number();
      ++p;
      number();
      ++p;
      image.width = number();
      ++p;
      image.height = number();
      image.pixels.assign(static_cast<std::size_t>(image.width * image.height), 0xFF000000);
    } else if (c == '#') {
      ++p;
      colour = number();
      // A number alone selects the colour; with a colour system and three values after it, the
      // same command defines it as well.
      if (p < data.size() && data[p] == ';') {
        ++p;
        int system = number();
        int v[3];
        for (int& value : v) {
          ++p;
          value = number();
        }
        // System 2 gives red, green and blue in percent, rounded to 0 to 255 here: 50 becomes
        // (12750 + 50) / 100 = 128. Definitions in another system are read past but leave the
        // palette as it is.
        if (system == 2 && colour < 256) {
          auto level = [](int percent) {
            return static_cast<std::uint32_t>((percent * 255 + 50) / 100);
          };
          palette[static_cast<std::size_t>(colour)] =
              level(v[0]) << 16 | level(v[1]) << 8 | level(v[2]);
        }
      }
    } else if (c == '$') {
      x = 0;
      ++p;
    } else if (c == '-') {
      x = 0;
      y += 6;
      ++p;
    } else {
      // A repeat such as !5~ draws the character after the count five times. Where the data ends
      // after the count, ? stands in, which paints nothing.
      int repeat = 1;
      if (c == '!') {
        ++p;
        repeat = number();
        c = p < data.size() ? data[p] : '?';
      }
      if (c >= '?' && c <= '~') {
        // Six pixels in a column, the lowest bit on top: ? is 0 and paints none, A is 2 and paints
        // the second row, ~ is 63 and paints all six. x advances for empty columns too.
        int bits = c - '?';
        for (int r = 0; r < repeat; ++r, ++x) {
          for (int b = 0; b < 6; ++b) {
            if (bits >> b & 1) put(x, y + b, palette[static_cast<std::size_t>(colour & 255)]);
          }
        }
      }
      ++p;
    }
  }
  return image;
}

inline std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
  std::vector<std::uint8_t> out;
  unsigned value = 0;
  int bits = 0;
  for (char c : text) {
    int digit;
    if (c >= 'A' && c <= 'Z')
      digit = c - 'A';
    else if (c >= 'a' && c <= 'z')
      digit = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      digit = c - '0' + 52;
    else if (c == '+')
      digit = 62;
    else if (c == '/')
      digit = 63;
    else
      break;  // the padding ends it
    // Old bits run out at the top of value, and the cast below keeps just the eight wanted. T and
    // W (19 and 22) make 1238 in 12 bits; shifted right by 4 that gives 77, and 4 bits wait for
    // the next digit.
    value = value << 6 | static_cast<unsigned>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(value >> bits));
    }
  }
  return out;
}

// zlib's stream inflated; nothing where it is not whole.
inline std::optional<std::vector<std::uint8_t>> Inflate(const std::vector<std::uint8_t>& data,
                                                        std::size_t expected) {
  std::vector<std::uint8_t> out(expected);
  uLongf size = static_cast<uLongf>(expected);
  // The output buffer has exactly the expected size, so a longer stream makes uncompress fail, and
  // a shorter one is caught by comparing the size.
  if (uncompress(out.data(), &size, data.data(), static_cast<uLong>(data.size())) != Z_OK ||
      size != expected) {
    return std::nullopt;
  }
  return out;
}

// A PNG file of palette or RGB pixels, 8 bits each, back to pixels.
inline std::optional<RgbImage> DecodePng(const std::vector<std::uint8_t>& png) {
  if (png.size() < 8 || std::string(png.begin(), png.begin() + 8) != "\x89PNG\r\n\x1a\n") {
    return std::nullopt;
  }
  // PNG stores its numbers with the highest byte first.
  auto number = [&](std::size_t at) {
    return static_cast<std::uint32_t>(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 |
           png[at + 3];
  };
  RgbImage image;
  int depth = 0, type = -1;
  std::vector<std::uint32_t> palette;
  std::vector<std::uint8_t> data;
  // Each chunk has 12 bytes around its body: length, kind and a checksum, 4 each. The checksum is
  // stepped over, not compared.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::size_t length = number(at);
    const std::string kind(png.begin() + static_cast<long>(at) + 4,
                           png.begin() + static_cast<long>(at) + 8);
    const std::size_t body = at + 8;
    if (body + length + 4 > png.size()) return std::nullopt;
    if (kind == "IHDR") {
      image.width = static_cast<int>(number(body));
      image.height = static_cast<int>(number(body + 4));
      depth = png[body + 8];
      type = png[body + 9];
    } else if (kind == "PLTE") {
      for (std::size_t i = 0; i + 2 < length; i += 3) {
        palette.push_back(static_cast<std::uint32_t>(png[body + i]) << 16 | png[body + i + 1] << 8 |
                          png[body + i + 2]);
      }
    } else if (kind == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so they are joined before
      // inflating.
      data.insert(data.end(), png.begin() + static_cast<long>(body),
                  png.begin() + static_cast<long>(body + length));
    }
    at = body + length + 4;
  }
  // Type 3 is palette indices, type 2 RGB. The starting values of depth and type also turn away a
  // file without a header chunk.
  if (depth != 8 || (type != 3 && type != 2)) return std::nullopt;
  const std::size_t step = type == 3 ? 1 : 3;
  const std::size_t stride = static_cast<std::size_t>(image.width) * step;
  // Each row has a filter byte in front of its pixels: 10 RGB pixels take 30 + 1 bytes.
  std::optional<std::vector<std::uint8_t>> rows =
      Inflate(data, (stride + 1) * static_cast<std::size_t>(image.height));
  if (!rows) return std::nullopt;
  // The filters undone, row by row.
  std::vector<std::uint8_t> raw(stride * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* in = rows->data() + static_cast<std::size_t>(y) * (stride + 1);
    std::uint8_t* out = raw.data() + static_cast<std::size_t>(y) * stride;
    const std::uint8_t* up = y > 0 ? out - stride : nullptr;
    for (std::size_t x = 0; x < stride; ++x) {
      // The neighbours come from rows already restored: a is the same byte of the pixel to the
      // left, b the one above, c the one above left. Those beyond the edge count as 0.
      const int a = x >= step ? out[x - step] : 0, b = up ? up[x] : 0;
      const int c = up && x >= step ? up[x - step] : 0;
      int predicted = 0;
      switch (in[0]) {
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        case 4: {
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          // The Paeth filter takes the neighbour nearest to a + b - c, on a tie a before b before
          // c. With a = 10, b = 20, c = 12, p is 18, the distances are 8, 2 and 6, and b is taken.
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
      }
      // The sum wraps at 256, as the filters require: 250 + 10 gives 4.
      out[x] = static_cast<std::uint8_t>(in[1 + x] + predicted);
    }
  }
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    if (type == 3) {
      image.pixels[i] = raw[i] < palette.size() ? palette[raw[i]] : 0xFF000000;
    } else {
      image.pixels[i] =
          static_cast<std::uint32_t>(raw[3 * i]) << 16 | raw[3 * i + 1] << 8 | raw[3 * i + 2];
    }
  }
  return image;
}

// The data of a kitty image: a PNG file (f=100), or RGB or RGBA pixels (f=24 or 32) of the
// size given, compressed with zlib where o=z.
inline std::optional<RgbImage> DecodeKittyData(int format, bool compressed, int width, int height,
                                               std::vector<std::uint8_t> data) {
  // A PNG file carries its own size, so width, height and compressed play no part.
  if (format == 100) return DecodePng(data);
  const std::size_t step = format == 24 ? 3 : 4;
  if (compressed) {
    std::optional<std::vector<std::uint8_t>> raw =
        Inflate(data, step * static_cast<std::size_t>(width * height));
    if (!raw) return std::nullopt;
    data = std::move(*raw);
  }
  RgbImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width * height), 0xFF000000);
  // Data that ends early leaves the remaining pixels unset: 9 bytes of RGB fill three pixels of a
  // 2 by 2 image. The fourth byte of an RGBA pixel is ignored.
  for (std::size_t i = 0; i < image.pixels.size() && (i + 1) * step <= data.size(); ++i) {
    const std::uint8_t* p = &data[i * step];
    image.pixels[i] = static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
  }
  return image;
}

// The PC colour 0 to 15 nearest to an RGB value of palette (0xRRGGBB entries).
template <typename Palette>
int NearestColour(const Palette& palette, std::uint32_t rgb) {
  int best = 0;
  long best_distance = -1;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    long dr = static_cast<long>(palette[i] >> 16 & 255) - static_cast<long>(rgb >> 16 & 255);
    long dg = static_cast<long>(palette[i] >> 8 & 255) - static_cast<long>(rgb >> 8 & 255);
    long db = static_cast<long>(palette[i] & 255) - static_cast<long>(rgb & 255);
    long distance = dr * dr + dg * dg + db * db;
    // A negative distance means no entry has been compared yet. Only a strictly smaller distance
    // replaces the best, so of equal entries the lowest index wins; an empty palette gives 0.
    if (best_distance < 0 || distance < best_distance)
      best = static_cast<int>(i), best_distance = distance;
  }
  return best;
}

}  // namespace tabrxed::testing
