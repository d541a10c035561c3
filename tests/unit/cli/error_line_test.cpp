#include "cli/error_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tabrxed {
namespace {

TEST(ErrorLine, NamesTheSubjectOrNone) {
  EXPECT_EQ(ErrorLine("missing.dat", "File not found"), "tabrxed: missing.dat: File not found\n");
  EXPECT_EQ(ErrorLine(kStandardOutputName, "Device I/O error"),
            "tabrxed: standard output: Device I/O error\n");
  EXPECT_EQ(ErrorLine("", "Out of memory"), "tabrxed: Out of memory\n");
}

// What a shell would take as the name again, and never a line end in the line.
TEST(QuotedName, QuotesWhereAShellWould) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"levels.dat", "levels.dat"},
      {"/home/me/Level-Sets/a_1.dat", "/home/me/Level-Sets/a_1.dat"},
      {"x=1,y:2@host+%", "x=1,y:2@host+%"},
      {"caf\xc3\xa9.dat", "caf\xc3\xa9.dat"},  // UTF-8 shown as it is
      {"a~b#c", "a~b#c"},
      {"~/a.dat", "'~/a.dat'"},
      {"#a", "'#a'"},
      {"", "''"},
      {"my levels.dat", "'my levels.dat'"},
      {"a*b", "'a*b'"},
      {"$HOME", "'$HOME'"},
      {"it's", "'it'\\''s'"},
      {"'", "\\'"},
      {"a\nb", "'a'$'\\n''b'"},
      {"\tx", "$'\\t''x'"},
      {"x\x1b", "'x'$'\\033'"},
      {"\x7f", "$'\\177'"},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(QuotedName(name), shown) << name;
}

}  // namespace
}  // namespace tabrxed
