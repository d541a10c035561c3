// The TI-86 program that the TI-86 source assembles to, as bytes: the code as the calculator
// loads it at _asm_exec_ram (a nop and a jump over the shell's header words and the title, the
// display of the start-up message, the loader that stores $4FD0 at $8012 and copies the 96 map
// bytes to $8014, the map and the message), with the five names of the TI-86's system at their
// values; and the variable data of an assembly program that holds it. Read back, such a
// program gives its levels, title and message again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/level_set.h"
#include "editor/source_reading.h"

namespace tabrxed {

// The TI-86 system's names that the source uses.
inline constexpr std::uint16_t kAsmExecRam = 0xD748;  // where a program is loaded and run
inline constexpr std::uint16_t kClrLcd = 0x4A7E;
inline constexpr std::uint16_t kCurRow = 0xC00F;
inline constexpr std::uint16_t kPuts = 0x4A37;
inline constexpr std::uint16_t kGetKey = 0x55AA;

// The variable type of a program on the TI-86, and the two bytes that begin an assembly one.
inline constexpr std::uint8_t kTi86ProgramType = 0x12;
inline constexpr std::string_view kAssemblyProgramMark = "\x8E\x28";

// The code of the TI-86 source of these levels, title and message (empty: none), from
// _asm_exec_ram on.
std::string Ti86ProgramCode(const LevelSet& levels, std::string_view title,
                            std::string_view message);

// The levels, title and message of code that Ti86ProgramCode gives. Code of any other program
// is error 62 with what was expected.
ExportedLevels ReadTi86ProgramCode(std::string_view code);

// An assembly program's variable data: its length word (low byte first), the mark, the code.
std::string Ti86ProgramVariable(std::string_view code);

// The code in an assembly program's variable data; error 62 for data that is none.
std::string_view Ti86ProgramVariableCode(std::string_view data);

// Whether a name can be a TI-86 program's: letters and digits, 1 to 8, a letter first.
bool IsTi86ProgramName(std::string_view name);

}  // namespace tabrxed
