// The hosts that live in modules of their own, loaded at run time: the window (SDL and the X
// libraries) and the full-screen terminal (ncursesw, chafa and GLib). Each module is opened
// only here, when the program is about to try its host.
#pragma once

#include <memory>
#include <string>

#include "host/host.h"

namespace tabrxed {

// The window host when a display is named, the module is found and loads (SDL installed) and
// it opens a window; else nothing.
std::unique_ptr<Host> LoadWindowHost();

// The terminal host, taking over the terminal to draw the graphics screen as chosen; nothing
// when the terminal cannot be set up, or when the module cannot be opened, and then
// *module_error says why.
std::unique_ptr<Host> LoadTerminalHost(const PictureChoice& choice, std::string* module_error);

}  // namespace tabrxed
