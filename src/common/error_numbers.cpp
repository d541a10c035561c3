/*
 * Turns a run-time error number into its message by searching a constant table of pairs. The
 * numbers have gaps, so the number is compared with each row's key and never used as an index. A
 * number without a row still gets a printable text, so callers need no check of their own.
 */
#include "common/error_numbers.h"

#include <array>
#include <utility>

namespace tabrxed {
namespace {

using E = ErrorNumber;

// The size must equal the number of rows. Too small does not compile; too large fills the rest
// with zeroed pairs, and kNone (0) would then match one of those and give an empty message. A new
// error needs its enumerator, a row here and a larger size.
constexpr std::array<std::pair<ErrorNumber, std::string_view>, 44> kMessages{{
    {E::kSyntaxError, "Syntax error"},
    {E::kReturnWithoutGosub, "RETURN without GOSUB"},
    {E::kOutOfData, "Out of DATA"},
    {E::kIllegalFunctionCall, "Illegal function call"},
    {E::kOverflow, "Overflow"},
    {E::kOutOfMemory, "Out of memory"},
    {E::kSubscriptOutOfRange, "Subscript out of range"},
    {E::kDuplicateDefinition, "Duplicate definition"},
    {E::kDivisionByZero, "Division by zero"},
    {E::kTypeMismatch, "Type mismatch"},
    {E::kOutOfStringSpace, "Out of string space"},
    {E::kStringFormulaTooComplex, "String formula too complex"},
    {E::kNoResume, "No RESUME"},
    {E::kResumeWithoutError, "RESUME without error"},
    {E::kDeviceTimeout, "Device timeout"},
    {E::kDeviceFault, "Device fault"},
    {E::kOutOfPaper, "Out of paper"},
    {E::kCaseElseExpected, "CASE ELSE expected"},
    {E::kVariableRequired, "Variable required"},
    {E::kFieldOverflow, "FIELD overflow"},
    {E::kInternalError, "Internal error"},
    {E::kBadFileNameOrNumber, "Bad file name or number"},
    {E::kFileNotFound, "File not found"},
    {E::kBadFileMode, "Bad file mode"},
    {E::kFileAlreadyOpen, "File already open"},
    {E::kFieldStatementActive, "FIELD statement active"},
    {E::kDeviceIoError, "Device I/O error"},
    {E::kFileAlreadyExists, "File already exists"},
    {E::kBadRecordLength, "Bad record length"},
    {E::kDiskFull, "Disk full"},
    {E::kInputPastEnd, "Input past end of file"},
    {E::kBadRecordNumber, "Bad record number"},
    {E::kBadFileName, "Bad file name"},
    {E::kTooManyFiles, "Too many files"},
    {E::kDeviceUnavailable, "Device unavailable"},
    {E::kCommunicationBufferOverflow, "Communication-buffer overflow"},
    {E::kPermissionDenied, "Permission denied"},
    {E::kDiskNotReady, "Disk not ready"},
    {E::kDiskMediaError, "Disk-media error"},
    {E::kAdvancedFeatureUnavailable, "Advanced feature unavailable"},
    {E::kRenameAcrossDisks, "Rename across disks"},
    {E::kAccessError, "Path/File access error"},
    {E::kPathNotFound, "Path not found"},
    {E::kUnprintableError, "Unprintable error"},
}};

}  // namespace

// The view points at a string literal, so it stays valid for the whole run and may be kept without
// a copy.
std::string_view ErrorMessageText(ErrorNumber number) {
  for (const auto& [n, text] : kMessages)
    if (n == number) return text;
  // Reached by kNone and by numbers in the gaps, such as 8 cast to the enum; 255 has its own row
  // with the same words.
  return "Unprintable error";
}

}  // namespace tabrxed
