#include "services/session.h"

namespace tabrxed {
namespace {
Host* current_host = nullptr;
bool input_redirected = false;
bool output_redirected = false;
}  // namespace

void SetHost(Host* host) { current_host = host; }
Host& CurrentHost() { return *current_host; }

void SetRedirection(bool input, bool output) {
  input_redirected = input;
  output_redirected = output;
}
bool InputRedirected() { return input_redirected; }
bool OutputRedirected() { return output_redirected; }

}  // namespace tabrxed
