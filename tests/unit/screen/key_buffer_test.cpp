#include "screen/key_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/run_time_errors.h"
#include "support/scripted_host.h"

namespace tabrxed {
namespace {

using testing::ErrorOf;
using testing::ServiceTest;

using KeyBufferTest = ServiceTest;

// A script's whole input is ready at once; the buffer takes only a bounded part of it, so that
// memory does not grow with the input, and every key still comes, in order.
TEST_F(KeyBufferTest, KeysBeyondTheBufferWaitWithTheHost) {
  constexpr int kKeys = 100000;
  for (int i = 0; i < kKeys; ++i) host.Type(std::string(1, static_cast<char>('a' + i % 26)));
  EXPECT_EQ(KeyPoll(), "a");
  EXPECT_GT(host.pending(), kKeys - 1000u);
  for (int i = 1; i < kKeys; ++i) {
    const std::string expected(1, static_cast<char>('a' + i % 26));
    if (i % 2 == 0) {
      ASSERT_EQ(KeyPoll(), expected) << "key " << i;
    } else {
      ASSERT_EQ(NextKeyEvent().key, expected) << "key " << i;
    }
    ASSERT_GT(host.pending() + 1000u, static_cast<unsigned>(kKeys - i)) << "key " << i;
  }
  EXPECT_EQ(ErrorOf([] { WaitKey(); }), 62);
}

// Ctrl+Break still overtakes the keys waiting in the buffer.
TEST_F(KeyBufferTest, ABreakDropsTheKeysTypedBeforeIt) {
  host.TypeText("abc");
  host.Push({HostEvent::Kind::kBreak, {}});
  host.TypeText("d");
  KeyEvent event = NextKeyEvent();
  EXPECT_TRUE(event.is_break);
  EXPECT_EQ(NextKeyEvent().key, "d");
}

}  // namespace
}  // namespace tabrxed
