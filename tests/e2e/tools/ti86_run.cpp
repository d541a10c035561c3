// Runs a TI-86 assembly program's code in a Z80 emulator (libz80ex) as the calculator would:
// loaded at _asm_exec_ram ($D748) and called there, with the system's routines stubbed:
// _clrLCD ($4A7E) does nothing, _puts ($4A37) keeps the text at HL up to its byte 0, _getkey
// ($55AA) gives the Enter key. It tells, a line each: the routines called in order, the text
// put (as hex), the word at $8012, the 96 bytes at $8014 (as hex), the highest address run
// and whether the program returned. Usage: ti86_run CODE. Exit status 1 when the program runs
// outside its code and the stubs, or does not return within a million instructions.
#include <z80ex/z80ex.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr std::uint16_t kAsmExecRam = 0xD748;
constexpr std::uint16_t kClrLcd = 0x4A7E;
constexpr std::uint16_t kPuts = 0x4A37;
constexpr std::uint16_t kGetKey = 0x55AA;
constexpr std::uint16_t kReturnAddress = 0x0000;  // where the shell's call came from
constexpr std::uint16_t kStack = 0xFFF0;
constexpr std::uint8_t kEnterKey = 0x06;

std::array<std::uint8_t, 0x10000> memory{};

Z80EX_BYTE Read(Z80EX_CONTEXT*, Z80EX_WORD address, int, void*) { return memory[address]; }
void Write(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void*) { memory[address] = value; }
Z80EX_BYTE ReadPort(Z80EX_CONTEXT*, Z80EX_WORD, void*) { return 0xFF; }
void WritePort(Z80EX_CONTEXT*, Z80EX_WORD, Z80EX_BYTE, void*) {}
Z80EX_BYTE ReadInterrupt(Z80EX_CONTEXT*, void*) { return 0xFF; }

std::uint16_t WordAt(std::uint16_t address) {
  return static_cast<std::uint16_t>(memory[address] | memory[address + 1] << 8);
}

std::string Hex(std::uint16_t from, std::size_t count) {
  std::string hex;
  char byte[3];
  for (std::size_t i = 0; i < count; ++i) {
    std::snprintf(byte, sizeof byte, "%02x", memory[(from + i) & 0xFFFF]);
    hex += byte;
  }
  return hex;
}

// A stubbed routine's return: the address on the stack.
void Return(Z80EX_CONTEXT* cpu) {
  const std::uint16_t sp = z80ex_get_reg(cpu, regSP);
  z80ex_set_reg(cpu, regPC, WordAt(sp));
  z80ex_set_reg(cpu, regSP, static_cast<Z80EX_WORD>(sp + 2));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ti86_run CODE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (code.empty() || kAsmExecRam + code.size() > memory.size()) {
    std::fprintf(stderr, "ti86_run: no code of a size that fits\n");
    return 2;
  }
  for (std::size_t i = 0; i < code.size(); ++i)
    memory[kAsmExecRam + i] = static_cast<std::uint8_t>(code[i]);
  memory[kStack] = kReturnAddress & 0xFF;
  memory[kStack + 1] = kReturnAddress >> 8;

  Z80EX_CONTEXT* cpu = z80ex_create(Read, nullptr, Write, nullptr, ReadPort, nullptr, WritePort,
                                    nullptr, ReadInterrupt, nullptr);
  z80ex_set_reg(cpu, regPC, kAsmExecRam);
  z80ex_set_reg(cpu, regSP, kStack);
  std::string calls;
  std::string put;
  std::uint16_t highest = kAsmExecRam;
  bool returned = false;
  bool wild = false;
  for (int step = 0; step < 1000000 && !returned && !wild; ++step) {
    const std::uint16_t pc = z80ex_get_reg(cpu, regPC);
    if (pc == kReturnAddress) {
      returned = true;
    } else if (pc == kClrLcd || pc == kPuts || pc == kGetKey) {
      if (pc == kClrLcd) calls += " _clrLCD";
      if (pc == kPuts) {
        calls += " _puts";
        for (std::uint16_t at = z80ex_get_reg(cpu, regHL); memory[at] != 0; ++at)
          put += static_cast<char>(memory[at]);
      }
      if (pc == kGetKey) {
        calls += " _getkey";
        z80ex_set_reg(cpu, regAF, static_cast<Z80EX_WORD>(kEnterKey << 8));
      }
      Return(cpu);
    } else if (pc < kAsmExecRam || pc >= kAsmExecRam + code.size()) {
      std::printf("wild $%04X\n", pc);
      wild = true;
    } else {
      if (pc > highest) highest = pc;
      z80ex_step(cpu);
    }
  }
  z80ex_destroy(cpu);
  std::string put_hex;
  for (char c : put) {
    char byte[3];
    std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(c));
    put_hex += byte;
  }
  std::printf("calls%s\n", calls.c_str());
  std::printf("put %s\n", put_hex.c_str());
  std::printf("word8012 %04x\n", WordAt(0x8012));
  std::printf("map8014 %s\n", Hex(0x8014, 96).c_str());
  std::printf("highest %u\n", static_cast<unsigned>(highest));
  std::printf("returned %s\n", returned ? "yes" : "no");
  return returned && !wild ? 0 : 1;
}
