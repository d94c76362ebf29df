// Road conditions in the application common area.
//
// The road programs share their drawing and survey conditions through the
// base system's application common areas 0 and 1 (AP_COM_AREA_GET/PUT, by
// byte offset). Road drawing conditions: 20 kinds (0..19), each moved to and
// from a 768-byte record; every kind mirrors its own pieces of the two
// areas (src/condition_map.cpp holds the one table of them). Survey
// conditions: 5 kinds (0..4), 129-byte records, byte 0 the kind, bytes 1..
// the kind's area of area 1.
//
// Every transfer starts with the system-id check (context.h): under a
// wrong CAD system the message is shown once and the program ends
// (CSYS_END); nothing is moved. A road kind outside 0..19 or a survey kind
// outside 0..4 moves nothing.
//
// Pens: the area keeps one byte per pen, the record one 16-bit word. A read
// widens the byte; a write stores a word of 0..99 as it is and any other as
// 1. Some reals are real32 in the area and real64 in the record.
#pragma once

#include <cstdint>

namespace road {

inline constexpr int kGrJknSize = 768;  // road drawing condition record
inline constexpr int kGrJknKinds = 20;
inline constexpr int kSJknSize = 129;   // survey condition record
inline constexpr int kSJknKinds = 5;
inline constexpr int kModeRecordSize = 48;  // CRTJKN_MODEGET/PUT record, data from byte 11

// ------------------------------------------------- road drawing conditions

// Reads kind `kind` into the 768-byte record (bytes the kind does not
// mirror are left as they are).
void RCL_GRJKN(uint8_t kind, uint8_t* record);
// Writes the pieces of the kind that both writers write.
void STR_GRJKN2(uint8_t kind, const uint8_t* record);
// STR_GRJKN2, then the pieces only the full writer writes.
void STR_GRJKN(uint8_t kind, const uint8_t* record);
// The pen converters of the two directions: `count` area bytes widened to
// words, and `count` words narrowed (0..99, else 1) and written.
void PEN_SET(int32_t area, int32_t offset, uint16_t* words, int32_t count);
void PEN_GET(int32_t area, int32_t offset, const uint16_t* words, int32_t count);
// The mode bytes of kind 0 (mode 0..5) to and from the caller's 48-byte
// record, whose data starts at byte 11; PUT stores kind 0 again whole.
void CRTJKN_MODEGET(uint8_t mode, uint8_t* record);
void CRTJKN_MODEPUT(uint8_t mode, const uint8_t* record);

// ------------------------------------------------------ survey conditions

// Byte 0 of the 129-byte record names the kind.
void RCL_SJKN(uint8_t* record);
void STR_SJKN(const uint8_t* record);
void RCL_JKN(uint8_t* record);
void STR_JKN(const uint8_t* record);
// Area-1 offsets of the survey condition kinds 0..4.
int16_t COM_NO_AREA();     // 4128, 2 bytes
int16_t COM_SOK_AREA();    // 4130, 25 bytes: station name, interval r32 at 9, origin r64 at 17
int16_t COM_SUCHI_AREA();  // 4162, 8 bytes
int16_t COM_STGIA_AREA();  // 4178, 9 bytes
int16_t COM_DUMMY_AREA();  // 4194, 128 bytes

// ----------------------------------- small fixed conditions (no id check)

void RCL_OPEN_DUMMY(int32_t& a, int32_t& b, int32_t& c);  // bytes at 1:50, 1:51, 1:52
void STR_OPEN_DUMMY(uint8_t a, uint8_t b, uint8_t c);
void RCL_BKOUBAI(uint8_t* value);        // 4 bytes at 0:752
void STR_BKOUBAI(const uint8_t* value);
void RCL_OKIGOJKN(uint8_t* record);      // 19 bytes at 0:1746
void STR_OKIGOJKN(const uint8_t* record);
void RCL_HNAMEJKN(uint8_t* record);      // 42 bytes at 0:1765
void STR_HNAMEJKN(const uint8_t* record);
void RCL_RRNDJKN(uint8_t* record);       // 3 bytes at 0:1807
void STR_RRNDJKN(const uint8_t* record);

}  // namespace road
