#include "editor/main_menu.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/error_stop.h"
#include "editor/edit_history.h"
#include "editor/grid_editor.h"
#include "editor/level_file.h"
#include "editor/report_segments.h"
#include "editor/screen_title.h"
#include "editor/source_export.h"
#include "editor/unsaved_changes.h"
#include "program/program_end.h"
#include "program/unsaved_work.h"
#include "screen/console.h"

namespace tabrxed {
namespace {

constexpr std::array<std::string_view, 11> kMenuLines{
    kProgramTitle,
    "0 - Clear Levels",
    "1 - Edit first level",
    "2 - Edit second level",
    "3 - Edit third level",
    "4 - Load levels from disk",
    "5 - Save levels to disk",
    "6 - Save Usgard level source file",
    "7 - Save Rigel level source file",
    "8 - Save TI-86 level source file",
    "9 - Exit this brilliant editor",
};

bool ExitConfirmation() {
  PrintLine("Do you really want to leave this excellent program?");
  std::string answer = InputText("", true);
  return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

// Levels with unsaved changes (unsaved tells) that choice 0 or a load is about to replace with
// next are kept in a recovery file first; levels that next holds as well lose nothing.
void KeepBeforeReplacing(const LevelSet& levels, bool unsaved, const LevelSet& next) {
  if (unsaved && !(levels == next)) KeepReplacedWork(LevelFileBytes(levels));
}

// Choice 4: the level file is read in full before the levels it replaces are kept and replaced.
void LoadOver(LevelSet& levels, EditorState& editor) {
  const bool unsaved = HasUnsavedChanges(editor, levels);  // before the load stores the new levels
  LevelSet loaded = levels;
  LoadLevels(loaded, editor);
  KeepBeforeReplacing(levels, unsaved, loaded);
  levels = loaded;
}

// A failed choice must not cost the work done before it: the level set as it was when the
// choice began comes back, and the grid editor's histories with it.
void RunChoice(LevelSet& levels, EditMemory& memory, EditorState& editor, int choice) {
  const LevelSet before = levels;
  const EditMemory memory_before = memory;
  RunMenuChoice(
      [&] {
        switch (choice) {
          case 1:
          case 2:
          case 3:
            GridEditor(levels, choice, memory, editor);
            break;
          case 4:
            LoadOver(levels, editor);
            // The loaded levels have no changes to undo.
            memory.ForgetHistories();
            break;
          case 5:
            SaveLevels(levels, editor);
            break;
          case 6:
            Export(levels, ShellTarget::kUsgard, editor);
            break;
          case 7:
            Export(levels, ShellTarget::kRigel, editor);
            break;
          case 8:
            Export(levels, ShellTarget::kTi86, editor);
            break;
        }
      },
      [&] {
        levels = before;
        memory = memory_before;
      });
}

}  // namespace

void MainMenu(LevelSet& levels, EditorState& editor) {
  EditMemory memory;  // the grid editor's, for the whole run
  // The editor's own texts for the services: the window's title, the numbers of its files.
  ShowScreenTitle(editor, levels);
  SetSourceSegments(EditorSourceSegments());
  WatchUnsavedChanges(editor, levels);
  for (;;) {
    SetScreenMode(ScreenMode::kText);
    SetTextWidth(80);
    ClearScreen();
    for (std::string_view line : kMenuLines) PrintLine(line);
    // A blank line is no choice: one stray Enter must not clear three levels.
    std::optional<std::int16_t> choice = InputIntegerOrBlank("", true);
    if (!choice) continue;
    if (*choice == 0) {
      KeepBeforeReplacing(levels, HasUnsavedChanges(editor, levels), LevelSet());
      levels.ClearAll();
      memory.ForgetHistories();
    } else if (*choice >= 1 && *choice <= 8) {
      RunChoice(levels, memory, editor, *choice);
    } else if (*choice == 9) {
      if (ExitConfirmation()) return;
    }
  }
}

}  // namespace tabrxed
