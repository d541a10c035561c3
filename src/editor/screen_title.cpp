/*
 * Builds the title text from plain values and registers a callback that collects those values from
 * the editor's state. The grid editor's status reaches the title by being stored there, and the
 * unsaved mark is worked out at each call.
 */
#include "editor/screen_title.h"

#include "common/cp437.h"
#include "editor/editor_state.h"
#include "editor/unsaved_changes.h"
#include "screen/console.h"

namespace tabrxed {
std::string BrickName(BrickCode code) {
  switch (code) {
    case kEmpty:
      return "empty";
    case kNormal:
      return "normal";
    case kDoubleHit:
      return "double-hit";
    case kSolid:
      return "solid";
    default:
      // The code is promoted to int, so 7 gives "code 7" and -1 gives "code -1".
      return "code " + std::to_string(code);
  }
}

std::string FileNameShown(std::string_view host_path) {
  while (host_path.size() > 1 && host_path.back() == '/') host_path.remove_suffix(1);
  // With trailing slashes gone, the last one left stands before the name: "a/b//" gives "b". A
  // lone "/" stays whole, since cutting after it would leave nothing.
  const std::size_t slash = host_path.rfind('/');
  if (slash != std::string_view::npos && host_path.size() > 1) host_path.remove_prefix(slash + 1);
  return Utf8ToCp437Shown(host_path);
}

std::string ScreenTitle(const std::optional<std::string>& file_name,
                        const std::optional<GridStatus>& grid, bool unsaved_changes) {
  std::string title(kProgramTitle);
  if (file_name) title += " - " + *file_name;
  // For example " - level 2 - column 3, row 5: solid - brush normal - 40 normal, 0 double-hit, 6
  // solid", with " - mirror" after the brush in mirror mode.
  if (grid) {
    title += " - level " + std::to_string(grid->level);
    title += " - column " + std::to_string(grid->cursor.column) + ", row " +
             std::to_string(grid->cursor.row) + ": " + BrickName(grid->under_cursor);
    title += " - brush " + BrickName(grid->brush);
    if (grid->mirror) title += " - mirror";
    title += " - " + std::to_string(grid->bricks[0]) + " normal, " +
             std::to_string(grid->bricks[1]) + " double-hit, " + std::to_string(grid->bricks[2]) +
             " solid";
  }
  if (unsaved_changes) title += " *";
  return title;
}

void ShowScreenTitle(const EditorState& editor, const LevelSet& levels) {
  SetScreenTitle([&editor, &levels] {
    std::optional<std::string> file_name;
    if (editor.current_file) file_name = FileNameShown(editor.current_file->path);
    // Unsaved changes alone leave the flag false: only a file name or a grid status sets it.
    return TitleText{ScreenTitle(file_name, editor.grid_status, HasUnsavedChanges(editor, levels)),
                     file_name.has_value() || editor.grid_status.has_value()};
  });
}

void SetGridStatus(EditorState& editor, const std::optional<GridStatus>& grid) {
  editor.grid_status = grid;
  SetTitleIsStatus(grid.has_value());
}

}  // namespace tabrxed
