// Request block of the road-database server "HWYDAT  " and the records it
// keeps. Shared by the server stand-in and the road program common's
// client. The block is 2562 bytes each way; the request code is the int16
// at 0 and the reply comes back in place (fields a request does not touch
// keep what the client left there).
#pragma once

#include <cstddef>
#include <cstdint>

#include "qcore/record.h"

struct QOR_PACKED ROAD_SR_BLOCK {
  uint8_t b[2562];
};
QOR_RECORD(ROAD_SR_BLOCK, 2562);

namespace hwydat {

inline constexpr const char* kServerName = "HWYDAT  ";
inline constexpr const char* kProgram = "HWYDAT.EXE     ";

inline constexpr size_t kRoadRecord = 832;   // road record
inline constexpr size_t kLongRecord = 36;    // longitudinal work record
inline constexpr size_t kHead = 38;          // cross-section head
inline constexpr size_t kRoutePath = 256;    // route work path, blank padded

// Link and unlink codes.
inline constexpr int16_t kLongLink = 1, kLongUnlink = 2;
inline constexpr int16_t kSectLink = 31, kSectUnlink = 32;
inline constexpr int16_t kRoadLink = 172, kRoadUnlink = 170;
inline constexpr int16_t kRouteLink = 202, kRouteUnlink = 203;
inline constexpr int16_t kLock = -3, kUnlock = -4;
// Longitudinal work data.
inline constexpr int16_t kLongRead = 7, kLongWrite = 8, kLongSeek = 10;
// Cross sections.
inline constexpr int16_t kSectOpen = 33, kSectClose = 35, kHeadRead = 36, kHeadWrite = 37;
inline constexpr int16_t kFirstStation = 49, kNextStation = 51;
// Road records.
inline constexpr int16_t kRoadRead = 173, kRoadSeek = 176;

// Field offsets.
inline constexpr size_t kDistance = 2;       // real64 (longitudinal, road record)
inline constexpr size_t kLongKind = 10;      // byte: kind sought (10)
inline constexpr size_t kLongRec = 11;       // 36 bytes
inline constexpr size_t kLongStatus = 47;    // byte
inline constexpr size_t kRoadStatusSeek = 10;  // byte: 0 found
inline constexpr size_t kRoadKind = 11;      // byte: kind sought (176)
inline constexpr size_t kRoadRec = 12;       // 832 bytes
inline constexpr size_t kRoadStatusRead = 844;
inline constexpr size_t kStation = 2;        // int16
inline constexpr size_t kPlus = 4;           // real32
inline constexpr size_t kHeadAt = 8;         // 38 bytes
inline constexpr size_t kStationStatus = 2448;
inline constexpr size_t kPath = 2;           // 256 characters
inline constexpr size_t kRouteName = 258;    // string[16]: length byte, 16 characters

// Status bytes: 0 done / found, 1 not found or no route, 2 refused.
inline constexpr uint8_t kFound = 0;
inline constexpr uint8_t kNotFound = 1;
inline constexpr uint8_t kFailed = 2;
// A refused route link answers -1 in place of its code.
inline constexpr int16_t kRefusedCode = -1;

}  // namespace hwydat
