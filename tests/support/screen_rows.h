// The text screen's rows as tests compare them: the characters of a row without the blanks that
// end it, so that an expected row is written as the text it shows.
#pragma once

#include <string>

#include "screen/screen_state.h"
#include "screen/text_screen.h"

namespace tabrxed::testing {

// Row `row` (1-based) of a text screen, trailing blanks dropped.
inline std::string Row(const TextScreen& screen, int row) {
  std::string text(screen.RowText(row));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Row `row` of the run's text screen.
inline std::string Row(int row) { return Row(Screens().text, row); }

}  // namespace tabrxed::testing
