/*
 * Keeps parcels in a temporary keyed table on disk and reads them back in key order. One
 * process-wide Table holds the open block, the file name and the read status, so only one table
 * exists at a time. RDB_MEMO_INIT must succeed before RDB_MEMO_DEF can add records;
 * RDB_MEMO_REP_STT then positions on the first record for repeated RDB_MEMO_REP calls, and
 * RDB_MEMO_FINI closes and deletes the file.
 */
#include "cadlist/work_table.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <filesystem>
#include <system_error>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"
#include "y4rdbhea/y4rdbhea.h"

namespace cadlist {

namespace {

struct Table {
  RDB_TABLE_BLOCK block{};
  bool open = false;
  std::string name;  // the work file, a suite path
  // Status of the last positioning call; anything but 0 makes RDB_MEMO_REP return false.
  int32_t rep_status = RDB_END;
};

Table& table() {
  static Table t;
  return t;
}


constexpr int kLandNumberChars = 30;  // the width of field 2

}  // namespace

// Builds the key from fields 1 and 2: 300 and "12" give "  30012". A code wider than five columns,
// such as 100000 or -10000, is refused and leaves the key untouched.
bool MAKE_KEY(int32_t district, std::string_view land_number, std::string* key) {
  char code[16];
  int n = std::snprintf(code, sizeof code, "%5d", int(district));
  if (n != 5) return false;
  key->assign(code, 5);
  key->append(land_number.substr(0, qor::safe_cut(land_number, kLandNumberChars)));
  return true;
}

MemoStatus RDB_MEMO_INIT() {
  Table& t = table();
  if (t.open) RDB_MEMO_FINI();
  const RDB_FIELD_DEF fields[4] = {rdb_field("CKU_CD", 'N', 5, 0), rdb_field("CBNNAM", 'C', 30, 0),
                                   rdb_field("FUDNUM", 'N', 5, 0), rdb_field("MENSEKI", 'R', 15, 8)};
  uint8_t name[256] = {};
  GET_WFNM(name);
  t.name = std::string(qor::pstr_view(name));
  int32_t st = -1;
  RDB_FULLNAME_GEN(4, fields, name, &st);
  if (st != 0) return MemoStatus::TableFailed;
  RDB_ACCESS_START(&t.block);
  RDB_FULLNAME_OPN(&t.block, name, &st);
  if (st == 0) RDB_SON(&t.block, qor::PStr("01,02").raw(), &st);
  // Set before the status check, because RDB_MEMO_FINI returns at once on a table not marked open
  // and would leave the file behind.
  t.open = true;
  if (st != 0) {
    RDB_MEMO_FINI();
    return MemoStatus::TableFailed;
  }
  t.rep_status = RDB_END;
  return MemoStatus::Ok;
}

MemoStatus RDB_MEMO_DEF(int32_t district, std::string_view land_number, int32_t parcel,
                        double area) {
  Table& t = table();
  if (!t.open) return MemoStatus::TableFailed;
  std::string key;
  if (!MAKE_KEY(district, land_number, &key)) return MemoStatus::Refused;
  int32_t st = -1;
  RDB_SEK(&t.block, qor::PStr(key).raw(), &st);
  // The key is already there, so the first record stays and the new parcel and area are dropped.
  if (st == 0) return MemoStatus::Kept;
  uint8_t record[kRdbRecordBytes];
  std::memset(record, ' ', sizeof record);
  qor::PStr text(land_number.substr(0, qor::safe_cut(land_number, kLandNumberChars)));
  RDB_FIELD_PUT(&t.block, record, 1, &district, &st);
  if (st == 0) RDB_FIELD_PUT(&t.block, record, 2, text.raw(), &st);
  if (st == 0) RDB_FIELD_PUT(&t.block, record, 3, &parcel, &st);
  if (st == 0) RDB_FIELD_PUT(&t.block, record, 4, &area, &st);
  if (st == 0) RDB_ADD(&t.block, record, &st);
  return st == 0 ? MemoStatus::Ok : MemoStatus::TableFailed;
}

void RDB_MEMO_REP_STT() {
  Table& t = table();
  t.rep_status = RDB_END;
  if (t.open) RDB_TOP(&t.block, &t.rep_status);
}

bool RDB_MEMO_REP(int32_t* district, std::string* land_number, int32_t* parcel, double* area) {
  Table& t = table();
  if (!t.open || t.rep_status != 0) return false;
  uint8_t record[kRdbRecordBytes];
  int32_t st = -1;
  RDB_GET(&t.block, record, &st);
  uint8_t text[256] = {};
  if (st == 0) RDB_FIELD_GET(&t.block, record, 1, district, &st);
  if (st == 0) RDB_FIELD_GET(&t.block, record, 2, text, &st);
  if (st == 0) RDB_FIELD_GET(&t.block, record, 3, parcel, &st);
  if (st == 0) RDB_FIELD_GET(&t.block, record, 4, area, &st);
  if (st != 0) {
    // A failed read also ends the walk: later calls return false until RDB_MEMO_REP_STT runs
    // again.
    t.rep_status = st;
    return false;
  }
  std::string_view v = qor::pstr_view(text);
  // Drops the padding of the fixed-width field; for an all-blank field npos + 1 wraps to 0 and the
  // text becomes empty.
  land_number->assign(v.substr(0, v.find_last_not_of(' ') + 1));
  // Steps ahead now; reaching the end shows only in the next call, so this record is still
  // delivered.
  RDB_SKP(&t.block, &t.rep_status);
  return true;
}

void RDB_MEMO_FINI() {
  Table& t = table();
  if (!t.open) return;
  int32_t st = 0;
  RDB_SOF(&t.block, &st);
  RDB_CLS(&t.block, &st);
  RDB_ACCESS_END(&t.block);
  t.open = false;
  t.rep_status = RDB_END;
  auto hp = qor::host_path(t.name);
  std::error_code ec;
  if (hp.ok()) std::filesystem::remove(hp.path, ec);
  t.name.clear();
}

}  // namespace cadlist
