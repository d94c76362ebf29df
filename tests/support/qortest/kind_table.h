// The element-kind table "画地情報.DBZ" at the root of drive C, the current
// folder a task starts in, so a task opens it by its bare name: one number
// field "Ｎｏ" and a record per number given. Tests that include this link
// y4rdbhea.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "qcore/text.h"
#include "y4rdbhea/y4rdbhea.h"

namespace qortest {

// 0, or the first status of the table layer that was not.
inline int32_t make_kind_table(std::initializer_list<int32_t> numbers) {
  RDB_FIELD_DEF f{};
  const std::string name = "Ｎｏ";
  f.name[0] = uint8_t(name.size());
  std::memcpy(f.name + 1, name.data(), name.size());
  f.type = 'N';
  f.width = 5;
  int32_t st = -1;
  RDB_FULLNAME_GEN(1, &f, qor::PStr("C:\\画地情報.DBZ").raw(), &st);
  if (st != 0) return st;
  RDB_TABLE_BLOCK t{};
  RDB_ACCESS_START(&t);
  RDB_FULLNAME_OPN(&t, qor::PStr("C:\\画地情報.DBZ").raw(), &st);
  for (auto no = numbers.begin(); st == 0 && no != numbers.end(); ++no) {
    uint8_t rec[512];
    std::memset(rec, ' ', sizeof rec);
    int32_t value = *no;
    RDB_FIELD_PUT(&t, rec, 1, &value, &st);
    if (st == 0) RDB_ADD(&t, rec, &st);
  }
  int32_t closed = 0;
  RDB_CLS(&t, &closed);
  RDB_ACCESS_END(&t);
  return st;
}

}  // namespace qortest
