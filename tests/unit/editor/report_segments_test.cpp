/*
 * Installs the editor's segment table and checks that a source path and an offset print as
 * segment:offset in four-digit hexadecimal, with segment 0000 for a path outside the table.
 */
#include "editor/report_segments.h"

#include <gtest/gtest.h>

namespace tabrxed {
namespace {

TEST(ReportSegmentsTest, EachEditorFileHasItsOwnSegment) {
  SetSourceSegments(EditorSourceSegments());
  EXPECT_EQ(FormatLocation("/src/tabrxed/src/editor/main_menu.cpp", 0x2A), "1010:002A");
  EXPECT_EQ(FormatLocation("src/editor/level_file.cpp", 7), "1020:0007");
  EXPECT_EQ(FormatLocation("src/editor/source_export.cpp", 0x1234), "1040:1234");
  // 300 is 0x12C, padded to 012C.
  EXPECT_EQ(FormatLocation("src/editor/grid_editor.cpp", 300), "1030:012C");
  EXPECT_EQ(FormatLocation("elsewhere.cpp", 0xBEEF), "0000:BEEF");
}

}  // namespace
}  // namespace tabrxed
