// The pixels of a terminal that shows images, as the bytes it is sent draw them, for the tests
// and benchmarks of the pixel path: the cursor's moves that place an image (CUP, DECSC and
// DECRC), sixel images painted into the screen's pixels at the cursor (bits that are not set
// leave the pixels as they were), and kitty images kept by id over them, a higher z over a
// lower, until deleted. Text is not drawn; pixels never painted are kUnpainted.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/terminal_images.h"

namespace tabrxed::testing {

class PixelScreen {
 public:
  static constexpr std::uint32_t kUnpainted = 0x01000000;

  PixelScreen(int columns, int rows, int cell_width, int cell_height)
      : columns_(columns),
        rows_(rows),
        cell_width_(cell_width),
        cell_height_(cell_height),
        base_(static_cast<std::size_t>(columns * cell_width * rows * cell_height), kUnpainted) {}

  // Takes the terminal's output; a sequence cut short waits for the rest.
  void Feed(std::string_view bytes) {
    pending_.append(bytes);
    std::size_t at = 0;
    while (at < pending_.size()) {
      const std::size_t used = Sequence(std::string_view(pending_).substr(at));
      if (used == 0) break;
      at += used;
    }
    pending_.erase(0, at);
  }

  // What the screen shows, the kitty images over the rest.
  RgbImage Pixels() const {
    RgbImage image;
    image.width = columns_ * cell_width_;
    image.height = rows_ * cell_height_;
    image.pixels = base_;
    std::vector<const Placed*> order;
    for (const auto& [id, placed] : kitty_) order.push_back(&placed);
    std::stable_sort(order.begin(), order.end(),
                     [](const Placed* a, const Placed* b) { return a->z < b->z; });
    for (const Placed* placed : order) Paint(placed->image, placed->x, placed->y, &image.pixels);
    return image;
  }

  std::size_t KittyImages() const { return kitty_.size(); }
  int SixelImages() const { return sixel_images_; }
  // Images that could not be read.
  int Broken() const { return broken_; }

 private:
  struct Placed {
    RgbImage image;
    int x = 0, y = 0, z = 0;
  };

  // Handles the sequence (or the byte) at the start of bytes; 0 where it is cut short.
  std::size_t Sequence(std::string_view bytes) {
    if (bytes[0] != '\x1b') return 1;
    if (bytes.size() < 2) return 0;
    switch (bytes[1]) {
      case '7':
        saved_row_ = row_, saved_column_ = column_;
        return 2;
      case '8':
        row_ = saved_row_, column_ = saved_column_;
        return 2;
      case '[': {
        std::size_t end = 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        if (end == bytes.size()) return 0;
        if (bytes[end] == 'H' || bytes[end] == 'f') {
          const std::string_view parameters = bytes.substr(2, end - 2);
          const std::size_t semicolon = parameters.find(';');
          row_ = std::max(Number(parameters.substr(0, semicolon)), 1) - 1;
          column_ = semicolon == std::string_view::npos
                        ? 0
                        : std::max(Number(parameters.substr(semicolon + 1)), 1) - 1;
        }
        return end + 1;
      }
      case 'P':
      case '_':
      case ']': {
        // Strings up to ST; the title's may end with BEL.
        std::size_t end = bytes.find("\x1b\\", 2);
        const std::size_t bell = bytes[1] == ']' ? bytes.find('\a', 2) : std::string_view::npos;
        if (bell != std::string_view::npos && (end == std::string_view::npos || bell < end)) {
          return bell + 1;
        }
        if (end == std::string_view::npos) return 0;
        const std::string_view body = bytes.substr(2, end - 2);
        if (bytes[1] == 'P') Sixel(bytes.substr(0, end + 2));
        if (bytes[1] == '_' && body.starts_with("G")) Kitty(body.substr(1));
        return end + 2;
      }
      default:
        return 2;
    }
  }

  static int Number(std::string_view digits) {
    int value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return value;
      value = value * 10 + (c - '0');
    }
    return value;
  }

  void Paint(const RgbImage& image, int left, int top, std::vector<std::uint32_t>* pixels) const {
    const int width = columns_ * cell_width_, height = rows_ * cell_height_;
    for (int y = 0; y < image.height && top + y < height; ++y) {
      for (int x = 0; x < image.width && left + x < width; ++x) {
        const std::uint32_t rgb = image.At(x, y);
        if (rgb == 0xFF000000) continue;  // no bit set: transparent
        (*pixels)[static_cast<std::size_t>((top + y) * width + left + x)] = rgb;
      }
    }
  }

  void Sixel(std::string_view sequence) {
    // Numbers and semicolons, then q: other strings (a status question) are no image.
    std::size_t q = 2;
    while (q < sequence.size() &&
           ((sequence[q] >= '0' && sequence[q] <= '9') || sequence[q] == ';')) {
      ++q;
    }
    if (q == sequence.size() || sequence[q] != 'q') return;
    std::size_t from = 0;
    std::optional<RgbImage> image = DecodeSixel(sequence, &from);
    if (!image || image->pixels.empty()) {
      ++broken_;
      return;
    }
    ++sixel_images_;
    Paint(*image, column_ * cell_width_, row_ * cell_height_, &base_);
  }

  void Kitty(std::string_view body) {
    const std::size_t semicolon = body.find(';');
    const std::string_view keys = body.substr(0, semicolon);
    const std::string_view data =
        semicolon == std::string_view::npos ? std::string_view() : body.substr(semicolon + 1);
    std::map<char, std::string> values;
    for (std::size_t k = 0; k < keys.size();) {
      const std::size_t comma = std::min(keys.find(',', k), keys.size());
      const std::string_view pair = keys.substr(k, comma - k);
      if (pair.size() >= 2 && pair[1] == '=') values[pair[0]] = std::string(pair.substr(2));
      k = comma + 1;
    }
    if (!chunk_keys_.empty()) {
      // A later chunk: only its data and whether more follow count.
      chunk_data_.append(data);
      if (values['m'] == "1") return;
      values = chunk_keys_;
      chunk_keys_.clear();
    } else {
      if (values['a'] == "d") {
        if (values['d'] == "A" || values['d'] == "a") kitty_.clear();
        if (values['d'] == "I" || values['d'] == "i") kitty_.erase(Number(values['i']));
        return;
      }
      if (values['a'] != "T") return;
      chunk_data_ = std::string(data);
      if (values['m'] == "1") {
        chunk_keys_ = values;
        return;
      }
    }
    std::optional<RgbImage> image =
        DecodeKittyData(Number(values['f'].empty() ? "32" : values['f']), values['o'] == "z",
                        Number(values['s']), Number(values['v']), DecodeBase64(chunk_data_));
    if (!image) {
      ++broken_;
      return;
    }
    kitty_[Number(values['i'])] =
        Placed{*image, column_ * cell_width_, row_ * cell_height_, Number(values['z'])};
  }

  int columns_, rows_, cell_width_, cell_height_;
  std::vector<std::uint32_t> base_;
  std::string pending_;
  int row_ = 0, column_ = 0, saved_row_ = 0, saved_column_ = 0;
  std::map<int, Placed> kitty_;
  std::map<char, std::string> chunk_keys_;  // of a kitty image whose chunks are coming
  std::string chunk_data_;
  int sixel_images_ = 0;
  int broken_ = 0;
};

}  // namespace tabrxed::testing
