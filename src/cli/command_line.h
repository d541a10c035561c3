// The command line: what the program's arguments ask for, or why they are refused. Options
// follow the GNU conventions: "--name=value" or "--name value", a long name may be shortened
// to any prefix that names one option, "-o OUT" or "-oOUT", a later option wins over the same
// option given before, operands and options mix, and "--" ends the options. getopt_long reads
// them, and its state is the C library's own: one parse at a time.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editor/source_export.h"
#include "host/host.h"

namespace tabrxed {

enum class Command {
  kMenu,           // the menu, with the level file loaded first when one is given
  kExport,         // --export: a source file, no screen
  kPicture,        // --picture: a PNG picture, no screen
  kStats,          // --stats: the bricks of each level, no screen
  kRecover,        // --recover: the menu, with the newest recovery file loaded first
  kListRecovered,  // --list-recovered: the recovery files, newest first, no screen
  kHelp,           // --help
  kVersion,        // --version
  kUsageError,     // anything else
};

// The exit status of a usage error; no run-time error has this number.
inline constexpr int kUsageErrorStatus = 2;
// The exit status of --stats when it warns of a level; no run-time error has this number.
inline constexpr int kStatsWarningStatus = 1;

// A title or message is at most as long as a line typed at the menu.
inline constexpr std::size_t kMaxTextBytes = 255;
inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 16;
inline constexpr int kDefaultScale = 2;

struct CommandLine {
  Command command = Command::kMenu;
  std::optional<std::string> level_file;  // the operand FILE, a host path as given

  // Where an export (-o) or a picture (--picture) goes: a host path; nothing for standard
  // output ("-", or an export without -o).
  std::optional<std::string> output;

  // --export
  ShellTarget target = ShellTarget::kUsgard;
  std::string title;
  std::string message;  // empty: no start-up message
  // A TI-86 program file (.86p) instead of the source, with the program's name.
  bool program_file = false;
  std::string program_name;

  // --picture
  std::optional<int> level;  // 1 to 3; nothing for all three side by side
  int scale = kDefaultScale;

  // --symbols and --pixels: how a terminal draws the grid editor.
  PictureChoice picture_choice;

  std::string problem;  // for a usage error: what is wrong, as a short sentence
};

// arguments: the program's arguments after its name, as bytes.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

}  // namespace tabrxed
