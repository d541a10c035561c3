/*
 * Gives each kind of prompt its own history from the editor's state, so that a title is never
 * recalled as a file name.
 */
#include "editor/prompt_answers.h"

#include "editor/editor_state.h"
#include "files/typed_files.h"
#include "screen/answer_recall.h"
#include "screen/console.h"

namespace tabrxed {

std::string InputFileName(EditorState& editor, std::source_location where) {
  const PromptRecall recall{
      .history = &editor.file_names,
      .first = [&editor]() -> std::optional<std::string> {
        const std::optional<CurrentFile>& current = editor.current_file;
        // A current file with its recall flag off stays current but is not offered.
        if (!current || !current->recall) return std::nullopt;
        return TypedLineFor(current->path);
      },
  };
  // The default argument of where is evaluated at the call, so passing it on gives the input the
  // caller's position instead of this one.
  return InputText("File name : ", false, recall, where);
}

std::string InputTitle(EditorState& editor, std::string_view prompt, std::source_location where) {
  return InputText(prompt, false, PromptRecall{.history = &editor.titles, .first = nullptr}, where);
}

std::string InputStartupMessage(EditorState& editor, std::source_location where) {
  return InputText("Startup message (ENTER for none) : ", false,
                   PromptRecall{.history = &editor.messages, .first = nullptr}, where);
}

}  // namespace tabrxed
