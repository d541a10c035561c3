#include "editor/level_file.h"

#include <array>
#include <string>
#include <string_view>

#include "services/console.h"
#include "services/text_channel.h"

namespace tabrxed {
namespace {

constexpr int kChannel = 1;
constexpr std::string_view kFileNamePrompt = "File name : ";

}  // namespace

void SaveLevels(const LevelSet& levels) {
  const std::string file_name = InputText(kFileNamePrompt, false);
  OpenChannel(file_name, kChannel, kChannelOutput);
  ForEachCellInFileOrder([&](int level, int column, int row) {
    WriteIntegerLine(kChannel, levels.GetCell(level, column, row));
  });
  CloseChannel(kChannel);
}

void LoadLevels(LevelSet& levels) {
  const std::string file_name = InputText(kFileNamePrompt, false);
  OpenChannel(file_name, kChannel, kChannelInput);
  ReadLevels(levels, kChannel);
}

void ReadLevels(LevelSet& levels, int channel) {
  // Every number is read before any cell changes: a short or bad file leaves the levels alone.
  // Whatever follows the last number is never read.
  std::array<BrickCode, kCellCount> codes;
  for (BrickCode& code : codes) code = ReadInteger(channel);
  CloseChannel(channel);
  auto next = codes.begin();
  ForEachCellInFileOrder(
      [&](int level, int column, int row) { levels.SetCell(level, column, row, *next++); });
}

}  // namespace tabrxed
