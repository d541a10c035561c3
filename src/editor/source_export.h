// The calculator sources: the level set written as Z80 assembly for one of three shells.
#pragma once

#include <string>
#include <string_view>

#include "editor/editor_state.h"
#include "editor/level_set.h"

namespace tabrxed {

enum class ShellTarget { kUsgard, kRigel, kTi86 };

// Menu choices 6 to 8: asks for the file name, the title and the start-up message, and writes
// the source.
void Export(const LevelSet& levels, ShellTarget target, EditorState& editor);

// The same source for a title and message given beforehand, to a channel already open for
// output, which it closes.
void WriteSource(const LevelSet& levels, ShellTarget target, std::string_view title,
                 std::string_view message, int channel);

// What in a title the target's source cannot carry as written: a byte that would end the
// title's text or line early. Empty when there is none. (The menu writes a typed title as
// typed, whatever it holds.)
std::string TitleProblem(ShellTarget target, std::string_view title);

}  // namespace tabrxed
