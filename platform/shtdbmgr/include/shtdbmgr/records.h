// Records of the sheet-database manager "SHTDBMGR": the 256-byte request
// record, the 28-byte sheet handle, and the 311-byte sheet message with its
// cell address and cell value. Shared by the server stand-in, the client of
// Y4APPKIT and the host's sheet-task stand-in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qcore/record.h"

// The request record: one buffer for a request and its reply (the reply
// overwrites the request). Fields overlap by request code, so the record is
// kept as bytes and read with the offsets below (shtdbmgr::req).
struct QOR_PACKED SHTDBMGR_REQ {
  uint8_t b[256];
};
QOR_RECORD(SHTDBMGR_REQ, 256);

// The handle of one open sheet, owned by the caller. The server part is the
// server's (reply bytes 19-42 of an open); its first 4 bytes are the sheet
// handle of item requests and its first 2 bytes (signed) the write-buffer
// slot. The sheet number is the sheet's number on the form server, -1 for a
// sheet not registered there.
struct QOR_PACKED SHEET_REC {
  uint8_t part[24];
  int32_t sheet;
};
QOR_RECORD(SHEET_REC, 28);
QOR_OFFSET(SHEET_REC, sheet, 24);

// A cell of an on-screen sheet.
struct QOR_PACKED SHEET_CELL {
  int16_t kind;   // address kind (128 in the close notice)
  int16_t spare;  // not interpreted
  int16_t page;   // from 1
  int16_t item;   // the column
  int16_t line;   // from 1
};
QOR_RECORD(SHEET_CELL, 10);

// A cell value: a type tag and the value (see shtdbmgr::tag).
struct QOR_PACKED SHEET_VALUE {
  uint8_t tag;
  uint8_t v[201];
};
QOR_RECORD(SHEET_VALUE, 202);

// The sheet message: one buffer for a message and its reply.
struct QOR_PACKED SHEET_MSG {
  uint8_t word[2];     // first byte 0
  uint8_t request;     // 1 in requests, 0 in answers
  uint8_t result;      // set by the receiver
  uint8_t id[4];       // id of the last message received on the channel
  uint8_t answer;      // 0 in requests, 1 in answers
  int16_t code;
  uint8_t body[300];
};
QOR_RECORD(SHEET_MSG, 311);
QOR_OFFSET(SHEET_MSG, id, 4);
QOR_OFFSET(SHEET_MSG, answer, 8);
QOR_OFFSET(SHEET_MSG, code, 9);
QOR_OFFSET(SHEET_MSG, body, 11);

namespace shtdbmgr {

inline constexpr const char* kServerName = "SHTDBMGR";
inline constexpr int kReqSize = 256;
inline constexpr int kMsgSize = 311;
inline constexpr int kBlockSize = 5120;  // one flushed write block
inline constexpr int kMaxItemData = 201; // item data, request bytes 14-214
inline constexpr int kSlots = 11;        // write-buffer slots 0 to 10

// Offsets in SHTDBMGR_REQ.
namespace req {
inline constexpr int kWord = 0;
inline constexpr int kMarker = 2;      // 1 in every request
inline constexpr int kResult = 3;
inline constexpr int kCode = 4;
inline constexpr int kSheet = 6;       // sheet number (1, 2, 3), sheet handle (4 bytes), database handle (6 bytes), flush count
inline constexpr int kName = 10;       // length-prefixed sheet or form name (codes 1, 2, 3)
inline constexpr int kRecno = 10;      // item record number (10, 11, 12, 51); replies to 50, 52, 103
inline constexpr int kItem = 12;       // item number; code 111 field number; replies to 5, 108, 109
inline constexpr int kRecno32 = 12;    // record number of 112, 118, 119; reply to 122
inline constexpr int kDbHandle = 12;   // reply to 129
inline constexpr int kData = 14;       // item data (201 bytes); field-map text; replies to 51 at 14 and 16
inline constexpr int kPart = 19;       // server part, 24 bytes
inline constexpr int kFlag = 43;       // open or write flag
inline constexpr int kLength = 215;    // item data length
inline constexpr int kMode = 219;      // write mode; reply to 10: item status
inline constexpr int kRecLength = 230; // record length of 112, 118, 119, 135
}  // namespace req

// Request codes.
namespace code {
inline constexpr int16_t kOpen = 1;
inline constexpr int16_t kWrite = 2;
inline constexpr int16_t kRegister = 3;     // output-sheet close
inline constexpr int16_t kLabelDbno = 5;
inline constexpr int16_t kReadItem = 10;
inline constexpr int16_t kWriteItem = 11;
inline constexpr int16_t kWriteItem2 = 12;
inline constexpr int16_t kRecCount = 50;
inline constexpr int16_t kRecPos = 51;
inline constexpr int16_t kPageSize = 52;
inline constexpr int16_t kClear = 60;
inline constexpr int16_t kFlush = 97;
inline constexpr int16_t kMacroStart = 98;
inline constexpr int16_t kMacroEnd = 99;    // a SHEET_MSG
inline constexpr int16_t kDbCount = 103;
inline constexpr int16_t kRecLen = 108;
inline constexpr int16_t kFieldCount = 109;
inline constexpr int16_t kFieldMap = 111;
inline constexpr int16_t kReadRec = 112;
inline constexpr int16_t kWriteRec2 = 118;
inline constexpr int16_t kWriteRec = 119;
inline constexpr int16_t kRecordCount = 122;
inline constexpr int16_t kInitDb = 123;
inline constexpr int16_t kDbHandle = 129;
inline constexpr int16_t kInitRec = 135;
}  // namespace code

// Messages on the server link (SHEET_MSG codes).
namespace msg {
inline constexpr int16_t kFormChange = 71;
inline constexpr int16_t kFormQuery = 75;
}  // namespace msg

// Entry kinds of a flushed write block.
inline constexpr int16_t kEntryItem = 16;
inline constexpr int16_t kEntryRecord = 142;
inline constexpr int kEntryHeader = 14;

// Tags of SHEET_VALUE.
namespace tag {
inline constexpr uint8_t kI1 = 0, kI2 = 1, kI4 = 2, kSR = 3, kLR = 4, kText = 5, kChars = 6,
                         kBool = 7, kThree = 8;
}  // namespace tag

// Offsets in the body of a cell message.
namespace body {
inline constexpr int kCell = 0;
inline constexpr int kValue = 10;
inline constexpr int kText61 = 12;   // received code 61: sub-kind at 10, text at 12
inline constexpr int kThree = 212;   // three 8-byte values
inline constexpr int kSub = 236;
}  // namespace body

}  // namespace shtdbmgr
