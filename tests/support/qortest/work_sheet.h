// A general work sheet of the coordinate-area computation sheets ("M8861FOM")
// as a surveyor files it: the 1/500 map sheets' scale, the ninth coordinate
// system, the legend and label fonts and settings, and the lots (number and
// name part, code page 932) it lists in item 9.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "qcore/text.h"
#include "shtdbmgr/shtdbmgr.h"

namespace qortest {

inline void work_sheet(int32_t number, const std::vector<std::pair<int, std::string>>& lots) {
  shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("M8861FOM"));
  s.number = number;
  auto put = [&](int item, const auto& value) {
    s.items[size_t(item - 1)].records = {{2, std::string(reinterpret_cast<const char*>(&value), sizeof value)}};
  };
  // Items 1 to 8: the map sheets' scale (item 2), the coordinate system
  // (item 4, the 9th), the fonts of the legend (5) and the labels (7);
  // items 13 to 18: label height, mark kind and size, crossing marks,
  // address and owner on.
  put(1, int32_t(4));
  put(2, int32_t(500));
  put(3, int16_t(2));
  put(4, int32_t(109));
  put(5, int32_t(1));
  put(7, int32_t(2));
  put(13, 2.5);
  put(14, int16_t(2));
  put(15, 2.0);
  for (int item : {16, 17, 18}) put(item, int16_t(1));
  for (const auto& [lot, name] : lots) {
    char entity[64];
    std::snprintf(entity, sizeof entity, "%6d#%s", lot, name.c_str());
    uint8_t field[41] = {};
    qor::pstr_set(field, entity, 40);
    s.items[8].records.push_back({2, std::string(reinterpret_cast<const char*>(field), sizeof field)});
  }
  ASSERT_EQ(s.items[8].records.size(), lots.size());
  ASSERT_TRUE(shtdbmgr::store_sheet(s));
}

}  // namespace qortest
