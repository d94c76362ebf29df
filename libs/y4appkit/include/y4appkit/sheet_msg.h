// Sheet messages and sheet dialog events (modules SHTMSG and SHTEVENT): the
// 311-byte SHEET_MSG exchanged with the sheet task on the library's message
// channel, and the event layer on top of it (events 301 to 310).
//
// Records in shtdbmgr/records.h: SHEET_MSG, SHEET_CELL (10 bytes), SHEET_VALUE
// (202 bytes: tag, value). ST_SEND_CMN_SET must be called before any other
// operation here. Operations that take a SHEET_REC send that sheet's
// buffered writes first. None takes a server lock.
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"

extern "C" {

// ------------------------------------------------------------- raw messages

// Keeps a copy of the 256-byte task-channel block as the message channel.
void ST_SEND_CMN_SET(const void* channel);
// Receives one message and keeps its id. Code 20 with sub-kind 21 gives a
// value of tag 8 (body 212-235); code 61 a text value (body 12) and the
// sub-kind of body 10. result := the message's result byte.
void GET_MESSAGE(const SHEET_REC* rec, int32_t* code, SHEET_CELL* cell, SHEET_VALUE* value,
                 int32_t* sub, int32_t* result);
// Sends a request (sub-kind 13) and waits for its answer.
void SEND_MESSAGE(const SHEET_REC* rec, int16_t code, const SHEET_CELL* cell,
                  const SHEET_VALUE* value, int32_t* result);
// Answers the last message received; for code 61 the value's text goes to
// body 12 too, cut to 10 bytes without splitting a double-byte character.
void DISPATCH_MESSAGE(const SHEET_REC* rec, int16_t code, const SHEET_CELL* cell,
                      const SHEET_VALUE* value, int16_t sub, int32_t spare);
// Request with a whole body: block bytes 2-301 are the body, and receive
// the reply's body.
void REQUEST_MESSAGE(const SHEET_REC* rec, int16_t code, uint8_t* block302, int32_t* result);
// Message 110: the sheet's server part from the sheet task.
void SDBM_REQUEST(SHEET_REC* rec, int32_t* result);
// Message 71: a format change of a cell (page set to 1).
void SEND_FORM_CHANGE(const SHEET_REC* rec, int32_t spare, const SHEET_CELL* cell,
                      const int16_t* change2, int32_t* result);
// Messages 16 and 111: result 0 when the sheet was hidden, else 1.
void SHEET_HIDESHEET(int32_t* result);
// Receive and send without the message id.
void PIC_GET_MESSAGE(int32_t* code, uint8_t* block302, int32_t* result);
void PIC_SEND_MESSAGE(int16_t code, const uint8_t* block302, int32_t* result);
// Buttons: 112 (all states), 221 (set one), 114 (ask one). caption25 is a
// length byte and up to 24 characters.
bool REQUEST_BOTAN(int32_t button);
void SET_SHEET_BOTAN(int16_t a, int16_t b, int16_t c, const uint8_t* caption, int32_t* result);
bool REQ_SHEET_BOTAN(int16_t button, int32_t* value, uint8_t* caption25);
// Names the drawing page when it has no name (and tells the sheet task, 17).
void ST_NAME_SET(const uint8_t* name);

// ------------------------------------------------------------------- events

// The start-up wait for the sheet task's first event.
bool FIRST_GET_MSG(SHEET_REC* rec, bool* first, int32_t* code, SHEET_CELL* cell);
// The next event (301 to 310, or the code itself) with its cell and value.
void GET_SHT_MSG(const SHEET_REC* rec, int32_t* event, SHEET_CELL* cell, SHEET_VALUE* value);
// Answers an event.
void DISPATCH_SHT_MSG(const SHEET_REC* rec, int32_t event, const SHEET_CELL* cell,
                      const SHEET_VALUE* value);
// Message 20: a value for the cell at item (the caller's cell is not changed).
void SHEET_DATA_SEND(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item,
                     const SHEET_VALUE* value);
void SEND_I1(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, uint8_t x);
void SEND_I2(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, int16_t x);
void SEND_I4(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, int32_t x);
void SEND_SR(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, float x);
void SEND_LR(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, double x);
void SEND_ST(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, const uint8_t* text);
void SEND_ST40(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, const uint8_t* text);
void SEND_ST16(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, const uint8_t* text);
void SEND_CH(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, const char* text200);
void SEND_BL(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, bool x);
// Page overflow: when the cell's line is past maxline, 41 (past maxpage),
// 40 and request 80 for the next page (SHEET_MAX_CHECK2 first sends the
// value to the unchanged cell).
void SHEET_MAX_CHECK(const SHEET_REC* rec, int32_t maxline, const SHEET_CELL* cell,
                     const SHEET_VALUE* value, int32_t maxpage);
void SHEET_MAX_CHECK2(const SHEET_REC* rec, int32_t spare, int32_t maxline,
                      const SHEET_CELL* cell, const SHEET_VALUE* value, int32_t maxpage);
// Cell formats (message 71, change kind 0).
void CHG_KYORI_KETA(const SHEET_REC* rec, int16_t item, int16_t format);
void CHG_ZHY_KATA(const SHEET_REC* rec, int16_t item, int16_t format);
void CHG_HORI_KETA(const SHEET_REC* rec, int16_t item, int32_t mode);
// One byte of record 1 of an item.
void SHEET_JKN_GET(const SHEET_REC* rec, int16_t item, int32_t* value);
// Event 300: the close notice (message 50, address kind 128, sub-kind 13).
void SHEET_CLOSE_SYORI(const SHEET_REC* rec, int32_t event);

}  // extern "C"
