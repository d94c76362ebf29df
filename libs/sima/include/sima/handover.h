// The SIMA file name another program hands over in system memory, and the
// figure check request of the element-database server.
#pragma once

#include <cstdint>
#include <string>

namespace sima {

// System memory slot of the hand-over: a flag byte (bit 0: a name is
// waiting), then a length-prefixed name of up to 80 characters.
constexpr int32_t kHandOverSlot = 0xFC50;
constexpr int32_t kHandOverSize = 82;

// Takes the waiting name (the flag is cleared, so it is taken once); found
// is the flag byte. Without a waiting name `name` is left as it was.
void GETM_STR(std::string& name, bool& found);
// Element-database request 161 about a figure (kind, number); no answer.
void FDBCHKER(uint8_t* edb, uint8_t figure_kind, int32_t number);

}  // namespace sima
