// Module MEN_MEMO: the boundary points of a parcel as the figure database
// holds them (point number and coordinate record, in the order read, at
// most 2001) and their bounding box.
#pragma once

#include <cstdint>

#include "y4appkit/records.h"

namespace cashfig1 {

inline constexpr int32_t kMemoPoints = 2001;

// Reads the face of the parcel (41-byte name) into the memo; false when the
// parcel, its figure or a vertex cannot be read (the memo keeps what was
// read).
bool MEN_MEMO_INIT(const uint8_t* parcel);
void MEN_MEMO_FINI();
int16_t MEN_MEMO_MAX();
void MEN_MEMO_MAXMIN(COD_REC* minimum, COD_REC* maximum);
// Appends a point while the memo holds fewer than 2001.
void MEMO_SET(int32_t number, const COD_REC& record);

}  // namespace cashfig1
