/*
 * Builds the machine code of a calculator program around a title, a packed map and an optional
 * message, and takes such code apart again. Ti86ProgramCode works out the addresses first and then
 * emits the bytes through Code, so the size constants and the emitted instructions must agree.
 * ReadTi86ProgramCode finds the parts by the same offsets, then builds the program anew from them
 * and compares. Ti86ProgramVariable and Ti86ProgramVariableCode add and strip the length word and
 * the mark.
 */
#include "editor/ti86_program.h"

#include "common/error_stop.h"
#include "editor/map_bytes.h"

namespace tabrxed {
namespace {

constexpr std::size_t kMaxNameLength = 8;
// The bytes before the title: a nop, the jump to start and the two words the shell reads.
constexpr std::uint16_t kTitleOffset = 8;
// Must equal what the message block in Ti86ProgramCode emits: 3 + 4 + 3 + 3 + 3 bytes, the 4 being
// StoreDe with its two-byte opcode. A change there without one here would shift the map and
// message addresses.
constexpr std::size_t kDisplayBytes = 16;  // the five instructions that show the message
// Five instructions of 3 bytes, then 2 for CopyBlock and 1 for Return.
constexpr std::size_t kLoaderBytes = 18;   // the seven that hand the map over
constexpr std::uint16_t kGameWord = 0x4FD0;
constexpr std::uint16_t kGameWordAddress = 0x8012;
constexpr std::uint16_t kGameMapAddress = 0x8014;

// Z80 instructions, each with its operand word low byte first.
class Code {
 public:
  void Byte(std::uint8_t byte) { bytes_ += static_cast<char>(byte); }
  void Word(std::uint16_t word) {
    Byte(static_cast<std::uint8_t>(word));
    Byte(static_cast<std::uint8_t>(word >> 8));
  }
  void Text(std::string_view text) { bytes_ += text; }
  void Nop() { Byte(0x00); }
  void Jump(std::uint16_t to) { WithWord("\xC3", to); }
  void Call(std::uint16_t to) { WithWord("\xCD", to); }
  void LoadHl(std::uint16_t value) { WithWord("\x21", value); }
  void LoadDe(std::uint16_t value) { WithWord("\x11", value); }
  void LoadBc(std::uint16_t value) { WithWord("\x01", value); }
  void StoreHl(std::uint16_t address) { WithWord("\x22", address); }
  void StoreDe(std::uint16_t address) { WithWord("\xED\x53", address); }
  void CopyBlock() { Text("\xED\xB0"); }  // ldir
  void Return() { Byte(0xC9); }
  std::string Bytes() && { return std::move(bytes_); }

 private:
  // The view of a literal ends at its first zero byte, so an opcode 0x00 cannot come this way; Nop
  // uses Byte instead.
  void WithWord(std::string_view opcode, std::uint16_t word) {
    Text(opcode);
    Word(word);
  }

  std::string bytes_;
};

[[noreturn]] void NotTabrxeds(const std::string& what) {
  RaiseError(ErrorNumber::kInputPastEnd,
             "a TI-86 program file that tabrxed wrote was expected: " + what);
}

}  // namespace

std::string Ti86ProgramCode(const LevelSet& levels, std::string_view title,
                            std::string_view message) {
  const bool has_message = !message.empty();
  // With the title "ABC" start is 0xD748 + 8 + 3 + 1 = 0xD754, the 1 being the title's zero byte.
  // The map then lies at 0xD766, or at 0xD776 with a message, whose text follows 96 bytes on at
  // 0xD7D6.
  const auto start = static_cast<std::uint16_t>(kAsmExecRam + kTitleOffset + title.size() + 1);
  const auto map =
      static_cast<std::uint16_t>(start + (has_message ? kDisplayBytes : 0) + kLoaderBytes);
  const auto message_address = static_cast<std::uint16_t>(map + kMapByteCount);
  Code code;
  code.Nop();
  code.Jump(start);
  code.Word(1);
  code.Word(kAsmExecRam + kTitleOffset);
  code.Text(title);
  code.Byte(0);
  if (has_message) {
    code.Call(kClrLcd);
    code.StoreDe(kCurRow);
    code.LoadHl(message_address);
    code.Call(kPuts);
    code.Call(kGetKey);
  }
  code.LoadHl(kGameWord);
  code.StoreHl(kGameWordAddress);
  code.LoadDe(kGameMapAddress);
  // HL now becomes the source of the copy, so the store of kGameWord has to come before this load.
  code.LoadHl(map);
  code.LoadBc(kMapByteCount);
  code.CopyBlock();
  code.Return();
  for (std::uint8_t byte : PackMap(levels)) code.Byte(byte);
  if (has_message) {
    code.Text(message);
    code.Byte(0);
  }
  return std::move(code).Bytes();
}

ExportedLevels ReadTi86ProgramCode(std::string_view code) {
  // The title runs to its byte 0; the message, after the map, to the last byte (a 0).
  ExportedLevels read;
  // May run before the size check: a search that starts beyond the end gives npos.
  const std::size_t title_end = code.find('\0', kTitleOffset);
  if (code.size() < kTitleOffset || title_end == std::string_view::npos)
    NotTabrxeds("the program is cut short");
  read.title = code.substr(kTitleOffset, title_end - kTitleOffset);
  const std::size_t start = title_end + 1;
  // The byte at start tells the two forms apart: 0xCD is the call that opens the message block,
  // 0x21 the loader's first LoadHl.
  const bool has_message = code.substr(start, 1) == "\xCD";
  const std::size_t map = start + (has_message ? kDisplayBytes : 0) + kLoaderBytes;
  // The 2 stands for the shortest message, one byte and its zero, and keeps the length taken below
  // from going under 1.
  if (code.size() < map + kMapByteCount + (has_message ? 2 : 0))
    NotTabrxeds("the program is cut short");
  MapBytes bytes;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(code[map + i]);
  read.levels = UnpackMap(bytes);
  if (has_message) {
    const std::size_t message = map + kMapByteCount;
    read.message = code.substr(message, code.size() - message - 1);
  }
  // Whatever else the program holds must be what this title, message and map give.
  if (Ti86ProgramCode(read.levels, read.title, read.message) != code)
    NotTabrxeds("its program is not the levels' loader");
  return read;
}

std::string Ti86ProgramVariable(std::string_view code) {
  Code data;
  // Counts the mark and the code but not itself: 126 bytes of code give 128, stored as 0x80 0x00.
  data.Word(static_cast<std::uint16_t>(kAssemblyProgramMark.size() + code.size()));
  data.Text(kAssemblyProgramMark);
  data.Text(code);
  return std::move(data).Bytes();
}

std::string_view Ti86ProgramVariableCode(std::string_view data) {
  const std::size_t header = 2 + kAssemblyProgramMark.size();
  if (data.size() < header) NotTabrxeds("the program variable is cut short");
  // Taken through unsigned char because a plain char may be signed, and 0x80 would then turn
  // negative and set the high bits.
  const std::size_t length = static_cast<unsigned char>(data[0]) |
                             static_cast<std::size_t>(static_cast<unsigned char>(data[1])) << 8;
  if (length != data.size() - 2) NotTabrxeds("the program's length word does not match its data");
  if (data.substr(2, kAssemblyProgramMark.size()) != kAssemblyProgramMark)
    NotTabrxeds("the program is not an assembly program");
  // A view into data, valid only as long as the caller's bytes are.
  return data.substr(header);
}

bool IsTi86ProgramName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!letter(name.front())) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

}  // namespace tabrxed
