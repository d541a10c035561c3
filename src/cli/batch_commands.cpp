#include "cli/batch_commands.h"

#include <optional>

#include "cli/error_line.h"
#include "cli/level_input.h"
#include "cli/level_picture.h"
#include "cli/level_statistics.h"
#include "cli/png_image.h"
#include "cli/ti86_file.h"
#include "editor/editor_state.h"
#include "editor/level_file.h"
#include "editor/source_export.h"
#include "editor/ti86_program.h"
#include "files/text_channel.h"

namespace tabrxed {
namespace {

constexpr int kChannel = 1;

// Opens the output on the channel: a file replaced as the menu's saves replace one, or
// standard output, which is the CONS: device.
void OpenOutput(const std::optional<std::string>& host_path, CommandSubject& subject) {
  if (host_path) {
    subject = QuotedName(*host_path);
    OpenHostPathChannel(*host_path, kChannel, kChannelOutput);
  } else {
    subject = kStandardOutputName;
    OpenChannel("CONS:", kChannel, kChannelOutput);
  }
}

LevelInput LoadedInput(const CommandLine& line, CommandSubject& subject) {
  subject = QuotedName(*line.level_file);
  EditorState unused;  // a command that only reads the file keeps nothing for the menu
  LevelInput input = ReadLevelInput(*line.level_file, unused);
  // Done with the file: what fails until the output opens concerns no file.
  subject.clear();
  return input;
}

LevelSet LoadedLevels(const CommandLine& line, CommandSubject& subject) {
  return LoadedInput(line, subject).levels;
}

// The form, title and message of an exported file, a line each; the texts as a shell would
// take them back (quoted where it needs quotes), "(none)" for no message.
std::string ExportedLines(const LevelInput::Exported& exported) {
  return "form: " + exported.form + "\ntitle: " + QuotedName(exported.title) +
         "\nmessage: " + (exported.message.empty() ? "(none)" : QuotedName(exported.message)) +
         "\n";
}

}  // namespace

void LoadLevelFile(LevelSet& levels, const std::string& host_path, EditorState& editor,
                   CommandSubject& subject) {
  subject = QuotedName(host_path);
  OpenHostPathChannel(host_path, kChannel, kChannelInput);
  ReadLevels(levels, kChannel, editor);
}

void OpenFileCommand(LevelSet& levels, const std::string& host_path, EditorState& editor,
                     CommandSubject& subject) {
  subject = QuotedName(host_path);
  const LevelInput input = ReadLevelInput(host_path, editor);
  levels = input.levels;
  // An exported file is named in the titles, but Up at "File name : " does not offer it: a save
  // writes a level file, which must not take the place of a source or a program file unasked.
  editor.current_file = CurrentFile{.path = host_path, .recall = !input.exported};
}

void ExportCommand(const CommandLine& line, CommandSubject& subject) {
  const LevelSet levels = LoadedLevels(line, subject);
  if (!line.program_file) {
    OpenOutput(line.output, subject);
    WriteSource(levels, line.target, line.title, line.message, kChannel);
    return;
  }
  // Made whole before the output opens: a failure leaves the old file as it was.
  const std::string file =
      Ti86FileBytes({line.program_name, kTi86ProgramType,
                     Ti86ProgramVariable(Ti86ProgramCode(levels, line.title, line.message))});
  OpenOutput(line.output, subject);
  WriteText(kChannel, file);
  CloseChannel(kChannel);
}

void PictureCommand(const CommandLine& line, CommandSubject& subject) {
  const LevelSet levels = LoadedLevels(line, subject);
  const std::string png = EncodePng(Scaled(LevelPicture(levels, line.level), line.scale));
  OpenOutput(line.output, subject);
  WriteText(kChannel, png);
  CloseChannel(kChannel);
}

bool StatsCommand(const CommandLine& line, CommandSubject& subject) {
  const LevelInput input = LoadedInput(line, subject);
  const LevelStatistics statistics = CountLevels(input.levels);
  ShowTextCommand((input.exported ? ExportedLines(*input.exported) : "") + statistics.text,
                  subject);
  return statistics.warns;
}

void ShowTextCommand(std::string_view text, CommandSubject& subject) {
  OpenOutput(std::nullopt, subject);
  WriteText(kChannel, text);
  CloseChannel(kChannel);
}

}  // namespace tabrxed
