#include "cli/batch_commands.h"

#include <optional>

#include "cli/level_picture.h"
#include "cli/png_image.h"
#include "editor/level_file.h"
#include "editor/source_export.h"
#include "services/text_channel.h"

namespace tabrxed {
namespace {

constexpr int kChannel = 1;

// Opens the output on the channel: a file replaced as the menu's saves replace one, or
// standard output, which is the CONS: device.
void OpenOutput(const std::optional<std::string>& host_path) {
  if (host_path) {
    OpenHostPathChannel(*host_path, kChannel, kChannelOutput);
  } else {
    OpenChannel("CONS:", kChannel, kChannelOutput);
  }
}

LevelSet LoadedLevels(const CommandLine& line) {
  LevelSet levels;
  LoadLevelFile(levels, *line.level_file);
  return levels;
}

}  // namespace

void LoadLevelFile(LevelSet& levels, const std::string& host_path) {
  OpenHostPathChannel(host_path, kChannel, kChannelInput);
  ReadLevels(levels, kChannel);
}

void ExportCommand(const CommandLine& line) {
  const LevelSet levels = LoadedLevels(line);
  OpenOutput(line.output);
  WriteSource(levels, line.target, line.title, line.message, kChannel);
}

void PictureCommand(const CommandLine& line) {
  const LevelSet levels = LoadedLevels(line);
  const std::string png = EncodePng(Scaled(LevelPicture(levels, line.level), line.scale));
  OpenOutput(line.output);
  WriteText(kChannel, png);
  CloseChannel(kChannel);
}

}  // namespace tabrxed
