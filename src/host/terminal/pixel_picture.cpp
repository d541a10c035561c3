/*
 * Keeps the terminal's picture in step with the canvas by sending escape sequences for as little
 * as possible. Update compares the new canvas with the copy of the one last sent: the first
 * picture or a new geometry sends a whole image, and otherwise Changes sends one image for each
 * changed rectangle, or the whole again when that is no larger or too many kitty patches have
 * piled up. Remove forgets the copy, so the next Update starts with a whole image.
 */
#include "host/terminal/pixel_picture.h"

#include <algorithm>
#include <optional>

namespace tabrxed {
namespace {

// Rows and columns count from 0 here but from 1 in the terminal's sequence.
std::string MoveTo(int row, int column) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

bool Within(const CellRect& inner, const CellRect& outer) {
  return inner.first_row >= outer.first_row && inner.last_row <= outer.last_row &&
         inner.first_column >= outer.first_column && inner.last_column <= outer.last_column;
}

// Which cells show a pixel that differs between the two canvases, row by row. The cells of a
// run of changed pixels in a canvas row are those of its ends and all between.
std::vector<bool> ChangedCellMap(const std::uint8_t* before, const std::uint8_t* after,
                                 const PictureGeometry& geometry) {
  const int columns = geometry.columns;
  std::vector<bool> changed(static_cast<std::size_t>(columns * geometry.rows), false);
  for (int y = 0; y < kCanvasHeight; ++y) {
    const std::uint8_t* a = before + y * kCanvasWidth;
    const std::uint8_t* b = after + y * kCanvasWidth;
    if (std::equal(a, a + kCanvasWidth, b)) continue;
    for (int x = 0; x < kCanvasWidth;) {
      if (a[x] == b[x]) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < kCanvasWidth && a[x] != b[x]) ++x;
      // The pixel rectangle includes its last pixel, hence x - 1, while the cell rectangle that
      // comes back ends one past its last row and column.
      const CellRect cells = CellsOfZoomedPixels(geometry, {first, y, x - 1, y});
      for (int r = cells.first_row; r < cells.last_row; ++r) {
        for (int c = cells.first_column; c < cells.last_column; ++c) {
          changed[static_cast<std::size_t>(r * columns + c)] = true;
        }
      }
    }
  }
  return changed;
}

}  // namespace

std::vector<CellRect> ChangedCells(const std::uint8_t* before, const std::uint8_t* after,
                                   const PictureGeometry& geometry) {
  const int columns = geometry.columns, rows = geometry.rows;
  const std::vector<bool> changed = ChangedCellMap(before, after, geometry);
  std::vector<CellRect> rects;
  std::vector<std::size_t> open;  // the rectangles that reach the row above
  for (int r = 0; r < rows; ++r) {
    std::vector<std::size_t> still_open;
    for (int c = 0; c < columns;) {
      if (!changed[static_cast<std::size_t>(r * columns + c)]) {
        ++c;
        continue;
      }
      int end = c + 1;
      while (end < columns && changed[static_cast<std::size_t>(r * columns + end)]) ++end;
      // A run extends a rectangle only when both its ends match, so the rectangles never overlap.
      // Columns 3 to 5 changed in rows 2 and 3 give {2, 3, 4, 6}; if row 4 then changes only in
      // columns 3 and 4, it starts a new one.
      auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
        return rects[i].first_column == c && rects[i].last_column == end;
      });
      if (above != open.end()) {
        rects[*above].last_row = r + 1;
        still_open.push_back(*above);
      } else {
        rects.push_back({r, c, r + 1, end});
        still_open.push_back(rects.size() - 1);
      }
      c = end;
    }
    open = std::move(still_open);
  }
  return rects;
}

std::string PixelPicture::Image(const std::uint8_t* canvas, const PictureGeometry& geometry,
                                const CellRect& cells, int id) {
  std::string out = MoveTo(cells.first_row, cells.first_column);
  if (protocol_ == PixelProtocol::kSixel) return out + SixelImage(canvas, geometry, cells);
  // The id serves as z too, so a later patch lies above the earlier ones it partly overlaps.
  return out + KittyImage(canvas, geometry, cells, id, id);
}

std::string PixelPicture::Whole(const std::uint8_t* canvas, const PictureGeometry& geometry) {
  // The whole image has id 1, which is why patches are numbered from 2.
  return Image(canvas, geometry, {0, 0, geometry.rows, geometry.columns}, 1);
}

// Only patches are looked at, so the whole image beneath them stays. A patch that is covered just
// in part must stay as well, since the rest of it still shows.
std::string PixelPicture::RemoveCovered(std::vector<Patch>* patches, const CellRect& cells) {
  std::string out;
  for (auto patch = patches->begin(); patch != patches->end();) {
    if (!Within(patch->cells, cells)) {
      ++patch;
      continue;
    }
    out += KittyRemove(patch->id);
    patch = patches->erase(patch);
  }
  return out;
}

std::optional<std::string> PixelPicture::Changes(const std::uint8_t* canvas,
                                                 const PictureGeometry& geometry) {
  const std::vector<CellRect> rects = ChangedCells(shown_.data(), canvas, geometry);
  if (rects.empty()) return std::nullopt;
  std::string out;
  std::vector<Patch> patches = patches_;
  int next_id = next_id_;
  for (const CellRect& cells : rects) {
    if (protocol_ == PixelProtocol::kKitty) {
      // An older image that the new one covers is of no more use.
      out += RemoveCovered(&patches, cells);
      // Added after the search, because a rectangle lies within itself and the new patch would be
      // removed with the old.
      patches.push_back({cells, next_id});
    }
    out += Image(canvas, geometry, cells, next_id++);
  }
  // The whole image instead, where it may well cost less: encoded then, and the smaller sent.
  if (patches.size() > most_patches_ || 4 * out.size() >= 3 * whole_size_) {
    std::string whole = RemoveAllImages(protocol_) + Whole(canvas, geometry);
    whole_size_ = whole.size();
    if (patches.size() > most_patches_ || whole.size() <= out.size()) {
      out = std::move(whole);
      patches.clear();
      next_id = 2;
    }
  }
  patches_ = std::move(patches);
  next_id_ = next_id;
  return out;
}

std::string PixelPicture::Update(const std::uint8_t* canvas, const PictureGeometry& geometry) {
  if (protocol_ == PixelProtocol::kNone || !geometry.pixels) return {};
  const std::size_t size = static_cast<std::size_t>(kCanvasWidth * kCanvasHeight);
  std::string out;
  if (shown_.size() != size || !(geometry == geometry_)) {
    // Remove comes first: it clears the old images, if there were any, and starts the patch ids
    // anew.
    out = Remove() + Whole(canvas, geometry);
    whole_size_ = out.size();
  } else {
    std::optional<std::string> changes = Changes(canvas, geometry);
    if (!changes) return {};
    out = std::move(*changes);
  }
  // Copied only now, since Changes needs the previous canvas to compare with.
  shown_.assign(canvas, canvas + size);
  geometry_ = geometry;
  // Saves the cursor before the images and restores it after them. The literals are split because
  // the hex escape would otherwise take in the digit.
  return "\x1b"
         "7" +
         out +
         "\x1b"
         "8";
}

std::string PixelPicture::Remove() {
  // Noted before the copy is cleared, as an empty copy means that nothing is on show.
  const bool shown = !shown_.empty();
  shown_.clear();
  patches_.clear();
  next_id_ = 2;
  return shown ? RemoveAllImages(protocol_) : std::string();
}

}  // namespace tabrxed
