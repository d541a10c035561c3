#include "editor/source_export.h"

#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "editor/map_bytes.h"
#include "editor/prompt_answers.h"
#include "editor/shell_templates.h"
#include "files/text_channel.h"
#include "screen/console.h"

namespace tabrxed {
namespace {

constexpr int kChannel = 1;

void WriteLines(std::span<const std::string_view> lines, int channel) {
  for (std::string_view line : lines) WriteTextLine(channel, line);
}

// One empty line, then 96 lines " .db %" and the eight binary digits of a map byte, high digit
// first. Each map line is begun by ending the one before it.
void WriteMapSection(const LevelSet& levels, int channel) {
  for (std::uint8_t byte : PackMap(levels)) {
    WriteTextLine(channel, "");
    WriteText(channel, " .db %" + std::bitset<8>(byte).to_string());
  }
  WriteTextLine(channel, "");
}

// The label, one line " .db <code> " per byte of the message, then the shell's terminator.
void WriteMessageSection(std::string_view message, std::string_view terminator, int channel) {
  WriteTextLine(channel, "smsg: ");
  for (char byte : message) {
    WriteText(channel, " .db");
    WriteIntegerLine(channel, static_cast<unsigned char>(byte));
  }
  WriteTextLine(channel, terminator);
}

void WriteHeader(const ShellTemplate& shell, std::string_view title, int channel) {
  WriteLines(shell.lines_before_title, channel);
  WriteTextLine(channel, std::string(shell.title_prefix) + std::string(title) +
                             std::string(shell.title_suffix));
  WriteLines(shell.lines_after_title, channel);
}

// Everything after the header, then the channel is closed.
void WriteRest(const LevelSet& levels, const ShellTemplate& shell, std::string_view message,
               int channel) {
  const bool has_message = !message.empty();
  if (has_message) WriteLines(shell.display_lines, channel);
  WriteLines(shell.loader_lines, channel);
  WriteMapSection(levels, channel);
  if (has_message) WriteMessageSection(message, shell.message_terminator, channel);
  WriteTextLine(channel, ".end");
  CloseChannel(channel);
}

}  // namespace

void Export(const LevelSet& levels, ShellTarget target, EditorState& editor) {
  const ShellTemplate& shell = TemplateFor(target);
  if (!shell.warning.empty()) PrintLine(shell.warning);
  const std::string file_name = InputFileName(editor);
  const std::string title = InputTitle(editor, shell.title_prompt);

  OpenChannel(file_name, kChannel, kChannelOutput);
  WriteHeader(shell, title, kChannel);
  // Asked only now, with the file open and its header written.
  const std::string message = InputStartupMessage(editor);
  WriteRest(levels, shell, message, kChannel);
}

void WriteSource(const LevelSet& levels, ShellTarget target, std::string_view title,
                 std::string_view message, int channel) {
  const ShellTemplate& shell = TemplateFor(target);
  WriteHeader(shell, title, channel);
  WriteRest(levels, shell, message, channel);
}

std::string TitleProblem(ShellTarget target, std::string_view title) {
  constexpr char kEndOfDosText = 26;
  const ShellTemplate& shell = TemplateFor(target);
  for (char byte : title) {
    if (byte == '\r' || byte == '\n') return "a line end, which would split the title's line";
    if (byte == kEndOfDosText) return "byte 26 (Ctrl+Z), which would end the file for DOS tools";
    // Inside the quoted forms' string an assembler reads it as the start of an escape.
    if (byte == '\\' && shell.title_prefix.ends_with('"'))
      return "a backslash, which the assembler would read as an escape in its string";
    if (shell.title_enders.find(byte) != std::string_view::npos)
      return std::string(shell.title_enders_effect);
  }
  return {};
}

}  // namespace tabrxed
