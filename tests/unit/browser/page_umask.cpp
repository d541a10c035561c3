// The tests under node make files as the page does: emscripten starts with no file mode mask,
// which would make files that nobody may read, and the page's main sets 022 first.
#include <sys/stat.h>

namespace {

const bool kMaskSet = [] {
  ::umask(022);
  return true;
}();

}  // namespace
