// The top of the program: runs the body, catches every end and every run-time error there,
// writes the report, runs the closing sequence and gives the exit status.
#pragma once

#include <functional>

#include "common/error_stop.h"

namespace tabrxed {

// Tells a run-time error stop: by default its report on the console ("... in module TABRXED
// at address SSSS:OOOO"); a command of the command line tells it in a line of its own.
using ErrorReporter = std::function<void(const RunTimeError&)>;

// Runs body; its return is the end the user chose (the menu's confirmed exit, a command done).
// Returns the exit status: 0 for a confirmed end, a break or a closed window; the error's
// number after a run-time error stop, which report tells (the console report when empty).
int RunProgram(const std::function<void()>& body, const ErrorReporter& report = {});

// Runs one menu choice. With an interactive keyboard a run-time error inside it is reported,
// "Hit any key to return to menu" waits for a key and restore() puts the work back; with
// redirected input the error stops the program as everywhere else.
void RunMenuChoice(const std::function<void()>& choice, const std::function<void()>& restore);

}  // namespace tabrxed
