#include "editor/source_export.h"

#include <span>
#include <string>
#include <string_view>

#include "editor/shell_templates.h"
#include "services/console.h"
#include "services/text_channel.h"

namespace tabrxed {
namespace {

constexpr int kChannel = 1;

void WriteLines(std::span<const std::string_view> lines) {
  for (std::string_view line : lines) WriteTextLine(kChannel, line);
}

// Two binary digits per cell, high digit first. A code outside 0 to 3 reads as empty, as the
// grid editor shows it, so that every map line keeps its eight digits.
std::string_view CellText(BrickCode code) {
  switch (code) {
    case kNormal:
      return "01";
    case kDoubleHit:
      return "10";
    case kSolid:
      return "11";
    default:
      return "00";
  }
}

// One empty line, then 96 lines " .db %" and eight digits: four cells a byte, level by level,
// row by row, left to right. Each map line is begun by ending the one before it.
void WriteMapSection(const LevelSet& levels) {
  for (int level = 1; level <= kLevelCount; ++level) {
    for (int row = 1; row <= kRowCount; ++row) {
      for (int first = 1; first <= kColumnCount - 3; first += 4) {
        WriteTextLine(kChannel, "");
        WriteText(kChannel, " .db %");
        for (int column = first; column <= first + 3; ++column)
          WriteText(kChannel, CellText(levels.GetCell(level, column, row)));
      }
    }
  }
  WriteTextLine(kChannel, "");
}

// The label, one line " .db <code> " per byte of the message, then the shell's terminator.
void WriteMessageSection(std::string_view message, std::string_view terminator) {
  WriteTextLine(kChannel, "smsg: ");
  for (char byte : message) {
    WriteText(kChannel, " .db");
    WriteIntegerLine(kChannel, static_cast<unsigned char>(byte));
  }
  WriteTextLine(kChannel, terminator);
}

}  // namespace

void Export(const LevelSet& levels, ShellTarget target) {
  const ShellTemplate& shell = TemplateFor(target);
  if (!shell.warning.empty()) PrintLine(shell.warning);
  const std::string file_name = InputText("File name : ", false);
  const std::string title = InputText(shell.title_prompt, false);

  OpenChannel(file_name, kChannel, kChannelOutput);
  WriteLines(shell.lines_before_title);
  WriteTextLine(kChannel,
                std::string(shell.title_prefix) + title + std::string(shell.title_suffix));
  WriteLines(shell.lines_after_title);

  // Asked only now, with the file open and its header written.
  const std::string message = InputText("Startup message (ENTER for none) : ", false);
  const bool has_message = !message.empty();
  if (has_message) WriteLines(shell.display_lines);
  WriteLines(shell.loader_lines);
  WriteMapSection(levels);
  if (has_message) WriteMessageSection(message, shell.message_terminator);
  WriteTextLine(kChannel, ".end");
  CloseChannel(kChannel);
}

}  // namespace tabrxed
