#include "editor/level_file.h"

#include <array>
#include <optional>
#include <string>

#include "editor/editor_state.h"
#include "editor/prompt_answers.h"
#include "editor/unsaved_changes.h"
#include "files/text_channel.h"

namespace tabrxed {
namespace {

constexpr int kChannel = 1;

// Calls line(code) for every cell's line of the file, in order.
template <typename Line>
void ForEachLine(const LevelSet& levels, Line line) {
  ForEachCellInFileOrder(
      [&](int level, int column, int row) { line(levels.GetCell(level, column, row)); });
}

}  // namespace

void SaveLevels(const LevelSet& levels, EditorState& editor) {
  const std::string file_name = InputFileName(editor);
  OpenChannel(file_name, kChannel, kChannelOutput);
  // A device keeps nothing that could be loaded again, and is no current file.
  const std::optional<std::string> level_file = ChannelHostPath(kChannel);
  ForEachLine(levels, [](BrickCode code) { WriteIntegerLine(kChannel, code); });
  CloseChannel(kChannel);
  if (level_file) RememberSavedLevels(editor, levels, *level_file);
}

std::string LevelFileBytes(const LevelSet& levels) {
  std::string bytes;
  ForEachLine(levels, [&](BrickCode code) {
    bytes += IntegerItem(code);
    bytes += kFileLineEnd;
  });
  return bytes;
}

void LoadLevels(LevelSet& levels, EditorState& editor) {
  const std::string file_name = InputFileName(editor);
  OpenChannel(file_name, kChannel, kChannelInput);
  if (auto file = ReadLevels(levels, kChannel, editor)) editor.current_file = CurrentFile{*file};
}

std::optional<std::string> ReadLevels(LevelSet& levels, int channel, EditorState& editor) {
  const std::optional<std::string> level_file = ChannelHostPath(channel);
  // Every number is read before any cell changes: a short or bad file leaves the levels alone.
  // Whatever follows the last number is never read.
  std::array<BrickCode, kCellCount> codes;
  for (BrickCode& code : codes) code = ReadInteger(channel);
  CloseChannel(channel);
  auto next = codes.begin();
  ForEachCellInFileOrder(
      [&](int level, int column, int row) { levels.SetCell(level, column, row, *next++); });
  if (level_file) RememberStoredLevels(editor, levels);
  return level_file;
}

}  // namespace tabrxed
