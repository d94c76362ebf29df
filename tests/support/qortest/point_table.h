// The point-attribute table "点属性.DBZ" made empty in the current folder,
// as a job folder holds it: the survey programs' and libraries' tests
// that need a job folder start with it.
#pragma once

#include <gtest/gtest.h>

#include "qcore/text.h"
#include "y4rdbhea/y4rdbhea.h"

namespace qortest {

inline void make_point_table() {
  RDB_FIELD_DEF f[4] = {};
  const char* names[4] = {"点番号", "現場属性", "杭種別CD", "点精度CD"};
  for (int i = 0; i < 4; ++i) {
    qor::pstr_set(f[i].name, names[i], 10);
    f[i].type = 'N';
    f[i].width = 5;
  }
  int32_t st = -1;
  RDB_GEN(4, f, qor::PStr("点属性.DBZ").raw(), &st);
  ASSERT_EQ(st, 0);
}

}  // namespace qortest
