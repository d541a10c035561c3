#include "cli/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "common/ascii.h"
#include "editor/ti86_program.h"

namespace tabrxed {
namespace {

enum class Option {
  kExport,
  kTitle,
  kMessage,
  kOutput,
  kPicture,
  kLevel,
  kScale,
  kRecover,
  kListRecovered,
  kHelp,
  kVersion,
  kStats,
  kFormat,
  kName,
  kSymbols,
  kPixels,
};

struct OptionRule {
  const char* name;  // the long name, without "--"
  Option option;
  bool takes_value;
  bool immediate = false;  // ends the parsing: whatever follows is not read
};

constexpr std::array kOptions{std::to_array<OptionRule>({
    {"export", Option::kExport, true},
    {"title", Option::kTitle, true},
    {"message", Option::kMessage, true},
    {"output", Option::kOutput, true},
    {"picture", Option::kPicture, true},
    {"level", Option::kLevel, true},
    {"scale", Option::kScale, true},
    {"recover", Option::kRecover, false},
    {"list-recovered", Option::kListRecovered, false},
    {"help", Option::kHelp, false, true},
    {"version", Option::kVersion, false, true},
    {"stats", Option::kStats, false},
    {"format", Option::kFormat, true},
    {"name", Option::kName, true},
    {"symbols", Option::kSymbols, true},
    {"pixels", Option::kPixels, true},
})};

// The refusal text in Target lists these names by hand, so a new row needs a change there too.
constexpr std::array<std::pair<std::string_view, ShellTarget>, 3> kTargets{{
    {"usgard", ShellTarget::kUsgard},
    {"rigel", ShellTarget::kRigel},
    {"ti86", ShellTarget::kTi86},
}};

constexpr std::array<std::pair<std::string_view, SymbolChoice>, 4> kSymbolChoices{{
    {"auto", SymbolChoice::kAuto},
    {"block", SymbolChoice::kBlock},
    {"sextant", SymbolChoice::kSextant},
    {"ascii", SymbolChoice::kAscii},
}};
constexpr std::array<std::pair<std::string_view, PixelChoice>, 4> kPixelChoices{{
    {"auto", PixelChoice::kAuto},
    {"sixel", PixelChoice::kSixel},
    {"kitty", PixelChoice::kKitty},
    {"none", PixelChoice::kNone},
}};

// Thrown inside the parser only; ParseCommandLine turns it into a usage error.
struct Refusal {
  std::string problem;
};

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Why getopt_long refused the long option in argument (whose name runs up to "=", if any): it
// tells an unknown name and an ambiguous prefix apart by no code, so the names are counted here.
// An empty name is unknown, though it is the start of every name.
std::string LongOptionProblem(std::string_view argument) {
  const std::string_view name = argument.substr(0, argument.find('='));
  int matches = 0;
  for (const OptionRule& rule : kOptions) {
    if (!name.empty() && std::string_view(rule.name).starts_with(name)) ++matches;
  }
  return std::string(matches > 1 ? "ambiguous" : "unknown") + " option " +
         Quoted("--" + std::string(name));
}

// A whole number from first to last, in decimal digits alone.
int WholeNumber(std::string_view option, std::string_view text, int first, int last) {
  const std::string range = std::to_string(first) + " to " + std::to_string(last);
  // At most nine digits keeps std::stoi within int, as 999999999 still fits. Signs, spaces and
  // empty text fail here and become -1, which lies below the range as long as first is 0 or more;
  // leading zeros pass, so "007" is 7.
  bool digits = !text.empty() && text.size() <= 9;
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  const int value = digits ? std::stoi(std::string(text)) : -1;
  if (value < first || value > last)
    throw Refusal{std::string(option) + " takes a whole number from " + range + ", not " +
                  Quoted(text)};
  return value;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

// The value that text names in a table of choices, in any case.
template <typename Value, std::size_t N>
Value Named(std::string_view option, std::string_view text,
            const std::array<std::pair<std::string_view, Value>, N>& names) {
  std::string all;
  for (std::size_t i = 0; i < N; ++i) {
    if (SameIgnoringCase(text, names[i].first)) return names[i].second;
    all += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i].first);
  }
  throw Refusal{std::string(option) + " takes " + all + ", not " + Quoted(text)};
}

// Counts bytes, not characters, so a UTF-8 letter may use up several; 255 bytes pass and 256 are
// refused.
void CheckText(std::string_view what, std::string_view text) {
  if (text.size() > kMaxTextBytes)
    throw Refusal{std::string(what) + " has " + std::to_string(text.size()) + " bytes; at most " +
                  std::to_string(kMaxTextBytes) + " fit"};
}

// What Scan hands to Interpret: values are still raw text, and an option given with an empty value
// is present in the map, unlike one not given.
struct Parsed {
  std::map<Option, std::string> given;  // the last value of each option given
  std::vector<std::string> operands;
  std::optional<Option> immediate;  // --help or --version, which end the parsing
};

// getopt_long's codes of the long options: past every byte, so that none is a short option's.
constexpr int kLongCodeBase = 256;

// -o, the short name of --output.
const OptionRule& OutputRule() {
  return *std::find_if(kOptions.begin(), kOptions.end(),
                       [](const OptionRule& rule) { return rule.option == Option::kOutput; });
}

// The table that getopt_long reads, ended by a zero entry.
std::array<option, kOptions.size() + 1> LongOptions() {
  std::array<option, kOptions.size() + 1> table{};
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    table[i] = {kOptions[i].name, kOptions[i].takes_value ? required_argument : no_argument,
                nullptr, kLongCodeBase + static_cast<int>(i)};
  }
  return table;
}

// The arguments as getopt_long takes them: a program name first, then each as a C string, and a
// null pointer after the last. The strings are owned here; arguments cannot hold a NUL byte.
class ArgumentVector {
 public:
  explicit ArgumentVector(std::span<const std::string_view> arguments) {
    strings_.emplace_back("tabrxed");
    strings_.insert(strings_.end(), arguments.begin(), arguments.end());
    for (std::string& text : strings_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
  }
  int count() const { return static_cast<int>(strings_.size()); }
  char** pointers() { return pointers_.data(); }
  std::string_view at(int index) const { return strings_[static_cast<std::size_t>(index)]; }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

// What getopt_long's error code means, for the call that began at argument index, in the words
// of the usage errors (its own messages are off: they do not read as the program's). The
// argument itself is read rather than optind or optopt where C libraries differ: optind may be
// past the end after a missing value, and musl decodes an unknown short option as a wide
// character.
Refusal Problem(int code, const ArgumentVector& argv, int index) {
  const std::string_view argument = argv.at(index);
  // ':' (asked for by the ':' in the option string): a value is missing at the end.
  if (code == ':') return Refusal{"option " + Quoted(argument) + " needs a value"};
  // A short option: -o takes the rest of its argument, so the unknown one is the first letter.
  if (!argument.starts_with("--"))
    return Refusal{"unknown option " + Quoted(argument.substr(0, 2))};
  const int rule = optopt - kLongCodeBase;  // a known option given a value it does not take
  if (rule >= 0 && rule < static_cast<int>(kOptions.size()))
    return Refusal{"option " + Quoted("--" + std::string(kOptions[rule].name)) + " takes no value"};
  return Refusal{LongOptionProblem(argument.substr(2))};
}

// Reads the arguments with getopt_long, each in turn. "-" at the start of the option string
// returns each operand in its place (code 1), so that FILE may come anywhere and the options
// are never reordered; ':' tells a missing value from an unknown option.
Parsed Scan(std::span<const std::string_view> arguments) {
  static const std::array<option, kOptions.size() + 1> kLongOptions = LongOptions();
  ArgumentVector argv(arguments);
  Parsed parsed;
  // getopt_long keeps its place between calls in globals: 0 starts a whole new scan.
  optind = 0;
  opterr = 0;
  while (true) {
    // Each call begins at a whole argument: -o takes the rest of its own, and the scan stops
    // at the first error.
    const int index = optind == 0 ? 1 : optind;
    const int code =
        getopt_long(argv.count(), argv.pointers(), "-:o:", kLongOptions.data(), nullptr);
    if (code == -1) {
      // A lone "-" names standard input, an operand; some C libraries (musl) end the options
      // there, so the scan goes on after it.
      if (index < argv.count() && argv.at(index) == "-") {
        parsed.operands.emplace_back("-");
        optind = index + 1;
        continue;
      }
      break;
    }
    if (code == 1) {
      parsed.operands.emplace_back(optarg);
      continue;
    }
    if (code == '?' || code == ':') throw Problem(code, argv, index);
    const OptionRule& rule = code == 'o' ? OutputRule() : kOptions[code - kLongCodeBase];
    if (rule.immediate) {
      parsed.immediate = rule.option;
      return parsed;
    }
    parsed.given[rule.option] = optarg ? optarg : "";
  }
  // After "--", the rest are operands, whatever they look like.
  for (int i = optind; i < argv.count(); ++i) parsed.operands.emplace_back(argv.at(i));
  return parsed;
}

// The options that belong to one command only, and how a refusal names them.
constexpr std::array<std::pair<Option, std::string_view>, 5> kExportOnly{
    {{Option::kTitle, "--title"},
     {Option::kMessage, "--message"},
     {Option::kOutput, "-o"},
     {Option::kFormat, "--format"},
     {Option::kName, "--name"}}};
constexpr std::array<std::pair<Option, std::string_view>, 2> kPictureOnly{
    {{Option::kLevel, "--level"}, {Option::kScale, "--scale"}}};

template <std::size_t N>
void RefuseAny(const Parsed& parsed, const std::array<std::pair<Option, std::string_view>, N>& set,
               std::string_view belongs_to) {
  // The first option of the set that was given is the one named, so the order of the set decides
  // the message.
  for (const auto& [option, name] : set) {
    if (parsed.given.contains(option))
      throw Refusal{std::string(name) + " goes with " + std::string(belongs_to) + " only"};
  }
}

// Where the output goes: "-" is standard output.
std::optional<std::string> Output(const std::string& path) {
  if (path == "-") return std::nullopt;
  return path;
}

// Whether the export is a TI-86 program file: as --format says, else as OUT's extension does.
bool ProgramFile(const std::string* format, const std::optional<std::string>& output) {
  if (format) {
    if (SameIgnoringCase(*format, "86p")) return true;
    if (SameIgnoringCase(*format, "source")) return false;
    throw Refusal{"--format takes source or 86p, not " + Quoted(*format)};
  }
  return output && output->size() >= 4 &&
         SameIgnoringCase(std::string_view(*output).substr(output->size() - 4), ".86p");
}

// The TI-86 program's name: as --name gives it, else made of OUT's base name (its letters and
// digits before the extension, the first eight).
std::string ProgramName(const std::string* name, const std::optional<std::string>& output) {
  constexpr std::string_view kRule = "1 to 8 letters and digits, a letter first";
  if (name) {
    if (!IsTi86ProgramName(*name))
      throw Refusal{"--name takes " + std::string(kRule) + ", not " + Quoted(*name)};
    return *name;
  }
  if (!output) throw Refusal{"a TI-86 program file on standard output needs --name"};
  std::string_view base(*output);
  base.remove_prefix(base.rfind('/') + 1);
  const std::string_view stem = base.substr(0, base.rfind('.'));
  std::string made;
  for (char c : stem) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (kept && made.size() < 8) made += c;
  }
  if (!IsTi86ProgramName(made))
    throw Refusal{"no TI-86 program name (" + std::string(kRule) + ") can be made of " +
                  Quoted(base) + "; give one with --name"};
  return made;
}

// --recover and --list-recovered: commands that take no other option and no operand.
struct AloneCommand {
  Command command;
  std::string_view name;
};

std::optional<AloneCommand> StandingAlone(const Parsed& parsed) {
  if (parsed.given.contains(Option::kRecover)) return AloneCommand{Command::kRecover, "--recover"};
  if (parsed.given.contains(Option::kListRecovered))
    return AloneCommand{Command::kListRecovered, "--list-recovered"};
  return std::nullopt;
}

// The value given to an option; nothing when it was not given.
const std::string* Value(const Parsed& parsed, Option option) {
  auto found = parsed.given.find(option);
  return found == parsed.given.end() ? nullptr : &found->second;
}

// Taken with any command, --recover too; only a terminal that shows the grid editor uses them.
void InterpretPictureChoice(const Parsed& parsed, CommandLine* line) {
  if (const std::string* symbols = Value(parsed, Option::kSymbols))
    line->picture_choice.symbols = Named("--symbols", *symbols, kSymbolChoices);
  if (const std::string* pixels = Value(parsed, Option::kPixels))
    line->picture_choice.pixels = Named("--pixels", *pixels, kPixelChoices);
}

void InterpretAlone(const Parsed& parsed, const AloneCommand& alone, CommandLine* line) {
  const std::size_t picture_options =
      parsed.given.count(Option::kSymbols) + parsed.given.count(Option::kPixels);
  if (parsed.given.size() - picture_options > 1)
    throw Refusal{std::string(alone.name) + " goes with no other option"};
  if (!parsed.operands.empty()) throw Refusal{std::string(alone.name) + " takes no level file"};
  line->command = alone.command;
}

// The title and the start-up message of an export, as the shell shows them.
void InterpretExportTexts(const Parsed& parsed, CommandLine* line) {
  const std::string* title = Value(parsed, Option::kTitle);
  if (!title) throw Refusal{"--export needs --title"};
  line->title = *title;
  CheckText("the title", line->title);
  if (std::string problem = TitleProblem(line->target, line->title); !problem.empty())
    throw Refusal{"the title holds " + problem};
  if (const std::string* message = Value(parsed, Option::kMessage)) line->message = *message;
  CheckText("the message", line->message);
}

// Whether the export is a TI-86 program file, and the program's name if so.
void InterpretExportFile(const Parsed& parsed, CommandLine* line) {
  if (const std::string* output = Value(parsed, Option::kOutput)) line->output = Output(*output);
  line->program_file = ProgramFile(Value(parsed, Option::kFormat), line->output);
  if (line->program_file && line->target != ShellTarget::kTi86)
    throw Refusal{
        "a program file is written for --export ti86 only: the TI-85 shells' "
        "sources are assembled with their own tool chains"};
  if (line->program_file) {
    line->program_name = ProgramName(Value(parsed, Option::kName), line->output);
  } else if (Value(parsed, Option::kName)) {
    throw Refusal{"--name goes with a TI-86 program file (.86p) only"};
  }
}

void InterpretExport(const Parsed& parsed, const std::string& target, CommandLine* line) {
  line->command = Command::kExport;
  RefuseAny(parsed, kPictureOnly, "--picture");
  line->target = Named("--export", target, kTargets);
  InterpretExportTexts(parsed, line);
  InterpretExportFile(parsed, line);
  if (!line->level_file) throw Refusal{"--export needs a level file"};
}

void InterpretPicture(const Parsed& parsed, const std::string& picture, CommandLine* line) {
  line->command = Command::kPicture;
  RefuseAny(parsed, kExportOnly, "--export");
  line->output = Output(picture);
  if (const std::string* level = Value(parsed, Option::kLevel))
    line->level = WholeNumber("--level", *level, 1, 3);
  if (const std::string* scale = Value(parsed, Option::kScale))
    line->scale = WholeNumber("--scale", *scale, kMinScale, kMaxScale);
  if (!line->level_file) throw Refusal{"--picture needs a level file"};
}

// The command that the options name, with what it takes; no command: the menu.
void InterpretCommand(const Parsed& parsed, CommandLine* line) {
  const std::string* target = Value(parsed, Option::kExport);
  const std::string* picture = Value(parsed, Option::kPicture);
  const bool stats = parsed.given.contains(Option::kStats);
  if (target && picture) throw Refusal{"--export and --picture cannot be given together"};
  if (stats && (target || picture))
    throw Refusal{"--stats cannot be given with --export or --picture"};
  if (target) {
    InterpretExport(parsed, *target, line);
    return;
  }
  if (picture) {
    InterpretPicture(parsed, *picture, line);
    return;
  }
  RefuseAny(parsed, kExportOnly, "--export");
  RefuseAny(parsed, kPictureOnly, "--picture");
  if (stats) {
    line->command = Command::kStats;
    if (!line->level_file) throw Refusal{"--stats needs a level file"};
  }
}

CommandLine Interpret(const Parsed& parsed) {
  CommandLine line;
  if (parsed.immediate) {
    line.command = *parsed.immediate == Option::kHelp ? Command::kHelp : Command::kVersion;
    return line;
  }
  InterpretPictureChoice(parsed, &line);
  if (const std::optional<AloneCommand> alone = StandingAlone(parsed)) {
    InterpretAlone(parsed, *alone, &line);
    return line;
  }
  if (parsed.operands.size() > 1)
    throw Refusal{"one level file only, but " + std::to_string(parsed.operands.size()) +
                  " operands were given"};
  if (!parsed.operands.empty()) line.level_file = parsed.operands.front();
  InterpretCommand(parsed, &line);
  return line;
}

}  // namespace

// A refusal builds a fresh CommandLine, so nothing from a half-read command reaches the caller
// beside the problem text.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  try {
    return Interpret(Scan(arguments));
  } catch (const Refusal& refusal) {
    CommandLine line;
    line.command = Command::kUsageError;
    line.problem = refusal.problem;
    return line;
  }
}

}  // namespace tabrxed
