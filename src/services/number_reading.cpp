// Placeholder until number reading lands.
#include "services/number_reading.h"

namespace tabrxed {
NumberReading ReadNumber(std::string_view, std::size_t start) { return {0, start, 0}; }
TextItemReading ReadTextItem(std::string_view, std::size_t start) { return {{}, start}; }
}  // namespace tabrxed
