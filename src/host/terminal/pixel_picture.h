// What a terminal that shows pixels is sent for each picture of the graphics screen: the whole
// image at first (and in a new geometry), then only the cells whose pixels changed, each
// rectangle of them an image of its own placed over the cells it replaces. Where the whole
// image costs fewer bytes than the rectangles (a flip, an empty level), it is sent instead.
// Kitty keeps its images until they are removed: a rectangle removes the older ones it covers,
// and since the same brick or cursor mark changes the same cells each time, the images kept
// stay about two for each brick; past most_patches the whole image replaces them all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/terminal/pixel_images.h"
#include "host/terminal/terminal_picture.h"

namespace tabrxed {

// The rectangles of cells whose pixels differ between two canvases zoomed by the geometry:
// each row's runs of changed cells, and runs that the next rows repeat joined into one
// rectangle.
std::vector<CellRect> ChangedCells(const std::uint8_t* before, const std::uint8_t* after,
                                   const PictureGeometry& geometry);

class PixelPicture {
 public:
  explicit PixelPicture(PixelProtocol protocol, std::size_t most_patches = 512)
      : protocol_(protocol), most_patches_(most_patches) {}

  // The bytes that bring the terminal's image from what it shows to the canvas in the pixel
  // geometry, its top-left corner on the terminal's; the cursor stays where it is.
  std::string Update(const std::uint8_t* canvas, const PictureGeometry& geometry);

  // The bytes that remove what the terminal shows of the images (nothing for sixels, which go
  // with the text), and nothing is known to be shown any more.
  std::string Remove();

  // How many images lie over the first one (kitty).
  std::size_t Patches() const { return patches_.size(); }

 private:
  std::string Whole(const std::uint8_t* canvas, const PictureGeometry& geometry);
  std::string Image(const std::uint8_t* canvas, const PictureGeometry& geometry,
                    const CellRect& cells, int id);

  struct Patch {
    CellRect cells;
    int id = 0;
  };
  // The bytes for the cells that changed since the canvas shown (or for the whole image, where
  // that costs less); nothing when none changed.
  std::optional<std::string> Changes(const std::uint8_t* canvas, const PictureGeometry& geometry);
  // The bytes that remove the patches that cells covers, and those patches taken off the list.
  static std::string RemoveCovered(std::vector<Patch>* patches, const CellRect& cells);
  PixelProtocol protocol_;
  std::size_t most_patches_;
  PictureGeometry geometry_;
  std::vector<std::uint8_t> shown_;  // the canvas the terminal shows; empty for none
  std::vector<Patch> patches_;
  int next_id_ = 2;             // the whole image is 1
  std::size_t whole_size_ = 0;  // the bytes of the whole image sent or weighed last
};

}  // namespace tabrxed
