// Tests of the editor's parts in a fresh folder, with the numbers of the editor's source files
// handed to the services and no level set stored yet, as the editor does when it starts.
#pragma once

#include "editor/report_segments.h"
#include "editor/unsaved_changes.h"
#include "support/folder_test.h"

namespace tabrxed::testing {

class EditorTest : public FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    SetSourceSegments(EditorSourceSegments());
    ForgetStoredLevels();
  }
};

}  // namespace tabrxed::testing
