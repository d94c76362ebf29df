// Module CMN_MAN: the control blocks kept once per process.
#include <cstring>

#include "clients/appkit_clients.h"
#include "qcore/text.h"
#include "y4appkit/blocks.h"

namespace appkit {

namespace {

uint8_t g_dbcb[kDbcbSize];
uint8_t g_sdbm[kSdbmSize];
uint8_t g_edb[kEdbSize];
uint8_t g_ocb[kOcbSize];
// Eight characters with neither a length byte nor a terminator.
char g_mtid[8];
// The rubber-band reals, kept as their bytes.
uint8_t g_rabx[8], g_raby[8], g_raba[8];

// The three patterns differ only in byte 0. On a little-endian machine each one reads as a NaN,
// which compares unequal even to itself, so they can be told apart only by their bytes.
void set_pattern(uint8_t* r, uint8_t first) {
  std::memset(r, 0xFF, 8);
  r[0] = first;
}

}  // namespace

// These hand out the live storage and not a copy. ocb_request and GET_OPRC_ID compare against
// kept_ocb() so that they do not copy the block onto itself.
uint8_t* kept_dbcb() { return g_dbcb; }
uint8_t* kept_sdbm() { return g_sdbm; }
uint8_t* kept_edb() { return g_edb; }
uint8_t* kept_ocb() { return g_ocb; }

}  // namespace appkit

using namespace appkit;

extern "C" {

// Keeping a new block also resets the three reals to their patterns, so values set with SET_RABX,
// SET_RABY or SET_RABA before this call are lost.
void SET_DBCB(const void* dbcb) {
  std::memcpy(g_dbcb, dbcb, kDbcbSize);
  set_pattern(g_rabx, 0xFF);
  set_pattern(g_raby, 0xFE);
  set_pattern(g_raba, 0xFD);
}
void GET_DBCB(void* dbcb) { std::memcpy(dbcb, g_dbcb, kDbcbSize); }
void SET_SDBM(const void* sdbm) { std::memcpy(g_sdbm, sdbm, kSdbmSize); }
void GET_SDBM(void* sdbm) { std::memcpy(sdbm, g_sdbm, kSdbmSize); }
void SET_EDB(const void* edb) { std::memcpy(g_edb, edb, kEdbSize); }
void GET_EBD(void* edb) { std::memcpy(edb, g_edb, kEdbSize); }

// Opens the library's link and does not fill g_ocb; the kept block is filled from the replies in
// ocb_request and GET_OPRC_ID.
void SET_OCB(const void* ocb) { OPRC_LNK(static_cast<const uint8_t*>(ocb)); }
void DEL_OCB(const void* ocb) { OPRC_UNLNK(static_cast<const uint8_t*>(ocb)); }
void GET_OCB(void* ocb) { std::memcpy(ocb, g_ocb, kOcbSize); }

void SET_MTID(const uint8_t* id) {
  qor::put_fixed(g_mtid, 8, qor::pstr_view(id));  // whole characters, blank padded
}
void GET_MTID(char* id8) { std::memcpy(id8, g_mtid, 8); }

void SET_RABX(double value) { std::memcpy(g_rabx, &value, 8); }
void SET_RABY(double value) { std::memcpy(g_raby, &value, 8); }
void SET_RABA(double value) { std::memcpy(g_raba, &value, 8); }
void GET_RABX(double* value) { std::memcpy(value, g_rabx, 8); }
void GET_RABY(double* value) { std::memcpy(value, g_raby, 8); }
void GET_RABA(double* value) { std::memcpy(value, g_raba, 8); }

}  // extern "C"
