// Module RDB_MEM.
#include "coordarea/rdb_mem.h"

#include <cstring>
#include <string>

#include "qcore/text.h"
#include "y4appkit/enames.h"
#include "y4nubexd/y4nubexd.h"
#include "y4rdbhea/y4rdbhea.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace coordarea {

namespace {

// Keeps a work table of land names and numbers, adding each pair once and reading the rows back
// one by one. RDB_MEMO_INIT must come first and RDB_MEMO_FINI last. Writing and reading share this
// one table block, and reading goes on from the status that RDB_MEMO_REP_STT and the previous read
// left in g_reading.
RDB_TABLE_BLOCK g_table;
int32_t g_reading = 1;
constexpr size_t kKey = 30;


// The key as the table holds it: 30 characters, blank padded.
std::string key_of(const uint8_t* land) {
  std::string k(qor::pstr_view(land).substr(0, 80));
  // A character that would straddle byte 30 is dropped whole and blanks take its place, so the key
  // can be compared with the held field byte for byte.
  k.resize(qor::safe_cut(k, kKey));
  k.resize(kKey, ' ');
  return k;
}

}  // namespace

void RDB_MEMO_INIT() {
  uint8_t path[256] = {};
  GET_WFNM(path);
  const RDB_FIELD_DEF fields[] = {rdb_field("CBNNAM", 'C', 30), rdb_field("FUDNUM", 'N', 5)};
  int32_t st = 0;
  RDB_FULLNAME_GEN(2, fields, path, &st);
  RDB_ACCESS_START(&g_table);
  RDB_FULLNAME_OPN(&g_table, path, &st);
  RDB_SON(&g_table, qor::PStr("01,").raw(), &st);
  g_reading = 1;
}

void RDB_MEMO_FINI() {
  int32_t st = 0;
  RDB_SOF(&g_table, &st);
  RDB_CLS(&g_table, &st);
  RDB_ACCESS_END(&g_table);
}

void RDB_MEMO_DEF(const uint8_t* land, int32_t number) {
  const std::string key = key_of(land);
  int32_t st = 0;
  RDB_SEK(&g_table, qor::PStr(key).raw(), &st);
  // The rows of that land number: the parcel may be among them already.
  for (int32_t walk = st; walk == RDB_OK;) {
    uint8_t rec[kRdbRecordBytes];
    RDB_GET(&g_table, rec, &walk);
    if (walk != RDB_OK) break;
    uint8_t text[256] = {};
    int32_t held = 0, fst = 0;
    RDB_FIELD_GET(&g_table, rec, 1, text, &fst);
    // The search ends at the first row with another key.
    if (std::string(qor::pstr_view(text)) != key) break;
    RDB_FIELD_GET(&g_table, rec, 2, &held, &fst);
    // Only the same name with the same number is a duplicate. One name with numbers 5 and 7 makes
    // two rows, and a second 5 adds nothing.
    if (held == number) return;
    RDB_SKP(&g_table, &walk);
  }
  uint8_t rec[kRdbRecordBytes];
  // Blanks fill whatever the two fields do not cover.
  std::memset(rec, ' ', sizeof rec);
  RDB_FIELD_PUT(&g_table, rec, 1, qor::PStr(key).raw(), &st);
  RDB_FIELD_PUT(&g_table, rec, 2, &number, &st);
  RDB_ADD(&g_table, rec, &st);
}

void RDB_MEMO_REP_STT() { RDB_TOP(&g_table, &g_reading); }

bool RDB_MEMO_REP(uint8_t* land, int32_t* number) {
  if (g_reading != RDB_OK) return false;
  uint8_t rec[kRdbRecordBytes];
  RDB_GET(&g_table, rec, &g_reading);
  // Kept before the skip, whose status speaks for the next row: the last row still returns true,
  // and the call after it false.
  const bool got = g_reading == RDB_OK;
  if (got) {
    int32_t st = 0;
    uint8_t text[256] = {};
    RDB_FIELD_GET(&g_table, rec, 1, text, &st);
    qor::pstr_set(land, qor::pstr_view(text).substr(0, 80), 80);
    RDB_FIELD_GET(&g_table, rec, 2, number, &st);
  }
  RDB_SKP(&g_table, &g_reading);
  return got;
}

void KAKU_ENM_RDBSET(const uint8_t* name) {
  int32_t number = 0;
  GET_NO_FM_ENAME(name, &number);
  uint8_t land[256] = {};
  GET_NM_FM_ENAME(name, land);
  RS_CBN_FORMAT(land, 30);
  RDB_MEMO_DEF(land, number);
}

}  // namespace coordarea
