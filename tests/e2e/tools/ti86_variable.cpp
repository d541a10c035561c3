// Reads a TI-86 variable file with libtifiles, as the link programs read it, and tells what a
// test needs to know of it, a line each: the number of variables, the first one's name and
// type, whether the stored checksum is the one computed, whether its data is an assembly
// program (the length word of what follows, then $8E $28); writes that program's code to OUT.
// Usage: ti86_variable FILE.86p OUT. Exit status 1 when libtifiles cannot read the file.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#define restrict __restrict
#include <tifiles.h>
#undef restrict

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ti86_variable FILE.86p OUT\n");
    return 2;
  }
  tifiles_library_init();
  FileContent* content = tifiles_content_create_regular(CALC_TI86);
  if (int error = tifiles_file_read_regular(argv[1], content); error != 0) {
    std::printf("unreadable %d\n", error);  // the library has released the content
    return 1;
  }
  std::printf("variables %u\n", content->num_entries);
  std::printf("checksum %s\n", content->checksum == content->stored_checksum ? "ok" : "bad");
  if (content->num_entries > 0) {
    const VarEntry& entry = *content->entries[0];
    const std::string data(reinterpret_cast<const char*>(entry.data), entry.size);
    std::printf("name %s\n", entry.name);
    std::printf("type 0x%02X\n", entry.type);
    const std::size_t length =
        data.size() < 2 ? 0
                        : static_cast<unsigned char>(data[0]) |
                              static_cast<std::size_t>(static_cast<unsigned char>(data[1])) << 8;
    const bool length_ok = data.size() >= 2 && length == data.size() - 2;
    std::printf("length %s\n", length_ok ? "ok" : "bad");
    const bool assembly = data.size() >= 4 && data.compare(2, 2, "\x8E\x28") == 0;
    std::printf("assembly %s\n", assembly ? "yes" : "no");
    std::ofstream(argv[2], std::ios::binary) << (assembly ? data.substr(4) : std::string());
  }
  tifiles_content_delete_regular(content);
  tifiles_library_exit();
  return 0;
}
