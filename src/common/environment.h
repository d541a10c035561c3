// What the program asks of its environment variables.
#pragma once

namespace tabrxed {

// Whether the variable is set to something (set and empty counts as not set).
bool EnvironmentSet(const char* name);

}  // namespace tabrxed
