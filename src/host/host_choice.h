// Chooses the host for this run from what standard input and output are connected to.
#pragma once

#include <memory>

#include "host/host.h"

namespace tabrxed {

Redirection DetectRedirection();

// The window host when neither stream is redirected and a real video driver opens; else the
// terminal host when both streams are terminals; else the keyboard host when standard input
// is a terminal (not a dumb one) and standard output is not; else the stream host. A terminal
// draws the graphics screen as chosen.
std::unique_ptr<Host> ChooseHost(const Redirection& redirection, const PictureChoice& choice = {});

}  // namespace tabrxed
