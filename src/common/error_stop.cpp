/*
 * Throws the program's errors and its confirmed end as exceptions, keeps the list of closing
 * actions, and words the messages and locations of reports. The action list and the segment table
 * are shared by the whole program and have no lock.
 */
#include "common/error_stop.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace tabrxed {
namespace {

// Created on first use, so an action can be added even while other files' statics are still being
// initialised.
std::vector<std::function<void()>>& ClosingActions() {
  static std::vector<std::function<void()>> actions;
  return actions;
}

std::span<const SourceSegment> source_segments;

unsigned SegmentOf(std::string_view file) {
  // Cuts the path after its last slash or backslash, since the table holds bare names:
  // "src/cli/a.cpp" is looked up as "a.cpp".
  std::size_t slash = file.find_last_of("/\\");
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  for (const SourceSegment& entry : source_segments)
    if (entry.file == file) return entry.segment;
  return 0;
}

}  // namespace

void RaiseError(ErrorNumber number, std::source_location where) {
  throw RunTimeError{number, where};
}

void RaiseError(ErrorNumber number, std::string detail, std::source_location where) {
  throw RunTimeError{number, where, std::move(detail)};
}

void SetSourceSegments(std::span<const SourceSegment> segments) { source_segments = segments; }

void EndProgram() { throw ProgramEnd{ProgramEnd::Reason::kConfirmed}; }

void AtProgramEnd(std::function<void()> action) { ClosingActions().push_back(std::move(action)); }

void RunClosingActions() {
  // Runs in the order of adding. An action must not add another, as growing the vector would
  // invalidate this loop.
  for (auto& action : ClosingActions()) action();
}

std::string ErrorMessage(ErrorNumber number) { return std::string(ErrorMessageText(number)); }

std::string ErrorMessage(const RunTimeError& error) {
  std::string message = ErrorMessage(error.number);
  if (!error.detail.empty()) message += " (" + error.detail + ")";
  return message;
}

std::string FormatLocation(const std::source_location& where) {
  return FormatLocation(where.file_name(), static_cast<unsigned>(where.line()));
}

std::string FormatLocation(std::string_view file_name, unsigned line) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", SegmentOf(file_name) & 0xFFFF, line & 0xFFFF);
  return text;
}

std::string ReportLine(const RunTimeError& error) {
  // The program name field is "TABRXED" filled to eight bytes.
  return ErrorMessage(error.number) + " in module TABRXED  at address " +
         FormatLocation(error.where);
}

}  // namespace tabrxed
