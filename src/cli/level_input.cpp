#include "cli/level_input.h"

#include <string_view>

#include "cli/ti86_file.h"
#include "common/error_stop.h"
#include "editor/level_file.h"
#include "editor/source_reading.h"
#include "editor/ti86_program.h"
#include "editor/unsaved_changes.h"
#include "files/text_channel.h"

namespace tabrxed {
namespace {

constexpr int kChannel = 1;
// More than any exported file holds: the whole of one is read ahead.
constexpr std::size_t kLargestExport = 64 * 1024;
constexpr std::size_t kTi86SignatureSize = 8;
constexpr std::string_view kKindsRead =
    "a level file of 384 numbers, a source that tabrxed exported or a TI-86 program file that "
    "it wrote was expected";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The start of the input up to the end of its first line that holds more than blanks (or all
// of it, when it is shorter, or the largest export's size).
std::string_view FirstLine(int channel) {
  for (std::size_t want = 256;; want *= 2) {
    const std::string_view start = PeekInput(channel, want);
    std::size_t text = 0;
    while (text < start.size() && IsBlank(start[text])) ++text;
    if (start.find('\n', text) != std::string_view::npos || start.size() < want ||
        want >= kLargestExport)
      return start;
  }
}

// The level file's reading, with what was expected told where it ends early.
LevelSet LevelFileLevels(int channel, EditorState& editor) {
  LevelSet levels;
  try {
    ReadLevels(levels, channel, editor);
  } catch (RunTimeError& error) {
    if (error.number == ErrorNumber::kInputPastEnd && error.detail.empty())
      error.detail = kKindsRead;
    throw;
  }
  return levels;
}

}  // namespace

LevelInput ReadLevelInput(const std::string& host_path, EditorState& editor) {
  OpenHostPathChannel(host_path, kChannel, kChannelInput);
  LevelInput input;
  const bool program_file = IsTi86File(PeekInput(kChannel, kTi86SignatureSize));
  const std::optional<ShellTarget> target =
      program_file ? std::nullopt : SourceTarget(FirstLine(kChannel));
  if (!program_file && !target) {
    input.levels = LevelFileLevels(kChannel, editor);
    return input;
  }
  const std::string_view bytes = PeekInput(kChannel, kLargestExport);
  if (bytes.size() >= kLargestExport)
    RaiseError(ErrorNumber::kInputPastEnd, "an exported file of tabrxed's is shorter than " +
                                               std::to_string(kLargestExport / 1024) + " KiB");
  std::string form;
  ExportedLevels exported;
  if (program_file) {
    const Ti86Variable variable = ReadTi86File(bytes);
    if (variable.type != kTi86ProgramType)
      RaiseError(ErrorNumber::kInputPastEnd,
                 "a TI-86 program file that tabrxed wrote was expected: its variable " +
                     variable.name + " is no program");
    exported = ReadTi86ProgramCode(Ti86ProgramVariableCode(variable.data));
    form = "TI-86 program file, variable " + variable.name;
  } else {
    exported = ReadSource(bytes, *target);
    form = SourceName(*target);
  }
  CloseChannel(kChannel);
  input.levels = exported.levels;
  input.exported =
      LevelInput::Exported{form, std::move(exported.title), std::move(exported.message)};
  // Nothing is lost by leaving them as they are: the file gives them back.
  RememberStoredLevels(editor, input.levels);
  return input;
}

}  // namespace tabrxed
