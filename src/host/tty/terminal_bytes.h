// Splits the bytes that a terminal sends into keys: escape sequences, Esc followed at once by a
// character (Alt with it), a lone Esc, UTF-8 characters, and the answers a terminal gives to
// queries, which are no keys. Pure, so that every way of cutting the bytes can be checked.
#pragma once

#include <cstddef>
#include <string_view>

#include "host/tty/terminal_keys.h"

namespace tabrxed {

// How long a lone Esc waits for the rest of a sequence or for the character of an Alt key.
inline constexpr int kEscapeDelayMs = 50;
// The most a byte inside a sequence may lag behind the one before it.
inline constexpr int kSequenceByteMs = 20;

struct SplitKey {
  std::size_t length = 0;  // bytes taken; 0 while they are only the start of a key
  DecodedKey key;
};

// The key at the start of bytes (not empty). settled says that no more bytes have come within
// the delay above, so that what has begun is taken as it stands: Esc alone is the Esc key.
// When settled, at least one byte is taken.
SplitKey SplitTerminalKey(std::string_view bytes, bool settled);

}  // namespace tabrxed
