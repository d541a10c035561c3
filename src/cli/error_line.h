// The one line that tells a run-time error of a command run from the command line, in the
// form of GNU tools: "tabrxed: NAME: message" with NAME the file the error concerns, or
// "tabrxed: message" where it concerns none. A name is quoted where a shell would need quotes,
// so that the line stays one line and shows where a name begins and ends.
#pragma once

#include <string>
#include <string_view>

namespace tabrxed {

// How the line names standard output, which is no file of a name.
inline constexpr std::string_view kStandardOutputName = "standard output";

// A host path as the line shows it: as it is when it holds only bytes that a shell takes
// literally; otherwise in single quotes, with a single quote as '\'' and each control byte
// outside the quotes as $'\n' or $'\ooo'. The empty name is ''.
std::string QuotedName(std::string_view path);

// subject: the name as the line shows it (QuotedName, kStandardOutputName), or empty.
// The line ends with LF.
std::string ErrorLine(std::string_view subject, std::string_view message);

}  // namespace tabrxed
