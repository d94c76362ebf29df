// The land-register tables as the register maintenance makes them, made in
// the current workspace (no test framework: the fuzz target uses them too).
#pragma once

#include <cstdint>
#include <vector>

#include "qcore/text.h"
#include "y4rdbhea/y4rdbhea.h"

namespace landreg_test {


inline bool make_table(const char* name, const std::vector<RDB_FIELD_DEF>& fields) {
  int32_t st = -1;
  RDB_GEN(int32_t(fields.size()), fields.data(), qor::PStr(name).raw(), &st);
  return st == 0;
}

// The tables; 地区, 地目 and 土地種別 with a remark field the services do
// not carry.
inline bool make_all_tables() {
  return
      make_table("所有者.DBC", {rdb_field("所有者CD", 'C', 10), rdb_field("氏名", 'C', 20), rdb_field("読み方", 'C', 20),
          rdb_field("備考", 'C', 10)}) &&
      make_table("氏名.DBC", {rdb_field("所有者CD", 'C', 10), rdb_field("氏名No", 'N', 1), rdb_field("氏名", 'C', 20),
          rdb_field("読み方", 'C', 20)}) &&
      make_table("地区.DBC", {rdb_field("地区CD", 'N', 5), rdb_field("地区名称", 'C', 20), rdb_field("備考", 'C', 10)}) &&
      make_table("地目.DBC", {rdb_field("地目CD", 'N', 2), rdb_field("地目名称", 'C', 20), rdb_field("丸め", 'N', 1),
          rdb_field("備考", 'C', 10)}) &&
      make_table("画地情報.DBZ", {rdb_field("Ｎｏ", 'N', 5), rdb_field("地番", 'C', 16), rdb_field("土地種別", 'N', 2),
          rdb_field("地区", 'N', 5), rdb_field("現況地目", 'N', 2), rdb_field("公簿地目", 'N', 2),
          rdb_field("所有者", 'C', 10), rdb_field("住所No", 'N', 2), rdb_field("納税者", 'C', 10),
          rdb_field("公簿面積", 'R', 12, 2)}) &&
      make_table("住所.DBC", {rdb_field("所有者CD", 'C', 10), rdb_field("住所No", 'N', 2), rdb_field("郵便番号", 'C', 8),
          rdb_field("住所１", 'C', 16), rdb_field("住所２", 'C', 16), rdb_field("住所３", 'C', 16)}) &&
      make_table("土地種別.DBC", {rdb_field("CODE", 'N', 2), rdb_field("土地種別", 'C', 20), rdb_field("備考", 'C', 10)});
}

}  // namespace landreg_test
