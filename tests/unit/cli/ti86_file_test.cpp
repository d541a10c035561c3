#include "cli/ti86_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/folder_test.h"

namespace tabrxed {
namespace {

using testing::Entries;
using testing::ErrorRaisedBy;
using testing::FolderTest;

std::string Word(unsigned value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}

// One variable's entry as the TI-86 file format lays it out: the entry header's length, the data
// length, the type, the name's length and the name filled with blanks to 8, the data length
// again and the data.
std::string Entry(const Ti86Variable& variable) {
  std::string name = variable.name;
  name.resize(8, ' ');
  return Word(0x0C) + Word(variable.data.size()) + static_cast<char>(variable.type) +
         static_cast<char>(variable.name.size()) + name + Word(variable.data.size()) +
         variable.data;
}

// A whole file of entries: the signature, the comment, the entries' length, the entries and
// the sum of their bytes.
std::string File(const std::string& entries) {
  std::string comment = "Tabrixel levels, written by tabrxed";
  comment.resize(42, '\0');
  unsigned sum = 0;
  for (char c : entries) sum += static_cast<unsigned char>(c);
  return std::string("**TI86**\x1A\x0A\x00", 11) + comment + Word(entries.size()) + entries +
         Word(sum & 0xFFFF);
}

// The temporary files go to this folder, and must all be gone again.
class Ti86FileTest : public FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    ::setenv("TMPDIR", ".", 1);
  }
  void TearDown() override {
    EXPECT_TRUE(Entries().empty()) << Entries().front();
    ::unsetenv("TMPDIR");
    FolderTest::TearDown();
  }
};

const Ti86Variable kProgram{"LEVELS", 0x12, std::string("\x04\x00\x8E\x28\x00\xC9", 6)};

TEST_F(Ti86FileTest, WritesTheFileOfTheFormat) {
  EXPECT_EQ(Ti86FileBytes(kProgram), File(Entry(kProgram)));
  const Ti86Variable longest{"Tabrixel", 0x12, std::string(3000, '\xAB')};
  EXPECT_EQ(Ti86FileBytes(longest), File(Entry(longest)));
}

TEST_F(Ti86FileTest, ReadsBackWhatItWrites) {
  for (const Ti86Variable& variable :
       {kProgram, Ti86Variable{"a1", 0x12, std::string(1000, '\0')}}) {
    const Ti86Variable read = ReadTi86File(Ti86FileBytes(variable));
    EXPECT_EQ(read.name, variable.name);
    EXPECT_EQ(read.type, variable.type);
    EXPECT_EQ(read.data, variable.data);
  }
}

TEST_F(Ti86FileTest, RefusesWhatItCannotTrust) {
  const std::string good = File(Entry(kProgram));
  ASSERT_EQ(good.size(), 79u);
  std::string bad_sum = good;
  bad_sum.back() ^= 1;
  std::string changed_data = good;
  changed_data[good.size() - 3] ^= 0x40;
  struct Case {
    const char* name;
    std::string bytes;
    const char* detail;
  };
  std::vector<Case> cases = {
      {"a checksum one off", bad_sum, "its checksum does not match its data"},
      {"a byte of the data changed", changed_data, "its checksum does not match its data"},
      {"two variables", File(Entry(kProgram) + Entry({"OTHER", 0x12, "\x01\x00\xC9"})),
       "it holds 2 variables, not one"},
      {"no variable", File(""), "it holds 0 variables, not one"},
  };
  for (std::size_t size : {8u, 11u, 55u, 57u, 60u, 70u, 75u, 78u})
    cases.push_back({"cut short", good.substr(0, size), "the file is cut short or damaged"});
  for (const Case& c : cases) {
    const std::optional<RunTimeError> error = ErrorRaisedBy([&] { (void)ReadTi86File(c.bytes); });
    ASSERT_TRUE(error) << c.name << " of " << c.bytes.size() << " bytes";
    EXPECT_EQ(error->number, 62) << c.name;
    EXPECT_EQ(error->detail,
              std::string("a TI-86 program file that tabrxed wrote was expected: ") + c.detail)
        << c.name << " of " << c.bytes.size() << " bytes";
  }
}

TEST(Ti86FileSignatureTest, TellsAFileByItsStart) {
  EXPECT_TRUE(IsTi86File("**TI86**\x1A"));
  EXPECT_FALSE(IsTi86File("**TI85**\x1A"));
  EXPECT_FALSE(IsTi86File("**TI8"));
  EXPECT_FALSE(IsTi86File(" 0 \r\n"));
}

}  // namespace
}  // namespace tabrxed
