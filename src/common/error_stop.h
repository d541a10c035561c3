// Numbered run-time errors and the ways the program ends. A failing service raises a
// RunTimeError; every end travels as an exception to RunProgram (program_end.h), which runs the
// closing sequence once.
#pragma once

#include <functional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

#include "common/error_numbers.h"

namespace tabrxed {

struct RunTimeError {
  ErrorNumber number;  // 1 to 255
  std::source_location where;
  // What a command's error line adds to the message: what the program expected where the
  // message alone would not tell (a file of none of the kinds it reads). Empty for none; the
  // report of an error stop never shows it.
  std::string detail{};
};

// How the program ends, when it is not a run-time error.
struct ProgramEnd {
  enum class Reason {
    kConfirmed,  // the user confirmed leaving
    kBreak,      // Ctrl+C or Ctrl+Break; "*Break*" has been written
    kClosed,     // the user closed the window: end at once
    kLost,       // the window or the terminal has gone: end at once
    kSignal,     // an end signal (SIGINT, SIGTERM, SIGHUP) deferred by the signal guard
  };
  Reason reason;
  int signal_number = 0;  // kSignal
};

[[noreturn]] void RaiseError(ErrorNumber number,
                             std::source_location where = std::source_location::current());
[[noreturn]] void RaiseError(ErrorNumber number, std::string detail,
                             std::source_location where = std::source_location::current());

// The confirmed end of the program.
[[noreturn]] void EndProgram();

// Adds a closing action that every end of the program runs first (the text channel closes its
// channels this way).
void AtProgramEnd(std::function<void()> action);
void RunClosingActions();

// The message of an error number; a number without one reads "Unprintable error".
std::string ErrorMessage(ErrorNumber number);
// The message of the error, with its detail after it in parentheses when it has one.
std::string ErrorMessage(const RunTimeError& error);

// A fixed number for a source file of the program, the SSSS of a report's location.
struct SourceSegment {
  std::string_view file;  // the file's name, without its folders
  unsigned segment;
};

// The numbers of the source files, which the editor owns and hands down (kept, not copied); a
// file without one, and every file before the table is given, has 0000.
void SetSourceSegments(std::span<const SourceSegment> segments);

// "SSSS:OOOO": the number of the source file of the call site, and its line.
std::string FormatLocation(const std::source_location& where);
std::string FormatLocation(std::string_view file_name, unsigned line);

// "<message> in module TABRXED  at address SSSS:OOOO"
std::string ReportLine(const RunTimeError& error);

}  // namespace tabrxed
