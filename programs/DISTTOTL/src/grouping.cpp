#include "grouping.h"

#include <algorithm>
#include <string>

#include "cadlist/entry_buffer.h"
#include "cadlist/soartap.h"
#include "cadlist/work_table.h"

namespace disttotl {

namespace {

struct Entry {
  int32_t n;  // entry number in the entry buffer
  int32_t parcel;
  std::string land_number;
  double area;
};

void flush(int32_t district, std::vector<Entry>& a, std::vector<Entry>& b, FileResult& r) {
  // TEN_SORT: list B in land-number order; entries with equal texts keep
  // their order of collection, so the first collected is filed first.
  std::stable_sort(b.begin(), b.end(), [](const Entry& x, const Entry& y) {
    return cadlist::SORT_EX(x.land_number, y.land_number) < 0;
  });
  for (const auto* list : {&a, &b}) {
    for (const Entry& e : *list) {
      switch (cadlist::RDB_MEMO_DEF(district, e.land_number, e.parcel, e.area)) {
        case cadlist::MemoStatus::Ok: ++r.filed; break;
        case cadlist::MemoStatus::Kept: ++r.kept; break;
        case cadlist::MemoStatus::Refused:
          if (r.refused.empty() || r.refused.back() != district) r.refused.push_back(district);
          break;
        case cadlist::MemoStatus::TableFailed: r.table_failed = true; break;
      }
    }
  }
  a.clear();
  b.clear();
}

}  // namespace

FileResult FILE_ENTRIES() {
  FileResult r;
  std::vector<Entry> a, b;
  int32_t current = 0;
  const int32_t count = cadlist::BUFF_MEN_CNT();
  for (int32_t i = 1; i <= count; ++i) {
    int32_t district = 0;
    Entry e{i, 0, {}, 0.0};
    cadlist::BUFF_MEN_GET(i, &district, &e.parcel, &e.land_number, &e.area);
    if (i == 1) current = district;
    if (district != current) {
      flush(current, a, b, r);
      current = district;
    }
    bool two_byte = !e.land_number.empty() && cadlist::ISKANJI(uint8_t(e.land_number[0]));
    (two_byte ? b : a).push_back(std::move(e));
  }
  if (!a.empty() || !b.empty()) flush(current, a, b, r);
  return r;
}

}  // namespace disttotl
