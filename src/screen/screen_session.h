// The host this run shows its screens on and reads its keys from, and how standard input and
// output are connected: what every console and key service asks before it acts.
#pragma once

#include "host/host.h"

namespace tabrxed {

void SetHost(Host* host);  // not owned; must outlive the run
Host& CurrentHost();

void SetRedirection(Redirection redirection);
bool InputRedirected();
bool OutputRedirected();

}  // namespace tabrxed
