/*
 * Checks run-time errors from three sides: the message for a number, the report line built from an
 * error, and the error that RaiseError throws. The report and the thrown error both rest on the
 * source location kept in the error, so those two tests compare against a location taken from this
 * source itself, not a fixed number.
 */
#include "common/error_stop.h"

#include <gtest/gtest.h>

#include <source_location>
#include <string>

#include "support/run_time_errors.h"

namespace tabrxed {
namespace {

TEST(ErrorStopTest, MessagesByNumber) {
  struct Case {
    int number;
    const char* message;
  };
  const Case cases[] = {
      {5, "Illegal function call"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {13, "Type mismatch"},
      {24, "Device timeout"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {57, "Device I/O error"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {64, "Bad file name"},
      {69, "Communication-buffer overflow"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      {255, "Unprintable error"},
      // Numbers without a row of their own.
      {1, "Unprintable error"},
      {8, "Unprintable error"},
      {60, "Unprintable error"},
      {77, "Unprintable error"},
      {254, "Unprintable error"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorMessage(static_cast<ErrorNumber>(c.number)), c.message) << c.number;
}

TEST(ErrorStopTest, ReportNamesTheModuleAndTheCallSite) {
  RunTimeError error{ErrorNumber::kFileNotFound, std::source_location::current()};
  std::string report = ReportLine(error);
  // This file is no editor source: its segment is 0000.
  char expected[80];
  std::snprintf(expected, sizeof expected, "File not found in module TABRXED  at address 0000:%04X",
                static_cast<unsigned>(error.where.line()));
  EXPECT_EQ(report, expected);
}

TEST(ErrorStopTest, RaiseErrorThrowsWithTheCallersLocation) {
  int line = 0;
  const std::optional<RunTimeError> error = testing::ErrorRaisedBy([&] {
    // RaiseError must stay on the line directly after this one, or the expected line is wrong.
    line = __LINE__ + 1;
    RaiseError(ErrorNumber::kBadFileName);
  });
  ASSERT_TRUE(error) << "RaiseError returned";
  EXPECT_EQ(error->number, 64);
  EXPECT_EQ(static_cast<int>(error->where.line()), line);
}

}  // namespace
}  // namespace tabrxed
