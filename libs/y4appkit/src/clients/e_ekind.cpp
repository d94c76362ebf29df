// Module E_EKIND: the entity-kind requests of the element-database server.
#include <cstring>

#include "clients/appkit_clients.h"
#include "qcore/record.h"

namespace appkit {

namespace {

// Offset in the request where the arguments start. SR_DATA writes the EDB block and the code
// itself, so a request fills in only its arguments beforehand.
constexpr size_t kArgs = 1538;

// Copies a length-prefixed text of capacity `cap` out of the reply.
void take_text(const uint8_t* from, uint8_t* to, size_t cap) {
  // A length byte above `cap` is lowered to it, so `to` needs cap + 1 bytes: 17 for the names
  // below.
  size_t n = from[0] > cap ? cap : from[0];
  to[0] = uint8_t(n);
  std::memcpy(to + 1, from + 1, n);
}

}  // namespace

void E_EKIND(uint8_t* edb, int16_t kind, uint8_t* ekind_rec) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i16(req + kArgs, kind);
  SR_DATA(edb, 181, req);
  // The request buffer also holds the reply, so the record is taken from it only after SR_DATA
  // returns.
  std::memcpy(ekind_rec, req + 1544, kEkindRecSize);
}

void E_EKIND_COUNT(uint8_t* edb, int32_t* count) {
  uint8_t req[kEdbRequestSize] = {};
  SR_DATA(edb, 182, req);
  *count = qor::ld_i16(req + 1540);
}

// The value goes out at 1540 but the answer is read from 1538, so the two fields must not be
// merged.
void E_EKIND_CODE(uint8_t* edb, int16_t value, int32_t* result) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i16(req + 1540, value);
  SR_DATA(edb, 183, req);
  *result = qor::ld_i16(req + 1538);
}

void E_EKNAM(uint8_t* edb, int16_t table, uint8_t* first16, uint8_t* second16) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i16(req + 1540, table);
  SR_DATA(edb, 184, req);
  take_text(req + 1569, first16, 16);
  // The first text fills 1 + 16 bytes from 1569, which puts the second at 1586.
  take_text(req + 1586, second16, 16);
}

// Here the value sits at 1542 and the answer at 1540, two bytes further on than in E_EKIND_CODE.
void E_EKIND_NAME(uint8_t* edb, int16_t value, uint8_t* text16, int32_t* result) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i16(req + 1542, value);
  SR_DATA(edb, 185, req);
  take_text(req + 1569, text16, 16);
  *result = qor::ld_i16(req + 1540);
}

void E_EKIND_AT(uint8_t* edb, int16_t value, int32_t* result, uint8_t* ekind_rec) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i16(req + 1540, value);
  SR_DATA(edb, 186, req);
  *result = qor::ld_i16(req + 1538);
  std::memcpy(ekind_rec, req + 1544, kEkindRecSize);
}

}  // namespace appkit
