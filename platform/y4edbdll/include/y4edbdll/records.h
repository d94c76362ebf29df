// Records of the entity database: the information record of an entity, its
// child records, and the parts of the 1536-byte control block that the
// entity-database library and its server keep.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qcore/record.h"

// Entity information record (55 bytes).
struct QOR_PACKED EREC {
  int16_t JK;        // entity kind code
  int16_t FACE_INF;  // face information word
  int8_t FK;         // figure kind code
  int32_t FIP;       // figure number, 0 = no figure (a reserved name)
  int32_t OPRC_ID;   // operation id, -1 = none
  uint8_t EFLAG;     // flag byte
  uint8_t ENM[41];   // entity name: length byte and up to 40 characters
};
QOR_RECORD(EREC, 55);
QOR_OFFSET(EREC, FK, 4);
QOR_OFFSET(EREC, FIP, 5);
QOR_OFFSET(EREC, OPRC_ID, 9);
QOR_OFFSET(EREC, EFLAG, 13);
QOR_OFFSET(EREC, ENM, 14);

// Child record of an entity (12 bytes).
struct QOR_PACKED GREC {
  int16_t JK;       // entity kind code of the child (100 and above)
  int16_t MEN_INF;  // flag word
  int32_t EID;      // owning level-0 entity
  int32_t OPRC_ID;  // operation id, -1 = none
};
QOR_RECORD(GREC, 12);

namespace qor::edb {

constexpr size_t kEdbSize = 1536;
constexpr size_t kFdbOffset = 512;  // the figure-database control block
constexpr size_t kFdbSize = 512;

// Where the entity-database library keeps its state in the control block
// (the link record fills offsets 0 to 255, the figure-database block 512 to
// 1023). The server and the library share these fields: every request
// carries the block and the reply replaces it.
namespace blk {
constexpr size_t kMagic = 256;      // u32 "QEDB" once started
constexpr size_t kSlot = 260;       // u32 client state of the library (process-local)
constexpr size_t kPid = 264;        // i32 process that owns kSlot
constexpr size_t kPos = 268;        // i32 id of the current record
constexpr size_t kPosKind = 272;    // u8: 0 none, 1 entity, 2 child, 3 end of data
constexpr size_t kSeek = 273;       // u8: the last search (SeekKind)
constexpr size_t kRtn = 274;        // i16 result of the last seek/position/put
constexpr size_t kRtnId = 276;      // i32 id found by it
constexpr size_t kSeekFk = 280;     // i32 figure kind / owner of the search
constexpr size_t kSeekArg = 284;    // i32 figure number / kind / number of the search
constexpr size_t kSeekMode = 288;   // u8 how the name is compared (NameMode)
constexpr size_t kSeekName = 289;   // 41 bytes: the searched name (length byte first)
constexpr size_t kSrcnFk = 330;     // i32 figure kind of the last name-part search
constexpr size_t kSrcnName = 334;   // 17 bytes: its name part
constexpr size_t kSrcnLast = 351;   // i32 the entity it answered last
constexpr size_t kWalkMode = 355;   // u8 range walk: 0 none, 1 numbers, 2 names
constexpr size_t kWalkFk = 356;     // i16
constexpr size_t kWalkKind = 358;   // u8 element kind
constexpr size_t kWalkCur = 359;    // i32 current value
constexpr size_t kWalkLast = 363;   // i32 last value
constexpr size_t kWalkStep = 367;   // i8 +1 or -1
constexpr size_t kWalkPrefix = 368; // 17 bytes
constexpr size_t kWalkSub = 385;    // i32 id inside the current value's matches
constexpr size_t kLocks = 389;      // i32 lock depth held through this block
constexpr size_t kCursor = 393;     // i32 the last id the current search found
// The store the block works on, written by the server at the start request
// (a host folder, as UTF-8 bytes): u32 "QSTR", u16 length, then the bytes.
constexpr size_t kStoreRef = 1024;
constexpr size_t kStoreRefMax = 250;
// The server writes the same reference at offset 256 of the figure-database
// block, where the figure library's start call finds it.
constexpr size_t kFdbStoreRef = 256;
}  // namespace blk

enum SeekKind : uint8_t { kSeekNone = 0, kSeekPos, kSeekFig, kSeekName, kSeekChild, kSeekPart };
enum NameMode : uint8_t { kNameRaw = 0, kNameFull, kNameNumber };

constexpr uint32_t kMagicEdb = 0x42444551;  // "QEDB"
constexpr uint32_t kMagicRef = 0x52545351;  // "QSTR"

}  // namespace qor::edb
