/*
 * Turns an RGBA picture into one protocol's escape sequences, using a chafa canvas built and
 * released within each call, and supplies the sequence that clears earlier images.
 */
#include "host/terminal/chafa_pixels.h"

#include <chafa.h>

namespace tabrxed {

std::string EncodePixels(PixelProtocol protocol, const PictureGeometry& geometry,
                         const std::vector<std::uint8_t>& rgba) {
  if (protocol == PixelProtocol::kNone || !geometry.pixels) return {};
  chafa_set_n_threads(1);
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, geometry.columns, geometry.rows);
  chafa_canvas_config_set_cell_geometry(config, geometry.cell_width, geometry.cell_height);
  if (protocol == PixelProtocol::kSixel) {
    chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SIXELS);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_INDEXED_240);
  } else {
    chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_KITTY);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  }
  // Dithering or preprocessing would change pixel colours, so both are off.
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  // The canvas keeps what it needs of the configuration, so this reference can go now.
  chafa_canvas_config_unref(config);
  // Pixel size follows from the cells: 40 columns of 8 pixels make 320, with rows of 1280 bytes.
  // rgba must hold width * height * 4 bytes, since its size is not checked here.
  const int width = geometry.columns * geometry.cell_width;
  const int height = geometry.rows * geometry.cell_height;
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width, height,
                               width * 4);
  // The fallback description holds every sequence chafa can write; the terminal has already
  // said which kind it takes.
  ChafaTermInfo* info = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  GString* printed = chafa_canvas_print(canvas, info);
  // Copied with its length before the GString and its buffer are freed together.
  std::string bytes(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_term_info_unref(info);
  chafa_canvas_unref(canvas);
  return bytes;
}

std::string RemovePixels(PixelProtocol protocol) {
  // Every image, and the memory the terminal keeps for them.
  return protocol == PixelProtocol::kKitty ? "\x1b_Ga=d,d=A\x1b\\" : "";
}

}  // namespace tabrxed
