// Run-time errors in tests: what a call raises, and error numbers written in test tables as the
// reports show them (an ErrorNumber compares equal to its number and prints as it).
#pragma once

#include <optional>
#include <ostream>

#include "common/error_numbers.h"
#include "common/error_stop.h"

namespace tabrxed {

inline bool operator==(ErrorNumber error, int number) { return NumberOf(error) == number; }
inline void PrintTo(ErrorNumber error, std::ostream* out) { *out << NumberOf(error); }

namespace testing {

// The run-time error a call raises, or nothing when it returns.
template <typename Call>
std::optional<RunTimeError> ErrorRaisedBy(Call&& call) {
  try {
    call();
  } catch (const RunTimeError& error) {
    return error;
  }
  return std::nullopt;
}

// The number of the error a call raises, or 0 when it returns.
template <typename Call>
int ErrorOf(Call&& call) {
  std::optional<RunTimeError> error = ErrorRaisedBy(call);
  return error ? NumberOf(error->number) : 0;
}

}  // namespace testing
}  // namespace tabrxed
