// Tests of the editor's parts in a fresh folder, with the numbers of the editor's source files
// handed to the services and an editor's state of their own: no level set stored yet, no
// current file and no earlier answers, as the editor has when it starts.
#pragma once

#include "editor/editor_state.h"
#include "editor/report_segments.h"
#include "support/folder_test.h"

namespace tabrxed::testing {

class EditorTest : public FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    SetSourceSegments(EditorSourceSegments());
  }
  EditorState editor;
};

}  // namespace tabrxed::testing
