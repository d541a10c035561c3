#include "editor/level_file.h"

#include <array>
#include <string>
#include <string_view>

#include "editor/unsaved_changes.h"
#include "services/console.h"
#include "services/text_channel.h"

namespace tabrxed {
namespace {

constexpr int kChannel = 1;
constexpr std::string_view kFileNamePrompt = "File name : ";

// Calls line(code) for every cell's line of the file, in order.
template <typename Line>
void ForEachLine(const LevelSet& levels, Line line) {
  ForEachCellInFileOrder(
      [&](int level, int column, int row) { line(levels.GetCell(level, column, row)); });
}

}  // namespace

void SaveLevels(const LevelSet& levels) {
  const std::string file_name = InputText(kFileNamePrompt, false);
  OpenChannel(file_name, kChannel, kChannelOutput);
  // A device keeps nothing that could be loaded again.
  const bool to_level_file = ChannelOnDisk(kChannel);
  ForEachLine(levels, [](BrickCode code) { WriteIntegerLine(kChannel, code); });
  CloseChannel(kChannel);
  if (to_level_file) RememberStoredLevels(levels);
}

std::string LevelFileBytes(const LevelSet& levels) {
  std::string bytes;
  ForEachLine(levels, [&](BrickCode code) {
    bytes += IntegerItem(code);
    bytes += kFileLineEnd;
  });
  return bytes;
}

void LoadLevels(LevelSet& levels) {
  const std::string file_name = InputText(kFileNamePrompt, false);
  OpenChannel(file_name, kChannel, kChannelInput);
  ReadLevels(levels, kChannel);
}

void ReadLevels(LevelSet& levels, int channel) {
  const bool from_level_file = ChannelOnDisk(channel);
  // Every number is read before any cell changes: a short or bad file leaves the levels alone.
  // Whatever follows the last number is never read.
  std::array<BrickCode, kCellCount> codes;
  for (BrickCode& code : codes) code = ReadInteger(channel);
  CloseChannel(channel);
  auto next = codes.begin();
  ForEachCellInFileOrder(
      [&](int level, int column, int row) { levels.SetCell(level, column, row, *next++); });
  if (from_level_file) RememberStoredLevels(levels);
}

}  // namespace tabrxed
