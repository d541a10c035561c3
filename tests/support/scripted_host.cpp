/*
 * Plays the user and the display for tests run in one process: events come out of the script in
 * order, and every view presented is counted and kept. The fixture puts a fresh session on the
 * same host for each test.
 */
#include "support/scripted_host.h"

#include "files/file_calls.h"
#include "files/text_channel.h"
#include "program/session.h"
#include "screen/key_buffer.h"
#include "screen/screen_state.h"

namespace tabrxed::testing {

void ScriptedHost::TypeText(const std::string& text) {
  for (char c : text) Type(std::string(1, c));
}

void ScriptedHost::Present(const DisplayView& view) {
  ++presents;
  last_view = view;
  // Only a change adds a title: A, A, B, A presented in turn leaves A, B, A.
  if (titles.empty() || titles.back() != view.title) titles.emplace_back(view.title);
}

HostEvent ScriptedHost::WaitEvent(int timeout_ms) {
  if (timeout_ms != 0) ++waits;
  HostEvent event = script_.Next(timeout_ms);
  const bool input = event.kind == HostEvent::Kind::kKey || event.kind == HostEvent::Kind::kPointer;
  if (input && before_event) before_event(event);
  return event;
}

void ServiceTest::SetUp() { NewSession(); }

void ServiceTest::TearDown() {
  ClearFileFaults();
  session.reset();
}

void ServiceTest::NewSession(Redirection redirection) { session.emplace(&host, redirection); }

}  // namespace tabrxed::testing
