// The layout of the area results tables' sheet forms in the workspace's
// form file: the input sheets of the free prints ("06253_00", "06252_00")
// and the sheet editions' forms ("06253_02", "06252_02") share it: header
// items 1 to 5 and 20 to 45 one record a page, the boundary items 6 to 19
// 25 rows a page, the boundary rows of 180 bytes in sheet database 7.
#pragma once

#include <gtest/gtest.h>

#include "shtdbmgr/shtdbmgr.h"

namespace qortest {

inline void put_area_results_form(const char* name) {
  shtdbmgr::Form f = shtdbmgr::default_form(name);
  f.items = 45;
  f.per_page.assign(45, 1);
  for (int i = 6; i <= 19; ++i) f.per_page[size_t(i - 1)] = 25;
  f.dbs.push_back({7, 180, {}});
  ASSERT_TRUE(shtdbmgr::put_form(f)) << name;
}

}  // namespace qortest
