// Runs a program many times, each with its standard input from a file and its standard output
// into a file, and prints the median wall time of one run in microseconds and the median and
// largest peak resident memory in kilobytes: "median_us=... rss_median_kb=... rss_max_kb=...".
// Usage: session_timer RUNS INPUT_FILE OUTPUT_FILE PROGRAM [ARGUMENT...]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s RUNS INPUT_FILE OUTPUT_FILE PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<double> times;
  std::vector<long> peaks;
  for (int run = 0; run < runs; ++run) {
    const int input = ::open(argv[2], O_RDONLY | O_CLOEXEC);
    const int output = ::open(argv[3], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (input < 0 || output < 0) {
      std::perror("open");
      return 1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    pid_t child;
    const double start = Now();
    if (posix_spawn(&child, argv[4], &actions, nullptr, argv + 4, environ) != 0) {
      std::perror("posix_spawn");
      return 1;
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    times.push_back(Now() - start);
    peaks.push_back(usage.ru_maxrss);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input);
    ::close(output);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "%s ended with status %d\n", argv[4], status);
      return 1;
    }
  }
  std::printf("median_us=%.0f rss_median_kb=%ld rss_max_kb=%ld\n", Median(times), Median(peaks),
              *std::max_element(peaks.begin(), peaks.end()));
  return 0;
}
