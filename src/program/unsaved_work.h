// Work that an end of the program would lose, as the editor tells of it, and what the program
// does about it: it asks before the window closes on it, and keeps it in a recovery file
// (recovery_file.h) on an end that the user did not choose and on a confirmed exit while a
// person is at the keyboard; work that a choice replaces is kept the same way first. Leaving
// the window without saving keeps nothing; neither does a run with redirected standard input
// (a script can run again).
#pragma once

#include <functional>
#include <optional>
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

// The unsaved work of one run (a session holds it): what the editor told of, and whether it is
// kept in a recovery file already.
struct UnsavedWorkState {
  UnsavedWork work;
  bool kept = false;
};

// Nothing is pending until the first call.
void SetUnsavedWork(UnsavedWork work);

// Whether work is pending that no file holds (a recovery file written included); none without a
// session.
bool HasUnsavedWork();

// The bytes of a file that holds the pending work, or nothing when none is pending; nothing is
// written and the work stays pending (a web page keeps them in its own storage as it is hidden).
std::optional<std::string> PendingWorkBytes();

// The user asks to close the window. With work pending the host asks first: returns when the
// user carries on; ends the program otherwise, keeping the work when the question could not be
// asked.
void CloseRequested();

// An end that the user did not choose, or a confirmed exit: with a person at the keyboard and
// work pending, writes the recovery file. Returns the line (ended by CR LF) that tells where,
// or why it could not be written; empty when nothing was to be kept. A confirmed exit tells
// of a folder that is not trusted but of no other failure: it ends as it did before anything
// was kept on it.
std::string KeepUnsavedWork(bool confirmed_exit = false);

// Work that a choice of the user is about to replace (choice 0, a load): with a person at the
// keyboard it is kept in a recovery file first, without a word, whatever comes of it. The work
// watched stays pending.
void KeepReplacedWork(std::string_view file_bytes);

}  // namespace tabrxed
