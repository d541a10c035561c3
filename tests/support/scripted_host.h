// A host for in-process tests: serves scripted events, records what the program shows.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "program/session.h"
#include "support/event_script.h"

namespace tabrxed::testing {

class ScriptedHost : public Host {
 public:
  // Keys to deliver, in order; each a PC key string.
  void Type(const std::string& key) { script_.Push({HostEvent::Kind::kKey, key}); }
  // Each byte of text as one key.
  void TypeText(const std::string& text);
  void Push(HostEvent event) { script_.Push(std::move(event)); }
  // The keys after this mark are typed later: a look without waiting stops here, a wait passes.
  void Pause() { script_.Pause(); }
  std::size_t pending() const { return script_.pending(); }

  void Present(const DisplayView& view) override;
  // Delivers the next scripted event; once they are used up, the end of input.
  HostEvent WaitEvent(int timeout_ms) override;
  void Bell() override { ++bells; }
  // With console_fails set, fails as the stream host does once standard output is gone.
  void WriteConsole(std::string_view bytes) override {
    if (console_fails) throw ConsoleOutputFailure{EPIPE};
    console.append(bytes);
  }
  bool ShowsScreen() const override { return shows_screen; }
  void Restore() override { ++restores; }
  // Answers every question before closing with close_answer, and counts them.
  CloseAnswer AskBeforeClosing(const CloseQuestion& question) override {
    ++questions;
    last_question_text = question.text;
    return close_answer;
  }

  bool shows_screen = true;
  bool console_fails = false;
  int bells = 0;
  int restores = 0;
  int presents = 0;
  int waits = 0;  // calls that asked to wait (timeout other than 0)
  CloseAnswer close_answer = CloseAnswer::kNotAsked;
  int questions = 0;
  std::string last_question_text;
  std::string console;  // bytes given to WriteConsole
  DisplayView last_view;
  std::vector<std::string> titles;  // each title presented, once for each change
  // Called with each key or mouse event just before it is delivered.
  std::function<void(const HostEvent&)> before_event;

 private:
  EventScript script_;
};

// A fresh ScriptedHost with a session of its own: the screens as at program start, no key
// waiting, the redirection "neither" unless a test sets it. Channels left open by a test are
// abandoned at its end.
class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Ends the session and starts another on the same host, as a new run would.
  void NewSession(Redirection redirection = {});
  ScriptedHost host;
  std::optional<Session> session;
};

}  // namespace tabrxed::testing
