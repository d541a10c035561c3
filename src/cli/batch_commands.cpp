#include "cli/batch_commands.h"

#include <optional>

#include "cli/error_line.h"
#include "cli/level_picture.h"
#include "cli/level_statistics.h"
#include "cli/png_image.h"
#include "editor/level_file.h"
#include "editor/source_export.h"
#include "services/text_channel.h"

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

LevelSet LoadedLevels(const CommandLine& line, CommandSubject& subject) {
  LevelSet levels;
  LoadLevelFile(levels, *line.level_file, subject);
  // Done with the file: what fails until the output opens concerns no file.
  subject.clear();
  return levels;
}

}  // namespace

void LoadLevelFile(LevelSet& levels, const std::string& host_path, CommandSubject& subject) {
  subject = QuotedName(host_path);
  OpenHostPathChannel(host_path, kChannel, kChannelInput);
  ReadLevels(levels, kChannel);
}

void ExportCommand(const CommandLine& line, CommandSubject& subject) {
  const LevelSet levels = LoadedLevels(line, subject);
  OpenOutput(line.output, subject);
  WriteSource(levels, line.target, line.title, line.message, kChannel);
}

void PictureCommand(const CommandLine& line, CommandSubject& subject) {
  const LevelSet levels = LoadedLevels(line, subject);
  const std::string png = EncodePng(Scaled(LevelPicture(levels, line.level), line.scale));
  OpenOutput(line.output, subject);
  WriteText(kChannel, png);
  CloseChannel(kChannel);
}

bool StatsCommand(const CommandLine& line, CommandSubject& subject) {
  const LevelStatistics statistics = CountLevels(LoadedLevels(line, subject));
  ShowTextCommand(statistics.text, subject);
  return statistics.warns;
}

void ShowTextCommand(std::string_view text, CommandSubject& subject) {
  OpenOutput(std::nullopt, subject);
  WriteText(kChannel, text);
  CloseChannel(kChannel);
}

}  // namespace tabrxed
