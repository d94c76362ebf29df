// An angle table of the field book in a temporary workspace, opened with its
// index, for the tests and the benchmark of the record list.
#pragma once

#include <filesystem>
#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4rdbhea/y4rdbhea.h"

namespace fbdbtest {

struct AngleTable {
  RDB_TABLE_BLOCK block{};

  // Makes and opens "B:\<folder>\角度ＤＢ.DBF" with its index; false when
  // the library refuses.
  bool make(const std::string& folder) {
    std::filesystem::create_directories(qor::host_path(folder).path);
    struct Field {
      const char* name;
      char type;
      uint8_t width, decimals;
    } fields[6] = {{"器械点名", 'N', 5, 0}, {"後視点名", 'N', 5, 0}, {"視準点名", 'N', 5, 0},
                   {"水平角", 'R', 9, 4},   {"補正水平角", 'R', 9, 4}, {"点属性", 'C', 4, 0}};
    RDB_FIELD_DEF defs[6] = {};
    for (int i = 0; i < 6; ++i) {
      qor::pstr_set(defs[i].name, fields[i].name, 10);
      defs[i].type = fields[i].type;
      defs[i].width = fields[i].width;
      defs[i].decimals = fields[i].decimals;
    }
    int32_t st = -1;
    const std::string table = folder + "\\角度ＤＢ.DBF";
    RDB_FULLNAME_GEN(6, defs, qor::PStr(table).raw(), &st);
    if (st != 0) return false;
    RDB_ACCESS_START(&block);
    RDB_FULLNAME_OPN(&block, qor::PStr(table).raw(), &st);
    if (st != 0) return false;
    RDB_OPN_INDEX(&block, qor::PStr(folder + "\\角度ＤＢ.IDX").raw(),
                  qor::PStr("器械点名,後視点名,視準点名").raw(), &st);
    return st == 0;
  }

  bool add(int32_t instrument, int32_t backsight, int32_t target) {
    uint8_t record[kRdbRecordBytes];
    std::fill(record, record + sizeof record, uint8_t(' '));
    int32_t st = 0;
    const int32_t v[3] = {instrument, backsight, target};
    for (int f = 0; f < 3 && st == 0; ++f) RDB_FIELD_PUT(&block, record, f + 1, &v[f], &st);
    const double angle = 12.3456;
    if (st == 0) RDB_FIELD_PUT(&block, record, 4, &angle, &st);
    if (st == 0) RDB_ADD(&block, record, &st);
    return st == 0;
  }

  void close() {
    int32_t st = 0;
    RDB_CLS(&block, &st);
    RDB_ACCESS_END(&block);
  }
};

}  // namespace fbdbtest
