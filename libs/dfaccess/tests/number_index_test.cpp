// The extended-data index of live records by number, against a plain map:
// adds that keep the first id, finds, and drops in the middle of runs of
// slots (where the records after a dropped one must still be found).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "../src/number_index.h"

TEST(NumberIndex, AgreesWithAMapThroughAddsFindsAndDrops) {
  std::mt19937 rng(131);
  // Numbers from a small range (runs of slots, wrap-around at the table's
  // end) and the ends of the range.
  std::uniform_int_distribution<int> pick(-60, 60), op(0, 9);
  auto number = [&] {
    const int n = pick(rng);
    return int16_t(n == 60 ? INT16_MAX : n == -60 ? INT16_MIN : n);
  };
  for (int round = 0; round < 3; ++round) {
    dfa::NumberIndex index;
    std::map<int16_t, int32_t> want;
    int32_t next_id = 1;
    for (int step = 0; step < 20000; ++step) {
      const int16_t n = number();
      const int o = op(rng);
      if (o < 5) {
        index.emplace(n, next_id);
        want.emplace(n, next_id);
        ++next_id;
      } else if (o < 8) {
        // A drop with the id the number has, or with another one (kept).
        const auto w = want.find(n);
        const int32_t id = w == want.end() ? next_id : (o == 7 ? w->second + 1 : w->second);
        index.erase(n, id);
        if (w != want.end() && w->second == id) want.erase(w);
      } else if (o == 8 && step % 97 == 0) {
        index.clear();
        want.clear();
      }
      const auto w = want.find(n);
      ASSERT_EQ(index.find(n), w == want.end() ? 0 : w->second) << "step " << step << " number " << n;
      ASSERT_EQ(index.size(), want.size());
    }
    for (int n = INT16_MIN; n <= INT16_MAX; ++n) {
      const auto w = want.find(int16_t(n));
      ASSERT_EQ(index.find(int16_t(n)), w == want.end() ? 0 : w->second) << "number " << n;
    }
  }
}

// Every number a kind can have, added and then dropped every other one:
// the table grows past the numbers' own range and finds each.
TEST(NumberIndex, HoldsEveryNumber) {
  dfa::NumberIndex index;
  for (int n = INT16_MIN; n <= INT16_MAX; ++n) index.emplace(int16_t(n), n - INT16_MIN + 1);
  EXPECT_EQ(index.size(), 65536u);
  for (int n = INT16_MIN; n <= INT16_MAX; n += 2) index.erase(int16_t(n), n - INT16_MIN + 1);
  for (int n = INT16_MIN; n <= INT16_MAX; ++n)
    ASSERT_EQ(index.find(int16_t(n)), (n - INT16_MIN) % 2 ? n - INT16_MIN + 1 : 0) << n;
}
