// Decoders for the images a terminal is sent: sixels and the kitty graphics protocol, back to
// RGB pixels, for tests that compare what was sent with what was meant.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabrxed::testing {

// Row y starts at index y * width, so in an image 10 wide the pixel (3, 2) is entry 23. At needs x
// below width and y below height.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row; unset pixels are 0xFF000000
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The first sixel image in bytes at or after *from; *from is moved past it.
inline std::optional<RgbImage> DecodeSixel(std::string_view bytes, std::size_t* from) {
  // A sixel image opens with ESC P, digits and semicolons, then q; another device control string
  // fails that test and the search goes on behind it. *from stays put until a whole image is
  // found, so a caller can ask again with more bytes.
  std::size_t start = bytes.find("\x1bP", *from);
  while (start != std::string_view::npos) {
    std::size_t q = start + 2;
    while (q < bytes.size() && ((bytes[q] >= '0' && bytes[q] <= '9') || bytes[q] == ';')) ++q;
    if (q < bytes.size() && bytes[q] == 'q') break;
    start = bytes.find("\x1bP", start + 2);
  }
  if (start == std::string_view::npos) return std::nullopt;
  std::size_t end = bytes.find("\x1b\\", start);
  if (end == std::string_view::npos) return std::nullopt;
  *from = end + 2;
  std::string_view data = bytes.substr(start, end - start);
  std::size_t p = data.find('q') + 1;
  // Reads digits from p and stops on the first other byte, giving 0 when there are none; the
  // separator is left for the caller to step over.
  auto number = [&] {
    int value = 0;
    while (p < data.size() && data[p] >= '0' && data[p] <= '9')
      value = value * 10 + (data[p++] - '0');
    return value;
  };
  RgbImage image;
  std::vector<std::uint32_t> palette(256, 0);
  int colour = 0, x = 0, y = 0;
  // The last band may reach below the image: one 665 rows high ends 5 rows into a band of six.
  // What falls outside is dropped, as is everything drawn before the raster attributes give a
  // size.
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
      // No 0xRRGGBB value has its top byte set, so a pixel never drawn differs from one drawn
      // black.
      image.pixels.assign(static_cast<std::size_t>(image.width * image.height), 0xFF000000);
    } else if (c == '#') {
      ++p;
      colour = number();
      // A number alone selects a colour; with a system and three values behind it the colour is
      // defined as well, and stays selected.
      if (p < data.size() && data[p] == ';') {
        ++p;
        int system = number();
        int v[3];
        for (int& value : v) {
          ++p;
          value = number();
        }
        // Only system 2, RGB in percent, fills the palette. Percents cannot carry every level: 67
        // gives (17085 + 50) / 100 = 171, where 170 may have been meant.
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
      int repeat = 1;
      if (c == '!') {
        ++p;
        repeat = number();
        c = p < data.size() ? data[p] : '?';
      }
      // Less '?', the byte is six bits with the lowest on top: '@' is 1 and sets the top pixel,
      // '~' is 63 and sets all six. A clear bit leaves the pixel as it was, so colours can share a
      // band.
      if (c >= '?' && c <= '~') {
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
    // Six bits come in per character and a byte goes out once eight are there: T (19) and W (22)
    // make 1238, and 1238 >> 4 is 77. The cast cuts off older bits; a remainder under eight bits
    // is dropped.
    value = value << 6 | static_cast<unsigned>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(value >> bits));
    }
  }
  return out;
}

// The first kitty image transmitted (a=T, f=32 or f=24) at or after *from, its chunks
// joined; *from is moved past it.
inline std::optional<RgbImage> DecodeKitty(std::string_view bytes, std::size_t* from) {
  // First only whether its last chunk has come, which is cheap to ask again and again.
  bool complete = false, begun = false;
  for (std::size_t start = bytes.find("\x1b_G", *from); start != std::string_view::npos;
       start = bytes.find("\x1b_G", start + 3)) {
    std::size_t end = bytes.find("\x1b\\", start);
    if (end == std::string_view::npos) break;
    std::string_view keys =
        bytes.substr(start + 3, std::min(bytes.find(';', start), end) - start - 3);
    begun |= keys.find("a=T") != std::string_view::npos;
    // Later chunks need not repeat a=T, so begun stays set; the first command from there on
    // without m=1 is the last chunk.
    if (begun && keys.find("m=1") == std::string_view::npos) {
      complete = true;
      break;
    }
  }
  if (!complete) return std::nullopt;
  RgbImage image;
  int format = 0;
  std::vector<std::uint8_t> raw;  // each chunk is base64 of its own
  bool started = false;
  for (std::size_t start = bytes.find("\x1b_G", *from); start != std::string_view::npos;
       start = bytes.find("\x1b_G", start + 3)) {
    std::size_t end = bytes.find("\x1b\\", start);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view body = bytes.substr(start + 3, end - start - 3);
    std::size_t semicolon = body.find(';');
    std::string_view keys = body.substr(0, semicolon);
    std::string_view data = semicolon == std::string_view::npos ? "" : body.substr(semicolon + 1);
    bool more = false;
    std::size_t k = 0;
    while (k < keys.size()) {
      std::size_t comma = keys.find(',', k);
      std::string_view pair =
          keys.substr(k, comma == std::string_view::npos ? keys.size() - k : comma - k);
      k = comma == std::string_view::npos ? keys.size() : comma + 1;
      if (pair.size() < 2 || pair[1] != '=') continue;
      std::string value(pair.substr(2));
      switch (pair[0]) {
        case 'a':
          if (value == "T") started = true;
          break;
        case 'f':
          format = std::stoi(value);
          break;
        case 's':
          image.width = std::stoi(value);
          break;
        case 'v':
          image.height = std::stoi(value);
          break;
        case 'm':
          more = value == "1";
          break;
      }
    }
    if (!started) continue;
    std::vector<std::uint8_t> chunk = DecodeBase64(data);
    raw.insert(raw.end(), chunk.begin(), chunk.end());
    if (!more) {
      *from = end + 2;
      // Any format but 24 counts as four bytes a pixel, and the fourth is ignored. Should the data
      // run short, the pixels left over stay unset.
      int step = format == 24 ? 3 : 4;
      image.pixels.assign(static_cast<std::size_t>(image.width * image.height), 0xFF000000);
      for (std::size_t i = 0; i < image.pixels.size() && (i + 1) * step <= raw.size(); ++i) {
        const std::uint8_t* p = &raw[i * static_cast<std::size_t>(step)];
        image.pixels[i] = static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
      }
      return image;
    }
  }
  return std::nullopt;
}

// The PC colour 0 to 15 nearest to an RGB value of palette (0xRRGGBB entries).
template <typename Palette>
int NearestColour(const Palette& palette, std::uint32_t rgb) {
  int best = 0;
  long best_distance = -1;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // Squared distance over the three channels: 0xABABAB lies 3 from 0xAAAAAA. The top byte of rgb
    // plays no part.
    long dr = static_cast<long>(palette[i] >> 16 & 255) - static_cast<long>(rgb >> 16 & 255);
    long dg = static_cast<long>(palette[i] >> 8 & 255) - static_cast<long>(rgb >> 8 & 255);
    long db = static_cast<long>(palette[i] & 255) - static_cast<long>(rgb & 255);
    long distance = dr * dr + dg * dg + db * db;
    // A strict comparison leaves a tie with the lower number; -1 marks that nothing has been
    // measured yet.
    if (best_distance < 0 || distance < best_distance)
      best = static_cast<int>(i), best_distance = distance;
  }
  return best;
}

}  // namespace tabrxed::testing
