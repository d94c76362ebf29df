// What the DXF condition programs DXFOCND and DXFICND share: the exchange
// with the converter that starts them, and the window of numbered fields in
// which the user sets the conditions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dxfcnd {

inline constexpr int32_t kDbcbSize = 284;
inline constexpr int32_t kNameSize = 81;

// The converter's side of the exchange as the program took it.
struct Exchange {
  uint8_t dbcb[kDbcbSize] = {};
  uint8_t name[kNameSize] = {};  // length byte and up to 80 characters
};

// Opens the task channel and takes the control block and the DXF file
// name. False when the program was not started as a task or the starter
// sent less; nothing is answered then. Each message is written to the call
// log (QOR_CALL_LOG) as "<program> recv <bytes>"; the name's line adds the
// name and the number of non-zero bytes after it ("padding").
bool take_exchange(const char* program, Exchange& x);
// Answers the control block as it came and, when `valid` is given, the
// valid flag (one byte); each message logged as "<program> send <bytes>".
void answer_exchange(const char* program, const Exchange& x, const uint8_t* valid);

// One whole-number field of the window: its caption (code page 932, at most
// 16 columns), the values it accepts, the value and its width in digits.
struct Field {
  std::string caption;
  int32_t lo, hi;
  int32_t value;
  int32_t width;
};

// Shows the fields one per line under `title` and lets the user change
// them: a typed value outside its range sounds the error and is asked
// again; a value typed (0) goes on to the next field (from the last to the
// first), down (3) and up (1) move without leaving the list; 5 or 8
// confirms, 7 cancels (as does the end of a console script). True when confirmed; the fields then
// hold the values typed.
bool edit_fields(const std::string& title, std::vector<Field>& fields);

}  // namespace dxfcnd
