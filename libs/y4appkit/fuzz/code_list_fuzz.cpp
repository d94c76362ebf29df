// The code list screen on a damaged table: a table of text, whole-number,
// decimal and date fields is made once with a few records; each input then
// overwrites a stretch of the table or its index (and may cut it there)
// before the table is opened and listed by a fixed console script that
// adds a record, opens one for change and writes it back. No field read
// or written may leave the record or the screen's values.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "damaged_folder.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4appkit/code_list.h"
#include "y4conlib/console.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

using qor::PStr;

const char kTable[] = "CODE.DBF";
const char kIndex[] = "ZOKLST.IDX";

bool open_table(RDB_TABLE_BLOCK* t) {
  int32_t st = -1;
  RDB_ACCESS_START(t);
  RDB_OPN(t, PStr(kTable).raw(), &st);
  if (st == RDB_OK) RDB_OPN_INDEX(t, PStr(kIndex).raw(), PStr("CODE").raw(), &st);
  return st == RDB_OK;
}

void close_table(RDB_TABLE_BLOCK* t) {
  int32_t st = 0;
  RDB_CLS_INDEX(t, &st);
  RDB_CLS(t, &st);
  RDB_ACCESS_END(t);
}

void list(RDB_TABLE_BLOCK* t, const char* script) {
  qor::con::reset();
  qor::con::use_script(script);
  uint8_t key[256] = {};
  int32_t result = 0;
  ZOK_LST(t, PStr("CODES").raw(), PStr("CODE").raw(), PStr("NAME,NUM,VAL,DAY").raw(), key,
          &result);
}

std::filesystem::path make_table() {
  const std::vector<RDB_FIELD_DEF> f = {rdb_field("CODE", 'C', 4), rdb_field("NAME", 'C', 10),
                                        rdb_field("NUM", 'N', 3), rdb_field("VAL", 'N', 7, 2),
                                        rdb_field("DAY", 'D', 8)};
  int32_t st = -1;
  RDB_GEN(int32_t(f.size()), f.data(), PStr(kTable).raw(), &st);
  RDB_TABLE_BLOCK t{};
  if (open_table(&t)) {
    for (const char* code : {"A", "B", "C"}) {
      uint8_t rec[kRdbRecordBytes];
      std::fill(std::begin(rec), std::end(rec), ' ');
      const int32_t n = 7;
      const double v = 1.25;
      RDB_FIELD_PUT(&t, rec, 1, PStr(code).raw(), &st);
      RDB_FIELD_PUT(&t, rec, 2, PStr("NAME").raw(), &st);
      RDB_FIELD_PUT(&t, rec, 3, &n, &st);
      RDB_FIELD_PUT(&t, rec, 4, &v, &st);
      RDB_ADD(&t, rec, &st);
    }
    close_table(&t);
  }
  return qor::host_path(kTable).path.parent_path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static appkit::fuzz::DamagedFolder folder(make_table);
  if (!folder.damage(data, size)) return 0;
  RDB_TABLE_BLOCK t{};
  if (open_table(&t)) {
    // Select mode: a new key, its fields typed, written and picked.
    list(&t, "type K\ntype TXT\ntype 42\ntype 3.5\ntype 20240101\n");
    // Edit mode: the first row opened, its fields typed anew, written back.
    list(&t, "click 0 6\nclick 4 3\ntype X\ntype 9\ntype 1\ntype 2\nkey 7\nkey 7\n");
  }
  close_table(&t);
  return 0;
}
