// Tests of the editor's parts in a fresh folder, with the numbers of the editor's source files
// handed to the services, no level set stored yet, no current file and no earlier answers, as
// the editor does when it starts.
#pragma once

#include "editor/current_file.h"
#include "editor/prompt_answers.h"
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
    SetCurrentFile(std::nullopt);
    ForgetAnswers();
  }
};

}  // namespace tabrxed::testing
