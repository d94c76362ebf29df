// Module MAK_SHEET: opening an output sheet by form name, the macro
// bracket and the field-format changes on the sheet server's link.
#include <cstring>
#include <string>

#include "console/console_internal.h"
#include "sheets/sheet_internal.h"
#include "y4appkit/output_sheet.h"
#include "y4nubexd/y4nubexd.h"

namespace {

namespace req = shtdbmgr::req;

TCB* link() { return static_cast<TCB*>(appkit::sheet_link()); }

// Sends the sheet's buffered writes; a refusal stays with the sheet's slot
// for its next request that answers a result.
void flush(const SHEET_REC* rec) {
  appkit::SHTDBMGR_BUFF_DRAW(appkit::sheet_link(), appkit::sheet_slot(rec->part));
}

// A sheet message on the server link: word 0, request flag 1, answer flag
// 0, message id and every body byte 0.
SHEET_MSG link_msg(int16_t code) {
  SHEET_MSG m{};
  m.request = 1;
  m.code = code;
  return m;
}

// The format-change body: page 1, the item, the change kind, the value.
SHEET_MSG form_msg(int16_t code, int16_t item, int16_t kind, int16_t value) {
  SHEET_MSG m = link_msg(code);
  qor::st_i16(m.body + 4, 1);
  qor::st_i16(m.body + 6, item);
  qor::st_i16(m.body + 10, kind);
  qor::st_i16(m.body + 12, value);
  return m;
}

void send_only(SHEET_MSG& m) { C_SEND(link(), &m, shtdbmgr::kMsgSize); }

// Send and receive the reply into m; false when either failed.
bool exchange(SHEET_MSG& m) {
  if (C_SEND(link(), &m, shtdbmgr::kMsgSize) != 0) return false;
  SHEET_MSG reply{};
  if (C_RECV(link(), &reply, shtdbmgr::kMsgSize) != 0) return false;
  m = reply;
  return true;
}

}  // namespace

extern "C" {

void OPN_MAKE_SHEET(const uint8_t* formname, int32_t number, SHEET_REC* rec, int32_t* result) {
  std::string name = appkit::text_upto(formname, 8);
  name.resize(8, ' ');
  appkit::sheet_lock();
  SHTDBMGR_REQ r = appkit::sheet_request(shtdbmgr::code::kOpen);
  qor::st_i32(r.b + req::kSheet, number);
  r.b[req::kName] = 8;
  std::memcpy(r.b + req::kName + 1, name.data(), 8);
  r.b[req::kFlag] = number == -1 ? 5 : 0;
  *result = appkit::sheet_exchange(r);
  std::memcpy(rec->part, r.b + req::kPart, sizeof rec->part);
  rec->sheet = number;
  appkit::sheet_unlock();
}

void SHT_MACRO_STT(const SHEET_REC* rec) {
  flush(rec);
  appkit::sheet_lock();
  SHTDBMGR_REQ r = appkit::sheet_request(shtdbmgr::code::kMacroStart);
  std::memcpy(r.b + req::kSheet, rec->part, 4);
  C_SEND(link(), &r, shtdbmgr::kReqSize);
  appkit::sheet_unlock();
}

void SHT_MACRO_END(const SHEET_REC* rec, int32_t* result) {
  // The bracket is closed even when the sheet's buffered writes were
  // refused; the refusal is what the caller then hears.
  const int32_t refused = appkit::sheet_flush(rec->part);
  appkit::sheet_lock();
  SHEET_MSG m = link_msg(shtdbmgr::code::kMacroEnd);
  const int32_t answered = exchange(m) ? m.result : 1;
  appkit::sheet_unlock();
  *result = refused != 0 ? refused : answered;
}

void MAKE_SHT_FORM_CHG(const SHEET_REC* rec, int16_t item, int16_t format) {
  flush(rec);
  appkit::sheet_lock();
  SHEET_MSG m = form_msg(shtdbmgr::msg::kFormChange, item, 0, format);
  send_only(m);
  appkit::sheet_unlock();
}

void MAKE_SHT_ZHY_FORM(const SHEET_REC* rec, int16_t item, int16_t format) {
  MAKE_SHT_FORM_CHG(rec, item, format);
}

void MAKE_SHT_KYORI_FORM(const SHEET_REC* rec, int16_t item, int16_t format) {
  MAKE_SHT_FORM_CHG(rec, item, format);
}

void MAKE_SHT_ANG_FORM(const SHEET_REC* rec, int16_t item, int32_t mode) {
  MAKE_SHT_FORM_CHG(rec, item, appkit::sheet_angle_format(mode));
}

void MAKE_SHT_FORM_RSPC(const SHEET_REC* rec, int16_t item, int16_t value) {
  flush(rec);
  SHEET_MSG m = form_msg(shtdbmgr::msg::kFormChange, item, 7, value);
  send_only(m);
}

void GET_SHT_FORM_RSPC(const SHEET_REC* rec, int16_t item, int32_t* value) {
  flush(rec);
  SHEET_MSG m = form_msg(shtdbmgr::msg::kFormQuery, item, 7, 0);
  *value = exchange(m) ? qor::ld_i16(m.body + 12) : 0;
}

}  // extern "C"
