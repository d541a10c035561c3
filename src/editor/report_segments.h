// The numbers that a run-time error's report gives the editor's source files (the SSSS of
// "SSSS:OOOO"); the editor hands them to the services when it starts.
#pragma once

#include <span>

#include "common/error_stop.h"

namespace tabrxed {

std::span<const SourceSegment> EditorSourceSegments();

}  // namespace tabrxed
