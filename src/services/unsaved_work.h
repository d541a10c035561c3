// Work that an end of the program would lose, as the editor tells of it, and what the program
// does about it: it asks before the window closes on it, and keeps it in a recovery file
// (recovery_file.h) on an end that the user did not choose while a person is at the keyboard.
// A confirmed exit keeps nothing; neither does a run with redirected standard input (a script
// can run again).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tabrxed {

struct UnsavedWork {
  std::function<bool()> pending;            // whether there is work that no file holds
  std::function<std::string()> file_bytes;  // a file that holds it
  // The question before the window closes on it; the texts are the caller's, kept, not copied.
  struct Question {
    std::string_view title, text;
    std::string_view leave, stay;  // the buttons: leave without it, carry on (the default)
  } question;
};

// Nothing is pending until the first call.
void SetUnsavedWork(UnsavedWork work);

// Whether work is pending that no file holds (a recovery file written included).
bool HasUnsavedWork();

// The user asks to close the window. With work pending the host asks first: returns when the
// user carries on; ends the program otherwise, keeping the work when the question could not be
// asked.
void CloseRequested();

// An end that the user did not choose: with a person at the keyboard and work pending, writes
// the recovery file. Returns the line (ended by CR LF) that tells where, or why it could not
// be written; empty when nothing was to be kept.
std::string KeepUnsavedWork();

}  // namespace tabrxed
