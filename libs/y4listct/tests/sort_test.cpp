// The list sort: value keys of every storage type and both directions, the
// tolerance of real keys, character keys passed over, and the by-name sort
// over many sizes against a reference order, with a watch on the positions
// it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "form_fixture.h"
#include "qcore/record.h"
#include "sort_module.h"
#include "y4listct/position.h"
#include "y4listct/screen.h"

namespace {

using namespace listct_test;
using namespace y4listct;

struct Sorted {
  std::unique_ptr<FORM_TABLE> form = new_form();
  TBL_POS_TABLE positions{};
  std::map<int32_t, ITEM_VALUES> records;
  int32_t lowest_read = 1 << 30, highest_read = 0;

  Sorted() { TBL_POS_STT(&positions); }
  ~Sorted() {
    TBL_POS_END(&positions);
    SORT_TBL_END();
  }
  ITEM_VALUES& record(int32_t key) {
    auto [it, fresh] = records.try_emplace(key);
    if (fresh) {
      IBUFF_CLR(form.get(), &it->second);
      qor::st_i32(it->second.slots[0], key);
      TBL_POS_ADD(&positions, key);
    }
    return it->second;
  }
  // Sorted by the chosen keys; names made from `names` when asked.
  void sort(const std::function<std::array<int32_t, 3>(int32_t key)>& names = {}) {
    const SortSource source{
        [&](int32_t key, ITEM_VALUES* r) {
          auto it = records.find(key);
          if (it != records.end()) *r = it->second;
        },
        [&] {
          name_make(&positions, [&](int32_t n, const int32_t* keys, int32_t* s1, int32_t* s2,
                                    int32_t* s3) {
            for (int32_t k = 0; k < n; ++k) {
              const auto v = names(keys[k]);
              s1[k] = v[0];
              s2[k] = v[1];
              s3[k] = v[2];
            }
          });
        },
        [&](int32_t p) {
          lowest_read = std::min(lowest_read, p);
          highest_read = std::max(highest_read, p);
        }};
    sort_positions(&positions, form.get(), 1, TBL_POS_MAX_GET(&positions), source);
  }
  std::vector<int32_t> keys() const {
    std::vector<int32_t> out;
    for (int32_t p = 1; p <= TBL_POS_MAX_GET(&positions); ++p)
      out.push_back(TBL_POS_GET(&positions, p));
    return out;
  }
};

TEST(ListSort, ValueKeysByStorageTypeAndDirection) {
  Sorted t;
  add_item(t.form.get(), {.kind = 'N', .title = "No   "});
  add_item(t.form.get(), {.kind = 'N', .title = "Count"});
  add_item(t.form.get(), {.kind = 'R', .width = 8, .title = "Area    ", .decimals = 6});
  add_item(t.form.get(), {.kind = 'C', .width = 4, .title = "Name"});
  SORT_TBL_STT(t.form.get());
  for (auto [key, count] : std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, -2}, {3, 10}})
    qor::st_i32(t.record(key).slots[1], count);

  // A descending integer key: 10, 3, -2.
  SORT_TBL_ADD(2, SORT_BY_VALUE);
  ASSERT_TRUE(SORT_TBL_SYOKO_CHG(1, false));
  t.sort();
  EXPECT_EQ(t.keys(), (std::vector<int32_t>{3, 1, 2}));

  // Reals within 0.00001 are equal and the next key decides; a character
  // key decides nothing.
  SORT_TBL_DEL(1);
  qor::st_f64(t.record(1).slots[2], 1.000005);
  qor::st_f64(t.record(2).slots[2], 1.000001);
  qor::st_f64(t.record(3).slots[2], 0.5);
  for (int32_t key : {1, 2, 3}) std::memcpy(t.record(key).slots[3], key == 3 ? "AAAA" : "ZZZZ", 4);
  SORT_TBL_ADD(3, SORT_BY_VALUE);
  SORT_TBL_ADD(4, SORT_BY_VALUE);
  SORT_TBL_ADD(2, SORT_BY_VALUE);
  t.sort();
  EXPECT_EQ(t.keys(), (std::vector<int32_t>{3, 2, 1}));
}

TEST(ListSort, ByNameOrdersEverySizeWithinTheTable) {
  for (const int32_t size : {0, 1, 2, 3, 7, 13, 100, 1000}) {
    for (const bool ascending : {true, false}) {
      Sorted t;
      add_item(t.form.get(), {.kind = 'P', .title = "Point  "});
      SORT_TBL_STT(t.form.get());
      SORT_TBL_ADD(1, SORT_BY_NAME);
      SORT_TBL_SYOKO_CHG(1, ascending);
      // Names with many equal first parts, every one above the values the
      // positions hold before the names are made (a pivot compared with
      // those would send the scan below the range); the keys shuffled.
      auto names = [](int32_t key) {
        const uint32_t h = uint32_t(key) * 2654435761u;
        return std::array<int32_t, 3>{int32_t(h % 7) + 1, int32_t((h >> 8) % 50), int32_t(h >> 20)};
      };
      for (int32_t k = 0; k < size; ++k) t.record(int32_t((k * 7919) % 100003 + 1));
      const std::vector<int32_t> before = t.keys();
      t.sort(names);

      std::vector<std::array<int32_t, 3>> want, got;
      for (int32_t key : before) want.push_back(names(key));
      std::sort(want.begin(), want.end());
      if (!ascending) std::reverse(want.begin(), want.end());
      for (int32_t p = 1; p <= size; ++p) {
        std::array<int32_t, 3> v{};
        TBL_POS_GET_CBN(&t.positions, p, &v[0], &v[1], &v[2]);
        if (size > 1) {
          EXPECT_EQ(v, names(TBL_POS_GET(&t.positions, p))) << "values moved with their key";
        }
        got.push_back(names(TBL_POS_GET(&t.positions, p)));
      }
      EXPECT_EQ(got, want) << size << (ascending ? " ascending" : " descending");
      std::vector<int32_t> after = t.keys(), sorted_before = before;
      std::sort(after.begin(), after.end());
      std::sort(sorted_before.begin(), sorted_before.end());
      EXPECT_EQ(after, sorted_before) << "every key kept once";
      if (size <= 1) {
        EXPECT_EQ(t.keys(), before);
      } else {
        EXPECT_GE(t.lowest_read, 1) << size;
        EXPECT_LE(t.highest_read, size) << size;
      }
    }
  }
}

TEST(ListSort, TablesOfferPointsTwiceAndPutKeysBackInOrder) {
  auto form = new_form();
  add_item(form.get(), {.kind = 'N', .title = "No   "});
  add_item(form.get(), {.kind = 'F', .title = "Parcel "});
  add_item(form.get(), {.kind = 'N', .title = "Count"});
  SORT_TBL_STT(form.get());
  ASSERT_EQ(KOU_TBL_MAX_GET(), 4);
  // Every offer taken, then all put back: the offers read as at the start.
  std::vector<std::pair<int16_t, int16_t>> start;
  for (int32_t i = 1; i <= 4; ++i) {
    int16_t item = 0, kind = 0;
    KOU_TBL_GET(i, &item, &kind);
    start.emplace_back(item, kind);
  }
  EXPECT_EQ(start, (std::vector<std::pair<int16_t, int16_t>>{{1, 0}, {2, 1}, {2, 2}, {3, 0}}));
  for (int32_t i = 4; i >= 1; --i) {
    int16_t item = 0, kind = 0;
    KOU_TBL_GET(1, &item, &kind);
    KOU_TBL_DEL(1);
    SORT_TBL_ADD(item, kind);
  }
  EXPECT_EQ(KOU_TBL_MAX_GET(), 0);
  EXPECT_TRUE(SORT_TBL_EXIST(2, 2));
  for (int32_t k = SORT_TBL_MAX_GET(); k >= 1; --k) {
    int16_t item = 0, kind = 0;
    bool ascending = true;
    SORT_TBL_GET(k, &item, &kind, &ascending);
    KOU_TBL_FUKKI(k, item, kind);
    SORT_TBL_DEL(k);
  }
  for (int32_t i = 1; i <= 4; ++i) {
    int16_t item = 0, kind = 0;
    KOU_TBL_GET(i, &item, &kind);
    EXPECT_EQ(std::make_pair(item, kind), start[size_t(i - 1)]);
  }
  // Indices outside the tables change nothing.
  int16_t item = 99, kind = 99;
  bool ascending = false;
  SORT_TBL_GET(1, &item, &kind, &ascending);
  EXPECT_EQ(item, 99);
  SORT_TBL_DEL(5);
  KOU_TBL_DEL(0);
  EXPECT_EQ(KOU_TBL_MAX_GET(), 4);
  SORT_TBL_END();
}

}  // namespace
