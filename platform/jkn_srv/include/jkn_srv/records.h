// Records of the calculation-condition server "JKN_SRV ": one condition
// page and the message that carries it, the same layout each way. Shared by
// the server stand-in and the client of Y4APPKIT.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qcore/record.h"

// One condition page: its name (a length byte and up to 10 characters) and
// value bytes 1 to 40 (value offset v is byte 10 + v of the page).
struct QOR_PACKED JKN_PAGE {
  uint8_t name[11];
  int8_t value[40];
};
QOR_RECORD(JKN_PAGE, 51);
QOR_OFFSET(JKN_PAGE, value, 11);

// The server's message. A request names the command, the page number, the
// sub-page and (to store) the page; the answer keeps the layout with the
// result in place of the command (0 done, -1 refused), the sub-page served
// and, for a fetch, the page.
struct QOR_PACKED JKN_MSG {
  int16_t command;
  int16_t page_no;
  int8_t sub_page;
  JKN_PAGE page;
};
QOR_RECORD(JKN_MSG, 56);
QOR_OFFSET(JKN_MSG, page_no, 2);
QOR_OFFSET(JKN_MSG, sub_page, 4);
QOR_OFFSET(JKN_MSG, page, 5);

namespace jkn {

inline constexpr const char* kServerName = "JKN_SRV ";
inline constexpr int kPages = 9;      // page numbers 0 to 8
inline constexpr int kSubPages = 9;   // stored sub-pages 1 to 9 of each page; 0 names the current one

// Commands.
inline constexpr int16_t kFetch = 1;
inline constexpr int16_t kStore = 2;
inline constexpr int16_t kAskCurrent = 10;
inline constexpr int16_t kSetCurrent = 11;

// Results in the answer's first two bytes.
inline constexpr int16_t kDone = 0;
inline constexpr int16_t kRefused = -1;

}  // namespace jkn
