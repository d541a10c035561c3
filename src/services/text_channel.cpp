// Placeholder until the text channel lands.
#include "services/text_channel.h"

namespace tabrxed {
void OpenChannel(std::string_view, int, int, std::source_location) {}
void WriteText(int, std::string_view, std::source_location) {}
void WriteTextLine(int, std::string_view, std::source_location) {}
void WriteIntegerLine(int, int, std::source_location) {}
// Gives 0 for each channel number, opened or not: the calls here keep no state and raise no error,
// so their order has no effect.
std::int16_t ReadInteger(int, std::source_location) { return 0; }
void CloseChannel(int, std::source_location) {}
void AbandonAllChannels() {}
}  // namespace tabrxed
