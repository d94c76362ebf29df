// The checks the offset-point book prints beside its readings: the
// observation differences between the faces, the distance pair and
// between-face differences, and the index range of the vertical pairs.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "fieldbook/offstbk.h"
#include "y4appkit/survey.h"

namespace offstbk {

namespace {

// Computes the check figures printed beside the offset-point readings. print_checks sets the row
// count first, then three passes compare the records of column 0 with those of column 1 and store
// their results in one PrintChecks. Angle checks find the partner record by name through
// GET_1L_DATA, whereas the distance check finds it by position. Values are rounded by the
// conditions and compared as integers.
constexpr double kPi = 3.1415926535897936;
// Half a circle in seconds: 180 * 3600.
constexpr int32_t kHalfCircle = 648000;

bool same_name(const uint8_t* a, const uint8_t* b) {
  return a[0] == b[0] && std::memcmp(a + 1, b + 1, std::min<size_t>(a[0], 40)) == 0;
}

// A rounded angle in whole seconds.
int32_t whole_seconds(int32_t digits, uint8_t method, double radians) {
  ANG_MAR(digits, method, &radians);
  return int32_t(std::lround(radians * 180.0 / kPi * 3600.0));
}

// Drops the sign and stops at 999, so the result fits both the type and its narrow print column.
int16_t limited(int64_t v) { return int16_t(std::min<int64_t>(std::llabs(v), 999)); }

int64_t units(const Conditions& c, double value, double factor) {
  MAR_RTN(c.d_digits, c.d_method, &value);
  return std::llround(value * factor);
}

}  // namespace

// Records are 1-based, so a second column starting at 5 means 4 rows. Without that column all
// records are rows.
int32_t rows_per_column(const Book& b) { return b.column_present(1) ? b.first[1] - 1 : b.n; }

// Returns the first match from the start of column 1 on; 0 can stand for no match because records
// count from 1.
int32_t GET_1L_DATA(const Book& b, const uint8_t* name) {
  if (!b.column_present(1)) return 0;
  for (int32_t i = b.first[1]; i <= b.n; ++i)
    if (same_name(b.rec(i).target, name)) return i;
  return 0;
}

void KEISAN_KAKUSA(const Book& b, PrintChecks& p) {
  std::fill(std::begin(p.observation_diff), std::end(p.observation_diff), kNoDifference);
  if (b.n < 1) return;
  // Each face is measured from its own reading of the first target. Without that target in column
  // 1 there is no reference and all differences stay kNoDifference.
  const int32_t back = GET_1L_DATA(b, b.rec(1).target);
  if (back == 0) return;
  const Conditions& c = b.cond;
  const double r1 = b.rec(1).horizontal, rb = b.rec(back).horizontal;
  const int32_t last = std::min({p.rows, b.n, kDifferenceTable});
  for (int32_t i = 2; i <= last; ++i) {
    const int32_t j = GET_1L_DATA(b, b.rec(i).target);
    if (j == 0) continue;
    const int32_t s1 = whole_seconds(c.h_digits, c.h_method, b.rec(i).horizontal - r1);
    const int32_t s2 = whole_seconds(c.h_digits, c.h_method, b.rec(j).horizontal - rb);
    int32_t d = s1 - s2;
    // Brings differences across the zero direction back into half a circle: 1295995 - 5 = 1295990
    // becomes -10.
    if (d > kHalfCircle) d -= 2 * kHalfCircle;
    else if (d < -kHalfCircle) d += 2 * kHalfCircle;
    p.observation_diff[i] = d;
  }
}

void SETSA_KEISAN(const Book& b, PrintChecks& p) {
  static constexpr double kFactors[5] = {1, 10, 100, 1000, 10000};
  const Conditions& c = b.cond;
  const double factor = c.d_digits >= 0 && c.d_digits <= 4 ? kFactors[c.d_digits] : 1000.0;
  for (PairCheck& e : p.pairs) e = PairCheck{};
  int64_t mean[kBlock + 1] = {};
  auto pair = [&](int32_t x) {
    const OffsetRecord& r = b.rec(x);
    const int64_t u1 = units(c, r.distance1, factor), u2 = units(c, r.distance2, factor);
    PairCheck& e = p.pairs[x];
    // Counts the nonzero distances: 0, 1 or 2. Differences and means are formed for 2.
    e.status = uint8_t((u1 != 0 || u2 != 0) + (u1 != 0 && u2 != 0));
    if (e.status == 2) {
      e.pair_diff = limited(u1 - u2);
      // The mean comes from the unrounded distances and is rounded once, not built from u1 and u2.
      double m = (r.distance1 + r.distance2) / 2.0;
      mean[x] = units(c, m, factor);
    }
  };
  const int32_t rows = std::min({p.rows, b.n, kBlock});
  for (int32_t i = 1; i <= rows; ++i) {
    pair(i);
    if (!b.column_present(1)) continue;
    // Column 1 is taken in reverse order: with 4 rows, record 1 pairs with 8 and record 4 with 5.
    const int32_t m = 2 * rows + 1 - i;
    if (m < b.first[1] || m > b.n || m > kBlock) continue;
    pair(m);
    if (p.pairs[i].status == 2 && p.pairs[m].status == 2) {
      p.pairs[i].between = true;
      p.pairs[i].between_diff = limited(mean[i] - mean[m]);
    }
  }
}

void KEISAN_JYOSUSA(const Book& b, PrintChecks& p) {
  p.index_pair = false;
  p.index_range = 0;
  if (!b.column_present(1)) return;
  const Conditions& c = b.cond;
  int32_t high = -999999999, low = 999999999;
  for (int32_t i = 1; i <= std::min(p.rows, b.n); ++i) {
    const int32_t j = GET_1L_DATA(b, b.rec(i).target);
    // A vertical angle of exactly 0 in column 1 counts as not observed.
    if (j == 0 || b.rec(j).vertical == 0.0) continue;
    const int32_t sum =
        whole_seconds(c.v_digits, c.v_method, b.rec(i).vertical + b.rec(j).vertical);
    high = std::max(high, sum);
    low = std::min(low, sum);
    p.index_pair = true;
  }
  // The start values of high and low are used up by the first pair, so the range is formed when
  // one was found. Sums of 1296010 and 1295998 give 12.
  if (p.index_pair) p.index_range = high - low;
}

PrintChecks print_checks(const Book& b) {
  PrintChecks p;
  // Must come first, since the passes below bound their loops by rows.
  p.rows = rows_per_column(b);
  KEISAN_KAKUSA(b, p);
  SETSA_KEISAN(b, p);
  KEISAN_JYOSUSA(b, p);
  return p;
}

}  // namespace offstbk
