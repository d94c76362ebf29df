// Module CM_DRAF: page information of drawing sheets on the
// operation-record server.
#include <cstring>
#include <string_view>

#include "clients/appkit_clients.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace appkit {

namespace {

// The length a text keeps under `cap` bytes: never half of a double-byte
// character.
size_t whole_length(const uint8_t* text, size_t cap) {
  // The first byte of `text` is its length and the characters follow it. With a cap of 20 and a
  // double-byte character starting on the 20th byte, 19 bytes are kept.
  return qor::safe_cut(std::string_view(reinterpret_cast<const char*>(text + 1), text[0]), cap);
}

// A length-prefixed text of at most `cap` characters: cut on the way in and
// on the way out.
void text_in(uint8_t* at, const uint8_t* text, size_t cap) {
  size_t n = whole_length(text, cap);
  at[0] = uint8_t(n);
  std::memcpy(at + 1, text + 1, n);
}

// The stored length is cut again here, so a reply cannot write more than cap + 1 bytes into
// `text`. The caller must provide that much room: 21 bytes for a name and 81 for a text.
void text_out(uint8_t* text, const uint8_t* at, size_t cap) {
  size_t n = whole_length(at, cap);
  text[0] = uint8_t(n);
  std::memcpy(text + 1, at + 1, n);
}

// Lays out the fields that adding and changing a sheet share. Bytes 0 and 1 are left alone because
// they hold the sheet number, which the caller sets when the request needs one.
void fill(uint8_t* body, int16_t a, int16_t b, int32_t c, const uint8_t* d4, const uint8_t* name,
          const uint8_t* text) {
  qor::st_i16(body + 2, a);
  qor::st_i16(body + 4, b);
  qor::st_i32(body + 6, c);
  std::memcpy(body + 10, d4, 4);
  text_in(body + 14, name, 20);
  // The name field takes one length byte and 20 characters from offset 14, so the text starts at
  // 14 + 21 = 35 and ends before 116.
  text_in(body + 35, text, 80);
}

const uint8_t kFourBlanks[4] = {0x20, 0x20, 0x20, 0x20};

}  // namespace

void CM_DRF_COUNT(int32_t* count) {
  uint8_t body[kOprcBodySize] = {};
  CM_SEND_RECV(21, body);
  *count = qor::ld_i16(body);
}

void CM_DRF_PINFO2(int16_t sheet, int32_t* a, int32_t* b, int32_t* c, int32_t* d, uint8_t* name,
                   uint8_t* text) {
  uint8_t body[kOprcBodySize] = {};
  qor::st_i16(body, sheet);
  // The reply comes back in the same body, with the page fields at the offsets that fill() uses
  // for sending.
  CM_SEND_RECV(22, body);
  *a = qor::ld_i16(body + 2);
  *b = qor::ld_i16(body + 4);
  *c = qor::ld_i32(body + 6);
  *d = qor::ld_i32(body + 10);
  text_out(name, body + 14, 20);
  text_out(text, body + 35, 80);
}

void CM_DRF_PINFO(int16_t sheet, int32_t* a, int32_t* b, int32_t* c, uint8_t* name, uint8_t* text) {
  // The fourth value is read and dropped, for callers that have no use for it.
  int32_t d = 0;
  CM_DRF_PINFO2(sheet, a, b, c, &d, name, text);
}

void CM_DRF_PSWAP(int16_t sheet) {
  uint8_t body[kOprcBodySize] = {};
  qor::st_i16(body, sheet);
  CM_SEND_RECV(23, body);
}

// `sheet` is only an output: the request leaves offset 0 at zero, and the number is read from
// there in the reply.
void CM_DRF_ADDON2(int32_t* sheet, int16_t a, int16_t b, int32_t c, const uint8_t* d4,
                   const uint8_t* name, const uint8_t* text) {
  uint8_t body[kOprcBodySize] = {};
  fill(body, a, b, c, d4, name, text);
  CM_SEND_RECV(24, body);
  *sheet = qor::ld_i16(body);
}

void CM_DRF_ADDON(int32_t* sheet, int16_t a, int16_t b, int32_t c, const uint8_t* name,
                  const uint8_t* text) {
  // Sends four blanks for the field that this shorter form does not take from its caller.
  CM_DRF_ADDON2(sheet, a, b, c, kFourBlanks, name, text);
}

void CM_DRF_ABORT() {
  uint8_t body[kOprcBodySize] = {};
  CM_SEND_RECV(25, body);
}

void CM_DRF_IFCHG2(int16_t sheet, int16_t a, int16_t b, int32_t c, const uint8_t* d4,
                   const uint8_t* name, const uint8_t* text) {
  uint8_t body[kOprcBodySize] = {};
  qor::st_i16(body, sheet);
  fill(body, a, b, c, d4, name, text);
  CM_SEND_RECV(26, body);
}

// The short form has no argument for the four bytes at offset 10, so it first reads the sheet's
// present ones and sends them back with the change. Sending blanks, as CM_DRF_ADDON does, would
// overwrite them.
void CM_DRF_IFCHG(int16_t sheet, int16_t a, int16_t b, int32_t c, const uint8_t* name,
                  const uint8_t* text) {
  int32_t sa = 0, sb = 0, sc = 0, sd = 0;
  uint8_t sname[21] = {}, stext[81] = {};
  CM_DRF_PINFO2(sheet, &sa, &sb, &sc, &sd, sname, stext);
  uint8_t d4[4];
  // Storing the value read by ld_i32 with st_i32 gives back the same four bytes, even where they
  // hold characters and not a number.
  qor::st_i32(d4, sd);
  CM_DRF_IFCHG2(sheet, a, b, c, d4, name, text);
}

void ITEM_MOJI(int16_t item, const uint8_t* text) {
  uint8_t body[kOprcBodySize] = {};
  qor::st_i16(body, item);
  // This request has its own layout: the text follows the item number directly at offset 2.
  text_in(body + 2, text, 80);
  CM_SEND_RECV(40, body);
}

}  // namespace appkit
