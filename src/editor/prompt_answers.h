// The editor's prompts that recall earlier answers with Up and Down, one history for each kind
// for the run: file names (the current file first, when it is to be recalled), the titles of
// the three shells, and start-up messages, kept in the editor's state.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace tabrxed {

struct EditorState;

// Each shows its prompt and returns the answer; an error of the prompt (the end of a script's
// input) is the caller's.
// "File name : ".
std::string InputFileName(EditorState& editor,
                          std::source_location where = std::source_location::current());
// A title prompt (each shell's own text).
std::string InputTitle(EditorState& editor, std::string_view prompt,
                       std::source_location where = std::source_location::current());
// "Startup message (ENTER for none) : ".
std::string InputStartupMessage(EditorState& editor,
                                std::source_location where = std::source_location::current());

}  // namespace tabrxed
