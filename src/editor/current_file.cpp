/*
 * Holds the one current file for the whole process, empty until SetCurrentFile() gives it a value.
 */
#include "editor/current_file.h"

#include <utility>

namespace tabrxed {
namespace {
std::optional<CurrentFile> current_file;
}  // namespace

void SetCurrentFile(std::optional<CurrentFile> file) { current_file = std::move(file); }

const std::optional<CurrentFile>& GetCurrentFile() { return current_file; }

}  // namespace tabrxed
