// Module SHTMSG: the 311-byte messages between a sheet program and the
// sheet task on the library's message channel.
#include <algorithm>
#include <cstring>
#include <string>

#include "clients/appkit_clients.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "sheets/sheet_internal.h"
#include "sheets/sheet_msg_internal.h"
#include "y4appkit/sheet_msg.h"
#include "y4nubexd/y4nubexd.h"

namespace appkit {

namespace body = shtdbmgr::body;

namespace {

// Zero until ST_SEND_CMN_SET fills it, which has to happen before the first message is sent or
// received.
TCB g_channel{};
// Id of the last message taken with keep_id, which is what GET_MESSAGE asks for. sheet_msg stamps
// it on the messages it builds, so an answer carries the id of the message it answers.
uint8_t g_id[4] = {};

}  // namespace

void sheet_msg_send(SHEET_MSG& m) { C_SEND(&g_channel, &m, shtdbmgr::kMsgSize); }

int32_t sheet_msg_recv(SHEET_MSG& m, bool keep_id) {
  int32_t rc = C_RECV(&g_channel, &m, shtdbmgr::kMsgSize);
  if (rc != 0) {
    // Nothing arrived: no code and no body.
    std::memset(&m, 0, sizeof m);
    m.result = 1;
  }
  // After a failed receive m is already zero, so the kept id becomes zero too.
  if (keep_id) std::memcpy(g_id, m.id, 4);
  return rc;
}

SHEET_MSG sheet_msg(int16_t code, bool answer) {
  SHEET_MSG m{};
  m.request = answer ? 0 : 1;
  m.answer = answer ? 1 : 0;
  std::memcpy(m.id, g_id, 4);
  m.code = code;
  return m;
}

void sheet_msg_cell(SHEET_MSG& m, const SHEET_CELL* cell, const SHEET_VALUE* value, int16_t sub) {
  if (cell) std::memcpy(m.body + body::kCell, cell, sizeof *cell);
  if (value) std::memcpy(m.body + body::kValue, value, sizeof *value);
  qor::st_i16(m.body + body::kSub, sub);
}

// The reply replaces m, body included. Its id is not kept, so an exchange made while handling a
// message does not disturb the id the later answer needs.
int32_t sheet_msg_exchange(SHEET_MSG& m) {
  sheet_msg_send(m);
  sheet_msg_recv(m, false);
  return m.result;
}

void sheet_msg_flush(const SHEET_REC* rec) {
  // The refusal of a flushed entry stays for the sheet's next database
  // request; a message does not report it.
  if (rec) SHTDBMGR_BUFF_DRAW(sheet_link(), sheet_slot(rec->part));
}

// This text lies inside the area that sheet_msg_cell fills with the value, so it has to be written
// after that call, as DISPATCH_MESSAGE does.
void sheet_msg_text61(SHEET_MSG& m, const SHEET_VALUE* value) {
  if (!value) return;
  std::string_view t = qor::pstr_view(value->v);
  t = t.substr(0, qor::safe_cut(t, 10));
  m.body[body::kText61] = uint8_t(t.size());
  std::memcpy(m.body + body::kText61 + 1, t.data(), t.size());
}

void sheet_msg_unpack(const SHEET_MSG& m, int32_t* code, SHEET_CELL* cell, SHEET_VALUE* value,
                      int32_t* sub) {
  *code = m.code;
  std::memcpy(cell, m.body + body::kCell, sizeof *cell);
  std::memcpy(value, m.body + body::kValue, sizeof *value);
  *sub = qor::ld_i16(m.body + body::kSub);
  // Two kinds of message lay out the value area differently, so the plain copy made above is
  // replaced for them.
  if (m.code == 20 && *sub == 21) {
    *value = SHEET_VALUE{};
    value->tag = shtdbmgr::tag::kThree;
    std::memcpy(value->v, m.body + body::kThree, 24);
  } else if (m.code == 61) {
    *sub = qor::ld_i16(m.body + body::kValue);
    // The count byte comes from the message and is capped at 200: a count of 250 takes 200 bytes.
    std::string_view t(reinterpret_cast<const char*>(m.body + body::kText61 + 1),
                       std::min<size_t>(m.body[body::kText61], 200));
    *value = SHEET_VALUE{};
    value->tag = shtdbmgr::tag::kText;
    qor::pstr_set(value->v, t, 200);
  }
}

}  // namespace appkit

using namespace appkit;
namespace body = shtdbmgr::body;

extern "C" {

// Copies the block, so later changes to the caller's own copy do not reach this channel.
void ST_SEND_CMN_SET(const void* channel) { std::memcpy(&g_channel, channel, sizeof g_channel); }

void GET_MESSAGE(const SHEET_REC* rec, int32_t* code, SHEET_CELL* cell, SHEET_VALUE* value,
                 int32_t* sub, int32_t* result) {
  sheet_msg_flush(rec);
  SHEET_MSG m{};
  sheet_msg_recv(m, true);
  sheet_msg_unpack(m, code, cell, value, sub);
  *result = m.result;
}

void SEND_MESSAGE(const SHEET_REC* rec, int16_t code, const SHEET_CELL* cell,
                  const SHEET_VALUE* value, int32_t* result) {
  sheet_msg_flush(rec);
  SHEET_MSG m = sheet_msg(code, false);
  // Requests sent here have the fixed sub-kind 13; DISPATCH_MESSAGE lets the caller choose it.
  sheet_msg_cell(m, cell, value, 13);
  *result = sheet_msg_exchange(m);
}

// Sends an answer and waits for no reply, so nothing is reported back. The last argument is not
// used.
void DISPATCH_MESSAGE(const SHEET_REC* rec, int16_t code, const SHEET_CELL* cell,
                      const SHEET_VALUE* value, int16_t sub, int32_t) {
  sheet_msg_flush(rec);
  SHEET_MSG m = sheet_msg(code, true);
  sheet_msg_cell(m, cell, value, sub);
  if (code == 61) sheet_msg_text61(m, value);
  sheet_msg_send(m);
}

void REQUEST_MESSAGE(const SHEET_REC* rec, int16_t code, uint8_t* block302, int32_t* result) {
  sheet_msg_flush(rec);
  SHEET_MSG m = sheet_msg(code, false);
  // The body starts at byte 2 of the caller's block. The first two bytes are neither sent nor
  // changed by the reply.
  std::memcpy(m.body, block302 + 2, sizeof m.body);
  *result = sheet_msg_exchange(m);
  std::memcpy(block302 + 2, m.body, sizeof m.body);
}

void SDBM_REQUEST(SHEET_REC* rec, int32_t* result) {
  // Has to come before the exchange: the flush finds the buffer by the slot in rec->part, which
  // the reply then replaces.
  sheet_msg_flush(rec);
  SHEET_MSG m = sheet_msg(110, false);
  *result = sheet_msg_exchange(m);
  // Copied whatever the result is; when no reply arrived, the part becomes all zero.
  std::memcpy(rec->part, m.body, 24);
}

void SEND_FORM_CHANGE(const SHEET_REC* rec, int32_t, const SHEET_CELL* cell,
                      const int16_t* change2, int32_t* result) {
  sheet_msg_flush(rec);
  SHEET_MSG m = sheet_msg(71, false);
  // Works on a copy, since the page is forced to 1 and the caller's cell must stay as it is. The
  // two change values go right behind it, at body 10 and 12, where other messages hold the value.
  SHEET_CELL c = *cell;
  c.page = 1;
  std::memcpy(m.body + body::kCell, &c, sizeof c);
  qor::st_i16(m.body + 10, change2[0]);
  qor::st_i16(m.body + 12, change2[1]);
  *result = sheet_msg_exchange(m);
}

// Two exchanges in a row: the reply body of code 16 is the request body of code 111, so their
// order matters. The lowest bit of byte 1 in the second reply decides: 3 gives result 0, 2 gives
// result 1. A failed receive leaves a zero body and so gives 1.
void SHEET_HIDESHEET(int32_t* result) {
  SHEET_MSG m = sheet_msg(16, false);
  qor::st_i16(m.body + body::kSub, 12);
  sheet_msg_exchange(m);
  SHEET_MSG second = sheet_msg(111, false);
  std::memcpy(second.body, m.body, sizeof m.body);
  sheet_msg_exchange(second);
  *result = (second.body[1] & 1) ? 0 : 1;
}

void PIC_GET_MESSAGE(int32_t* code, uint8_t* block302, int32_t* result) {
  SHEET_MSG m{};
  sheet_msg_recv(m, false);
  *code = m.code;
  std::memcpy(block302 + 2, m.body, sizeof m.body);
  *result = m.result;
}

void PIC_SEND_MESSAGE(int16_t code, const uint8_t* block302, int32_t* result) {
  // Built without sheet_msg, so the id stays zero. No reply is awaited, and result 0 says only
  // that the send was made.
  SHEET_MSG m{};
  m.request = 1;
  m.code = code;
  std::memcpy(m.body, block302 + 2, sizeof m.body);
  sheet_msg_send(m);
  *result = 0;
}

bool REQUEST_BOTAN(int32_t button) {
  SHEET_MSG m = sheet_msg(112, false);
  sheet_msg_exchange(m);
  // Only the reply body's bytes are buttons.
  if (button < 1 || button > int32_t(sizeof m.body)) return false;
  // Buttons count from 1, so button 1 is body byte 0. A failed exchange leaves a zero body, which
  // reads as false.
  return m.body[button - 1] != 0;
}

void SET_SHEET_BOTAN(int16_t a, int16_t b, int16_t c, const uint8_t* caption, int32_t* result) {
  SHEET_MSG m = sheet_msg(221, false);
  qor::st_i16(m.body, a);
  qor::st_i16(m.body + 2, b);
  qor::st_i16(m.body + 4, c);
  // The count byte is at 6 and up to 24 bytes of text follow from 7, the same places where
  // REQ_SHEET_BOTAN finds the caption.
  qor::pstr_set(m.body + 6, qor::pstr_view(caption), 24);
  *result = sheet_msg_exchange(m);
}

bool REQ_SHEET_BOTAN(int16_t button, int32_t* value, uint8_t* caption25) {
  SHEET_MSG m = sheet_msg(114, false);
  qor::st_i16(m.body, button);
  sheet_msg_exchange(m);
  *value = qor::ld_i16(m.body + 2);
  // The count from the reply is capped at 24, so with its count byte the caption fits the caller's
  // 25 bytes.
  std::string_view t(reinterpret_cast<const char*>(m.body + 7), std::min<size_t>(m.body[6], 24));
  qor::pstr_set(caption25, t, 24);
  return qor::ld_i16(m.body + 4) == 1;
}

void ST_NAME_SET(const uint8_t* name) {
  int32_t a = 0, b = 0, c = 0;
  uint8_t page[21] = {}, text[81] = {};
  CM_DRF_PINFO(1, &a, &b, &c, page, text);
  std::string_view v = qor::pstr_view(page);
  // A page name that is not blank is kept: neither the drawing nor the sheet task is told
  // anything.
  if (v.find_first_not_of(' ') != std::string_view::npos) return;
  char fixed[20];
  qor::put_fixed(fixed, 20, qor::pstr_view(name));
  uint8_t newname[21] = {};
  qor::pstr_set(newname, std::string_view(fixed, 20), 20);
  // The other values just read are passed back unchanged, so the name is the only one that
  // differs.
  CM_DRF_IFCHG(1, int16_t(a), int16_t(b), c, newname, text);
  SHEET_MSG m = sheet_msg(17, false);
  std::string_view n = qor::pstr_view(name);
  // The message takes up to 32 bytes of the name given, not the 20-byte form stored as the page
  // name.
  qor::pstr_set(m.body + 9, n, 32);
  sheet_msg_exchange(m);
}

}  // extern "C"
