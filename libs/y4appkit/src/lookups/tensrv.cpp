// Module TENSRV: the point-attribute table, one per process, kept open
// between TEN_STT and TEN_END.
#include <cstring>
#include <string>

#include "clients/appkit_clients.h"
#include "lookups/rdb_fields.h"
#include "y4appkit/lookups.h"

using namespace appkit;

namespace {

RDB_TABLE_BLOCK g_table{};

// The field names of the table, in the order of the record.
const char* const kFields[4] = {"点番号", "現場属性", "杭種別CD", "点精度CD"};

struct PStr {
  uint8_t b[256] = {};
  explicit PStr(const std::string& s) {
    size_t n = s.size() > 255 ? 255 : s.size();
    b[0] = uint8_t(n);
    std::memcpy(b + 1, s.data(), n);
  }
};

void seek(int32_t number, int32_t* result) {
  RDB_SEK(&g_table, PStr(ZOK_INTSTR(number, 5)).b, result);
}

}  // namespace

extern "C" {

void TEN_STT(void) {
  RDB_ACCESS_START(&g_table);
  int32_t st = RDB_NO_TABLE;
  RDB_OPN(&g_table, PStr("点属性.DBZ").b, &st);
  if (st != RDB_OK) return;
  RDB_OPN_INDEX(&g_table, PStr(GET_INDEX_NAME("点属性.IDX")).b, PStr(kFields[0]).b, &st);
}

void TEN_END(void) {
  int32_t st = 0;
  RDB_CLS_INDEX(&g_table, &st);
  RDB_CLS(&g_table, &st);
  RDB_ACCESS_END(&g_table);
}

void TEN_SEK(int32_t number, int32_t* result) { seek(number, result); }

void TEN_GET(int32_t number, TEN_REC* rec, int32_t* result) {
  seek(number, result);
  if (*result != RDB_OK) return;
  uint8_t record[kRdbRecordBytes];
  RDB_GET(&g_table, record, result);
  if (*result != RDB_OK) return;
  TableFields fields(&g_table);
  int32_t values[4] = {rec->number, rec->site, rec->stake, rec->accuracy};
  for (int i = 0; i < 4; ++i) fields.get_int(record, fields.number(kFields[i]), &values[i]);
  *rec = TEN_REC{values[0], values[1], values[2], values[3]};
}

void TEN_PUT(int32_t number, const TEN_REC* rec, int32_t* result) {
  const int32_t values[4] = {rec->number, rec->site, rec->stake, rec->accuracy};
  uint8_t record[kRdbRecordBytes];
  std::memset(record, ' ', sizeof record);
  TableFields fields(&g_table);
  for (int i = 0; i < 4; ++i) fields.put_int(record, fields.number(kFields[i]), values[i]);
  seek(number, result);
  if (*result == RDB_OK)
    RDB_CHG(&g_table, record, result);
  else
    RDB_ADD(&g_table, record, result);
}

}  // extern "C"
