// What the editor keeps for the whole run besides the levels themselves: the level set as last
// loaded from or saved to a level file (what unsaved changes are measured against), the current
// file, the grid editor's status that the title shows, and the earlier answers that its prompts
// recall. The program's start makes one and hands it to the command that opens a file and then
// to the menu, which hands it on to what it runs; a test makes its own.
#pragma once

#include <optional>

#include "editor/current_file.h"
#include "editor/level_set.h"
#include "editor/screen_title.h"
#include "screen/answer_recall.h"

namespace tabrxed {

struct EditorState {
  LevelSet stored;  // the all-empty set before any file
  std::optional<CurrentFile> current_file;
  std::optional<GridStatus> grid_status;  // while the grid editor shows
  // The prompts' earlier answers, one history for each kind.
  AnswerHistory file_names;
  AnswerHistory titles;
  AnswerHistory messages;
};

}  // namespace tabrxed
