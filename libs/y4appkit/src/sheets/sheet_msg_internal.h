// Internal routines of the sheet messages shared with the event layer:
// the message channel, building, sending and receiving one SHEET_MSG.
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"

namespace appkit {

// A message of the code: request (flag 1, answer 0) or answer (flag 0,
// answer 1), with the id of the last message received.
SHEET_MSG sheet_msg(int16_t code, bool answer);
// The cell at body 0, the value at body 10, the sub-kind at body 236 (a
// null cell or value leaves its bytes zero).
void sheet_msg_cell(SHEET_MSG& m, const SHEET_CELL* cell, const SHEET_VALUE* value, int16_t sub);
// The text of a code-61 answer at body 12: the value's text cut to 10
// bytes without splitting a double-byte character.
void sheet_msg_text61(SHEET_MSG& m, const SHEET_VALUE* value);
void sheet_msg_send(SHEET_MSG& m);
// Receives one message (keeping its id when asked); the channel's status.
// A failed receive leaves a zero message with result 1.
int32_t sheet_msg_recv(SHEET_MSG& m, bool keep_id);
// Send, then receive the reply into m; the reply's result byte.
int32_t sheet_msg_exchange(SHEET_MSG& m);
// Code, cell, value and sub-kind of a received message, as GET_MESSAGE
// returns them (code 20 sub-kind 21: tag 8; code 61: text and sub-kind of
// body 10).
void sheet_msg_unpack(const SHEET_MSG& m, int32_t* code, SHEET_CELL* cell, SHEET_VALUE* value,
                      int32_t* sub);
// Sends the sheet's buffered writes before a message about it.
void sheet_msg_flush(const SHEET_REC* rec);

}  // namespace appkit
