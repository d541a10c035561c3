/*
 * Builds the command line's fixed texts as strings and leaves the printing to the caller. The
 * synopsis is shared by the help and the usage error, so a changed command form shows in both. The
 * grid editor's keys are taken from its own table, while the option descriptions are typed by hand
 * and have to be kept in step with the synopsis.
 */
#include "cli/usage_texts.h"

#include "common/version.h"
#include "editor/grid_keys.h"

namespace tabrxed {
namespace {

// Ends with a line feed, which both users rely on: the help adds its blank line and the usage
// error its last line straight after it.
constexpr std::string_view kSynopsis =
    "Usage: tabrxed [FILE]\n"
    "       tabrxed --export TARGET --title TEXT [--message TEXT] [-o OUT] FILE\n"
    "       tabrxed --export ti86 --title TEXT [--message TEXT] -o LEVELS.86p FILE\n"
    "       tabrxed --picture OUT.png [--level N] [--scale K] FILE\n"
    "       tabrxed --stats FILE\n"
    "       tabrxed --recover | --list-recovered\n"
    "       tabrxed --help | --version\n";

}  // namespace

std::string HelpText() {
  std::string text(kSynopsis);
  // Descriptions start at column 23, after two spaces, the option and its padding; continuation
  // lines are indented by 22 spaces to match. The error numbers near the end are plain text and
  // must agree with ErrorNumber.
  text +=
      "\n"
      "The level editor of Tabrixel, a brick-breaking game for TI-85 and TI-86 calculators.\n"
      "Without options it shows its menu: in a window, full screen in a terminal, or, with\n"
      "standard input or output redirected, to a script. With FILE, that level file is loaded\n"
      "before the first menu. FILE may also be a source that an export wrote or a TI-86\n"
      "program file of tabrxed's: its levels are read back.\n"
      "\n"
      "  --export TARGET     write the source that menu choice 6, 7 or 8 writes, for TARGET\n"
      "                      usgard, rigel or ti86, without any screen\n"
      "  --title TEXT        the title for the shell's menu (needed with --export)\n"
      "  --message TEXT      the start-up message (none without it)\n"
      "  -o, --output OUT    where the source goes; - or no -o is standard output\n"
      "  --format FORMAT     source, or 86p for a TI-86 program file that a link program\n"
      "                      sends as it is (the default when OUT ends in .86p); ti86 only\n"
      "  --name NAME         the program's name on the calculator, 1 to 8 letters and\n"
      "                      digits, a letter first (made of OUT's name without it)\n"
      "  --picture OUT.png   write a PNG picture of the levels as the grid editor draws them\n"
      "                      (- is standard output)\n"
      "  --level N           only level N, 1 to 3 (without it all three, side by side)\n"
      "  --scale K           each pixel as K by K pixels, 1 to 16 (default 2)\n"
      "  --stats             show the bricks of each level and the hits to clear it; the\n"
      "                      exit status is 1 when a level has no brick a ball can break or\n"
      "                      a cell holds a code outside 0 to 3\n"
      "  --recover           open the newest recovery file, as FILE is opened\n"
      "  --list-recovered    list the recovery files, newest first: the time each was\n"
      "                      written, the bricks of levels 1, 2 and 3, and its path\n"
      "  --help              show this help\n"
      "  --version           show the version\n"
      "\n"
      "FILE, OUT and OUT.png are paths as the shell gives them. A title or message holds at\n"
      "most 255 bytes, and a title no byte that would end it early in the source.\n"
      "\n"
      "At the keyboard, unsaved changes are kept in a recovery file in\n"
      "$XDG_STATE_HOME/tabrxed (~/.local/state/tabrxed) before choice 0, a load or a\n"
      "confirmed exit throws them away, and on every end that no one chose.\n"
      "\n"
      "Exit status: 0 when done, 1 for --stats with a warning, 2 for a usage error, else the\n"
      "number of the run-time error that stopped the program (53 File not found, 62 Input past\n"
      "end of file, ...).\n"
      "The manual: man tabrxed\n";
  text += "\nKeys of the grid editor (the mouse in the window and in a terminal):\n";
  for (const GridKey& key : kGridKeys) {
    // Pads the key names to one more than the column's width, so that even a name as wide as the
    // column keeps a space before its effect. With a width of 12, "Esc" would get ten spaces and
    // the effect would start at column 16. As resize also shortens, a name longer than the padded
    // width would lose its end, so kGridKeysWidth must cover the longest one.
    std::string keys(key.keys);
    keys.resize(kGridKeysWidth + 1, ' ');
    text += "  " + keys + std::string(key.effect) + "\n";
  }
  return text;
}

// The pieces are joined by the compiler as adjacent literals, so TABRXED_VERSION has to be a
// string literal and not a number or a variable.
std::string VersionText() {
  return "tabrxed " TABRXED_VERSION
         "\n"
         "The Tabrixel Level Editor Version " TABRXED_VERSION
         " for DOS, built anew for Linux from the tabrxed sources.\n";
}

// The problem is passed without the program's name or a line feed, since both are added here: "no
// FILE" becomes the line "tabrxed: no FILE".
std::string UsageErrorText(std::string_view problem) {
  std::string text = "tabrxed: " + std::string(problem) + "\n";
  text += kSynopsis;
  text += "Try 'tabrxed --help' for more.\n";
  return text;
}

}  // namespace tabrxed
