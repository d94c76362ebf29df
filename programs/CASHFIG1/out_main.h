// Module OUT_MAIN: the documents of one input sheet (or, for sheet number
// -1, of the parcel list of "d6288prn.txt" in the current folder).
#pragma once

#include <cstdint>
#include <string>

namespace cashfig1 {

void OUT_MAIN(int32_t sheet_number, const std::string& form);

// The progress window "座標面積計算書（図付）".
void WND_MSG_STT();
void WND_MSG_CHG(const uint8_t* parcel);
void WND_MSG_END();

}  // namespace cashfig1
