// The texts the command line shows by itself: the help, the version and a usage error. Lines
// end with LF, as a host's texts do.
#pragma once

#include <string>
#include <string_view>

namespace tabrxed {

std::string HelpText();
std::string VersionText();
// What is wrong, the command forms and where to read more.
std::string UsageErrorText(std::string_view problem);

}  // namespace tabrxed
