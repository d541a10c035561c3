// Saving and loading the level file and writing each calculator source, through the real text
// channel into a temporary folder, with the prompts answered from the type-ahead buffer.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "editor/level_file.h"
#include "editor/level_set.h"
#include "editor/source_export.h"
#include "files/text_channel.h"
#include "host/host.h"
#include "program/session.h"
#include "screen/key_buffer.h"
#include "screen/screen_state.h"

namespace tabrxed {
namespace {

// Shows nothing; every key comes from the type-ahead buffer.
class QuietHost : public Host {
 public:
  void Present(const DisplayView&) override {}
  HostEvent WaitEvent(int) override { return {HostEvent::Kind::kEndOfInput, {}}; }
  void Bell() override {}
  void WriteConsole(std::string_view) override {}
  bool ShowsScreen() const override { return true; }
  void Restore() override {}
};

void Answer(const std::string& lines) {
  for (char c : lines) TypeAhead(std::string(1, c));
}

// A short-named scratch folder to work in for the length of one benchmark.
class Scratch {
 public:
  Scratch() : old_(std::filesystem::current_path()) {
    char name[] = "/tmp/BXXXXXX";
    if (mkdtemp(name) == nullptr) throw std::filesystem::filesystem_error("mkdtemp", {});
    folder_ = name;
    std::filesystem::current_path(folder_);
  }
  ~Scratch() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(folder_);
  }

 private:
  QuietHost host_;
  Session session_{&host_, Redirection{}};
  std::filesystem::path old_;
  std::filesystem::path folder_;
};

LevelSet BusyLevels() {
  LevelSet levels;
  int k = 0;
  ForEachCellInFileOrder([&](int level, int column, int row) {
    levels.SetCell(level, column, row, static_cast<BrickCode>(k++ % 4));
  });
  return levels;
}

void BM_SaveLevels(benchmark::State& state) {
  Scratch scratch;
  EditorState editor;
  const LevelSet levels = BusyLevels();
  for (auto _ : state) {
    Answer("LEVELS.DAT\r");
    SaveLevels(levels, editor);
  }
}
BENCHMARK(BM_SaveLevels);

void BM_LoadLevels(benchmark::State& state) {
  Scratch scratch;
  EditorState editor;
  Answer("LEVELS.DAT\r");
  SaveLevels(BusyLevels(), editor);
  LevelSet levels;
  for (auto _ : state) {
    Answer("LEVELS.DAT\r");
    LoadLevels(levels, editor);
    benchmark::DoNotOptimize(levels);
  }
}
BENCHMARK(BM_LoadLevels);

void BM_Export(benchmark::State& state) {
  Scratch scratch;
  EditorState editor;
  const LevelSet levels = BusyLevels();
  const auto target = static_cast<ShellTarget>(state.range(0));
  for (auto _ : state) {
    Answer("OUT.ASM\rBricks\rHello calculator\r");
    Export(levels, target, editor);
  }
}
BENCHMARK(BM_Export)
    ->Arg(static_cast<int>(ShellTarget::kUsgard))
    ->Arg(static_cast<int>(ShellTarget::kRigel))
    ->Arg(static_cast<int>(ShellTarget::kTi86));

// One number behind a run of bytes 0 (which drop inside an item): written out (range(1) 0) or
// a hole of a sparse file (range(1) 1), range(0) MiB long.
void BM_ReadPastZeros(benchmark::State& state) {
  Scratch scratch;
  const off_t length = static_cast<off_t>(state.range(0)) << 20;
  const int fd = ::open("ZEROS.DAT", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return state.SkipWithError("cannot create the file");
  bool written = ::pwrite(fd, " 1", 2, 0) == 2;
  if (state.range(1) == 0) {
    const std::string block(1 << 20, '\0');
    for (off_t at = 2; written && at < 2 + length; at += static_cast<off_t>(block.size()))
      written = ::pwrite(fd, block.data(), block.size(), at) == static_cast<ssize_t>(block.size());
  }
  written = written && ::pwrite(fd, "2 \r\n", 4, 2 + length) == 4;
  ::close(fd);
  if (!written) return state.SkipWithError("cannot write the file");
  for (auto _ : state) {
    OpenChannel("ZEROS.DAT", 1, kChannelInput);
    benchmark::DoNotOptimize(ReadInteger(1));
    CloseChannel(1);
  }
  state.SetBytesProcessed(state.iterations() * (length + 6));
}
BENCHMARK(BM_ReadPastZeros)->Args({64, 0})->Args({2048, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabrxed
