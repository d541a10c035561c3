// The fixed texts of the three calculator sources, one template per shell: the prompts, the
// header lines around the title, the display lines of the start-up message, the loader lines
// that end with the map label, and the line that ends the message bytes.
#pragma once

#include <span>
#include <string_view>

#include "editor/source_export.h"

namespace tabrxed {

struct ShellTemplate {
  std::string_view warning;  // printed before the first prompt; empty for none
  std::string_view title_prompt;
  std::span<const std::string_view> lines_before_title;
  // The title line: prefix, the title as typed, suffix.
  std::string_view title_prefix;
  std::string_view title_suffix;
  // The bytes that would end the title's text before its suffix does, and what they do.
  std::string_view title_enders;
  std::string_view title_enders_effect;
  std::span<const std::string_view> lines_after_title;
  std::span<const std::string_view> display_lines;  // only with a start-up message
  std::span<const std::string_view> loader_lines;   // the last is the map label
  std::string_view message_terminator;
};

const ShellTemplate& TemplateFor(ShellTarget target);

}  // namespace tabrxed
