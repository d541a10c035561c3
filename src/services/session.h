// The host of this run and how standard input and output are connected.
#pragma once

#include "host/host.h"

namespace tabrxed {

void SetHost(Host* host);  // not owned; must outlive the run
Host& CurrentHost();

void SetRedirection(bool input, bool output);
bool InputRedirected();
bool OutputRedirected();

}  // namespace tabrxed
