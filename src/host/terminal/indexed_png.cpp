/*
 * Builds a palette PNG in memory: signature, header, palette, one block of compressed rows and the
 * end mark, each chunk appended in the order the format requires.
 */
#include "host/terminal/indexed_png.h"

#include <zlib.h>

namespace tabrxed {
namespace {

// Most significant byte first, as PNG stores its numbers.
void AppendNumber(std::string* out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(value >> shift));
}

// A chunk: its length, its type and data, and their checksum.
void AppendChunk(std::string* out, const char* type, const std::string& data) {
  // The length counts the data alone, but the checksum covers type and data, so those two are
  // joined first.
  AppendNumber(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out->append(body);
  AppendNumber(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                     static_cast<uInt>(body.size()))));
}

}  // namespace

std::string IndexedPng(int width, int height, const std::vector<std::uint8_t>& pixels,
                       const std::vector<std::uint32_t>& palette) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  AppendNumber(&header, static_cast<std::uint32_t>(width));
  AppendNumber(&header, static_cast<std::uint32_t>(height));
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  header +=
      std::string("\x08\x03\x00\x00\x00", 5);  // 8 bits, palette, deflate, filters, no interlace
  AppendChunk(&png, "IHDR", header);
  std::string entries;
  for (std::uint32_t rgb : palette) {
    entries += static_cast<char>(rgb >> 16);
    entries += static_cast<char>(rgb >> 8);
    entries += static_cast<char>(rgb);
  }
  AppendChunk(&png, "PLTE", entries);

  // Each row after the first as its difference from the row above (filter 2, "up").
  std::vector<Bytef> rows;
  rows.reserve(static_cast<std::size_t>((width + 1) * height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y * width);
    rows.push_back(y == 0 ? 0 : 2);
    for (int x = 0; x < width; ++x) {
      // The difference wraps modulo 256, which the decoder undoes: 3 below 5 is stored as 254. A
      // repeated row becomes all zeros.
      rows.push_back(static_cast<Bytef>(y == 0 ? row[x] : row[x] - row[x - width]));
    }
  }
  // The worst-case size goes in; compress2 replaces it with the bytes used, to which the string is
  // then cut.
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::string compressed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(compressed.data()), &size, rows.data(),
            static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION);
  compressed.resize(size);
  AppendChunk(&png, "IDAT", compressed);
  AppendChunk(&png, "IEND", "");
  return png;
}

}  // namespace tabrxed
