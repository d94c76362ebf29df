// The copy of the marked layers between two drawings, shared by register
// (the open drawing into a layer-set file) and call (a layer-set file into
// the open drawing).
#pragma once

#include <cstdint>

namespace tiertool {

// Copy kinds.
inline constexpr int32_t kCopyRegister = 5;
inline constexpr int32_t kCopyCall = 6;
// The highest drawing version a layer-set file may have.
inline constexpr int16_t kMaxReadableVersion = 250;

}  // namespace tiertool

extern "C" {

// Copies the marked layers (elements and definitions) and the view fields
// from SRC_DBNAME to DIS_DBNAME; register also copies the header, paper and
// mode information and gives the file a layer 1 "手入力データ".
void LAY_DB_COPY(int32_t now_work, const char* SRC_DBNAME, const char* DIS_DBNAME);

}  // extern "C"
