// The direction-set reduction of the angle-observation books: the
// backsight direction, the mean horizontal and vertical angles and
// distances of every target, and the checks between faces and sets.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "fieldbook/angobs.h"
#include "fieldbook/sort.h"
#include "y4appkit/survey.h"

namespace angobs {

namespace {

constexpr double kPi = 3.1415926535897936;
constexpr double kTwoPi = 6.283185307179587;

double rounded(int item, double v) {
  const Conditions& c = book().cond;
  MAR_RTN(c.digits[item], c.method[item], &v);
  return v;
}
// Uses method 1 whatever method the conditions name; only the number of digits comes from them.
double rounded_half_up(int item, double v) {
  MAR_RTN(book().cond.digits[item], 1, &v);
  return v;
}
double angle_rounded(int item, double a) {
  const Conditions& c = book().cond;
  ANG_MAR(c.digits[item], c.method[item], &a);
  return a;
}
double angle_half_up(int item, double a) {
  ANG_MAR(book().cond.digits[item], 1, &a);
  return a;
}
double normalised(double a) {
  RAD_NORM(&a);
  return a;
}
int32_t whole_seconds(double radians) {
  return int32_t(std::lround(radians * 180.0 / kPi * 3600.0));
}
// Brings a difference of two angles in seconds back within half a circle: 180° and 10" becomes
// -(180° - 10"). One turn is added or taken off at most.
int32_t fold(int32_t d) {
  if (d > kHalfCircle) d -= 2 * kHalfCircle;
  else if (d < -kHalfCircle) d += 2 * kHalfCircle;
  return d;
}
// A check in seconds or millimetres as the book keeps it: at most 999 (and
// no less than -999, which the 16-bit field and the 4-column print hold).
int16_t limited(int32_t v) { return int16_t(std::clamp(v, -999, 999)); }

// Byte 0 is the length, so names of different length never match; at most 40 bytes of text are
// compared.
bool same_name(const uint8_t* a, const uint8_t* b) {
  return a[0] == b[0] && std::memcmp(a + 1, b + 1, std::min<size_t>(a[0], 40)) == 0;
}

// The last record index of a present column.
int32_t column_end(int c) {
  const Book& b = book();
  for (int d = c + 1; d < 6; ++d)
    if (b.first[d] != 0) return b.first[d] - 1;
  return b.n;
}

// Appends the positive distances of a record; false when the list is full.
bool append_distances(const ObsRecord& r, double* list, int32_t* count) {
  for (double d : {r.distance1, r.distance2}) {
    if (!(d > 0.0)) continue;
    if (*count >= kDistanceList) return false;
    list[(*count)++] = d;
  }
  return true;
}

// This count tells the averaging how many sets have distances; it doesn't say which places of the
// list are filled.
int32_t nonzero_distances(const ObsRecord& r) {
  return (r.distance1 != 0.0 ? 1 : 0) + (r.distance2 != 0.0 ? 1 : 0);
}

}  // namespace

int32_t SIJUN_DATA_SORT() {
  Book& b = book();
  int32_t kept = b.n;
  const int32_t code = fieldbook::sort_observations(
      fieldbook::SortVariant::AngleBooks, reinterpret_cast<uint8_t*>(b.obs.data()),
      sizeof(ObsRecord), b.n, b.header.backsight, &kept);
  // Sightings the sort left out (replaced by a later one of the same
  // target, or of no column) are dropped rather than left behind the book.
  if (code == 0 && kept < b.n) {
    // The array, its count, the column starts and the header's count must change together, because
    // later steps find the records of a column through the starts.
    b.obs.resize(size_t(kept));
    b.n = kept;
    column_starts();
    b.header.count = uint16_t(b.n);
  }
  return code;
}

// Clears the results and computes the backsight's own means. It must run before KEISAN, which
// needs the backsight readings, their count and the number of targets from here. Result 1 marks
// unusable input.
void SYOKI_SET(int32_t* result) {
  Book& b = book();
  *result = 0;
  std::fill(std::begin(b.back_reading), std::end(b.back_reading), 0.0);
  std::fill(std::begin(b.back_index), std::end(b.back_index), 0);
  b.back_count = 0;
  for (SightResult& r : b.results) r = SightResult{};
  // Targets per column, taken as the length of column 0; when column 1 is absent all records are
  // counted.
  b.rows = b.column_present(1) ? b.first[1] - b.first[0] : b.n;
  // Inverted limits, so the first vertical pair replaces both.
  b.index_max = -999999999;
  b.index_min = 999999999;
  b.index_variation = 0;
  b.vertical_pair_seen = false;
  read_conditions();
  if (b.n < 1) return;
  b.results[1].name = name_text(b.header.backsight);

  double list[kDistanceList] = {};
  int32_t count = 0;
  const ObsRecord& first = b.rec(1);
  if (!append_distances(first, list, &count)) {
    *result = 1;
    return;
  }
  const double zr = first.vertical;
  double zl = 0.0;
  bool vertical = zr != 0.0;
  int32_t j = 0;
  for (int32_t i = 1; i <= b.n; ++i) {
    const ObsRecord& r = b.rec(i);
    if (!same_name(r.target, first.target)) continue;
    if (i > 1 && !append_distances(r, list, &count)) {
      *result = 1;
      return;
    }
    if (r.column == 1) {
      if (r.vertical != 0.0) {
        zl = r.vertical;
        vertical = true;
      } else {
        zl = 0.0;
      }
    }
    if (++j > 6) {  // one reading per column at most
      *result = 1;
      return;
    }
    b.back_reading[j] = angle_rounded(1, r.horizontal);
    b.back_index[j] = i;
    // Counts the readings after the first, so a backsight seen on both faces gives 1, the same
    // scale as the found count in POINT_SEARCH.
    b.back_count = j - 1;
    // Both means are recomputed with every backsight sighting, so those of the last pass stand.
    AVE_SHAKYORI(1, count, list, &b.results[1].distance);
    AVE_ENTYOKU(vertical, zr, zl, &b.results[1].vertical);
  }
  // More than one reading must make whole face pairs: two readings give a count of 1 and pass,
  // three give 2 and fail. The last reading must also be the book's final record.
  if (b.back_count != 0 && (b.back_count % 2 == 0 || b.back_index[j] != b.n)) *result = 1;
}

// Looks for a target in columns 1 to 5 and stops at the first column that is absent or lacks it,
// so the hits are consecutive. The distance count is added to the caller's value, and the pair
// flag is only ever set, so both need a starting value.
void POINT_SEARCH(const uint8_t* name, int32_t* found, int16_t* records, bool* pair,
                  int32_t* distance_count) {
  const Book& b = book();
  *found = 0;
  for (int e = 2; e <= 6; ++e) records[e] = 0;
  for (int c = 1; c <= 5; ++c) {
    if (!b.column_present(c)) return;
    int32_t hit = 0;
    for (int32_t i = b.first[c]; i <= column_end(c) && hit == 0; ++i)
      if (same_name(b.rec(i).target, name)) hit = i;
    if (hit == 0) return;
    const ObsRecord& r = b.rec(hit);
    // Places are column + 1, since place 1 belongs to the caller's own record in column 0.
    records[c + 1] = int16_t(hit);
    if (c == 1 && r.vertical != 0.0) *pair = true;
    *distance_count += nonzero_distances(r);
    ++*found;
  }
}

// Reduces one target, with i its record in column 0 and also the index of its result.
void KEISAN(int32_t i, int16_t program, int32_t* result) {
  Book& b = book();
  *result = 0;
  double sight[7] = {}, list[kDistanceList] = {};
  int16_t recs[7] = {};
  recs[1] = int16_t(i);
  int32_t found = 0;
  bool pair = false;
  const ObsRecord& r0 = b.rec(i);
  int32_t count = nonzero_distances(r0);
  POINT_SEARCH(r0.target, &found, recs, &pair, &count);
  // Valid counts are 0, 1, 3 and 5: one reading alone or whole face pairs. There may be no more
  // than the backsight has, as each reading is reduced by the backsight reading of the same place.
  if (found > b.back_count || (found != 0 && found % 2 == 0)) {
    *result = 1;
    return;
  }
  // Distances beyond the six places of the list are an input error.
  if (count > kDistanceList) {
    *result = 1;
    return;
  }
  for (int t = 1; t <= found + 1; ++t) sight[t] = angle_rounded(1, b.rec(recs[t]).horizontal);
  auto dist = [](double d) { return rounded_half_up(3, rounded(3, d)); };
  // This program pairs the first distances of the two faces; otherwise the pair is the two
  // distances of the face-right record.
  if (program == 6203) {
    list[0] = dist(r0.distance1);
    if (found >= 1) list[1] = dist(b.rec(recs[2]).distance1);
  } else {
    list[0] = dist(r0.distance1);
    list[1] = dist(r0.distance2);
  }
  // Places 2 and 3 take the pair of the second set and places 4 and 5 that of the third, so a set
  // always starts at an even place.
  if (found >= 3) {
    list[2] = dist(b.rec(recs[3]).distance1);
    list[3] = dist(b.rec(recs[3]).distance2);
  }
  if (found == 5) {
    list[4] = dist(b.rec(recs[5]).distance1);
    list[5] = dist(b.rec(recs[5]).distance2);
  }
  SightResult& e = b.results[i];
  e.name = name_text(r0.target);
  AVE_SUIHEI(i, found, b.back_reading, sight, &e.horizontal);
  const double zr = angle_rounded(2, r0.vertical);
  const double zl = pair ? angle_rounded(2, b.rec(recs[2]).vertical) : 0.0;
  AVE_ENTYOKU(pair, zr, zl, &e.vertical);
  AVE_SHAKYORI(i, count, list, &e.distance);
}

// Mean direction of a target from the backsight, where last counts the readings after the first. A
// single reading gives a direction but no checks.
void AVE_SUIHEI(int32_t k, int32_t last, const double* back, const double* sight, double* mean) {
  SightResult& e = book().results[k];
  if (last <= 0) {
    double m = sight[1] - back[1];
    m = angle_rounded(1, normalised(m));
    *mean = angle_rounded(1, normalised(m));
    return;
  }
  double d[7] = {};
  double high = -kTwoPi, low = kTwoPi;
  for (int t = 1; t <= last + 1; ++t) {
    double v = sight[t] - back[t];
    // Turns a direction just short of a full circle into a small negative one: 359°59'50" becomes
    // -10", which averages with +5" to -2.5" and is normalised afterwards.
    if (v > kPi) v -= kTwoPi;
    v = angle_half_up(1, angle_rounded(1, v));
    d[t] = v;
    high = std::max(high, v);
    low = std::min(low, v);
  }
  // Directions near 0 keep their signed form, so that 359°59'50" and
  // 0°00'05" average near 0.
  if (std::fabs(normalised(high) - normalised(low)) < kPi)
    for (int t = 1; t <= last + 1; ++t) d[t] = normalised(d[t]);
  const int sets = (last + 1) / 2;
  double sum = 0.0;
  for (int t = 1; t <= last + 1; ++t) sum += d[t];
  double m = sum / double(2 * sets);
  m = angle_rounded(1, normalised(m));
  *mean = angle_rounded(1, normalised(m));

  int32_t diff_high = -999999999, diff_low = 999999999;
  int32_t dbl_high = -999999999, dbl_low = 999999999;
  for (int p = 1; p <= sets; ++p) {
    // The second set is observed left face first, so its right-face value is d[4] and its
    // left-face value d[3]; sets 1 and 3 have the right face first.
    const double rv = p == 1 ? d[1] : p == 2 ? d[4] : d[5];
    const double lv = p == 1 ? d[2] : p == 2 ? d[3] : d[6];
    const int32_t r = whole_seconds(angle_rounded(1, rv));
    const int32_t l = whole_seconds(angle_rounded(1, lv));
    // Right minus left gives the observation check, right plus left the double angle.
    const int32_t diff = fold(r - l), dbl = r + l;
    diff_high = std::max(diff_high, diff);
    diff_low = std::min(diff_low, diff);
    dbl_high = std::max(dbl_high, dbl);
    dbl_low = std::min(dbl_low, dbl);
  }
  auto folded = [](int32_t v) { return v > kHalfCircle ? 2 * kHalfCircle - v : v; };
  // One set keeps its signed difference; several give the spread, so differences of 5" and -3"
  // give 8". A spread beyond half a circle is replaced by the rest of the circle.
  e.observation_diff = limited(folded(sets > 1 ? diff_high - diff_low : diff_high));
  if (sets > 1) e.double_angle_diff = limited(folded(dbl_high - dbl_low));
}

void AVE_ENTYOKU(bool pair, double zr, double zl, double* mean) {
  Book& b = book();
  double m = zr, a = zr;
  if (pair && zl != 0.0) {
    if (b.cond.zenith) {
      // With zenith angles the two faces add up to 360°: 85°00'00" and 275°00'10" give 84°59'55".
      m = (zr + kTwoPi - zl) / 2.0;
    } else {
      // An altitude below the horizon may be read as 355°, so it is first made -5°. With 185° on
      // the other face the mean is (-5 + 180 - 185) / 2 = -5°.
      a = zr > kPi / 2.0 ? zr - kTwoPi : zr;
      m = (a + kPi - zl) / 2.0;
    }
  }
  // Moves the mean about 0.002" away from zero, so that a value held a trace short of a rounding
  // limit still rounds outwards.
  m = m >= 0.0 ? m + 0.00000001 : m - 0.00000001;
  *mean = angle_rounded(2, normalised(m));
  // Keeps the largest and smallest sum of both faces over the book. The sum is constant for a
  // steady index, so its range shows the variation.
  if (zl != 0.0) {
    b.vertical_pair_seen = true;
    const int32_t sum = whole_seconds(angle_rounded(2, a + zl));
    b.index_max = std::max(b.index_max, sum);
    b.index_min = std::min(b.index_min, sum);
  }
}

void KYORI_AVE(int32_t offset, const double* list, int16_t* difference, double* mean) {
  const double a = list[offset], c = list[offset + 1];
  *difference = int16_t(std::min<long>(std::lround(std::fabs(a - c) * 1000.0), 999));
  *mean = (a + c) / 2.0;
}

// Reads all kDistanceList places, so unused ones must be zero; count only decides how many sets
// are compared.
void AVE_SHAKYORI(int32_t k, int32_t count, const double* list, double* mean) {
  Book& b = book();
  if (count <= 0) {
    *mean = rounded(3, 0.0);
    return;
  }
  // The mean of the distances entered (the places of the list that hold
  // one), not of `count` places with their zeros.
  double sum = 0.0;
  int32_t entered = 0;
  for (int t = 0; t < kDistanceList; ++t)
    if (list[t] != 0.0) {
      sum += list[t];
      ++entered;
    }
  double m = entered > 0 ? sum / entered : 0.0;
  double high = -999999.0, low = 999999.0;
  int32_t e = k;
  auto pair_at = [&](int32_t offset) {
    if (e < 1 || e > kBlock) return;
    double pm = 0.0;
    KYORI_AVE(offset, list, &b.results[e].pair_diff, &pm);
    pm = rounded(3, pm);
    high = std::max(high, pm);
    low = std::min(low, pm);
  };
  if (list[1] > 0.00001) pair_at(0);
  if (count > 2) {
    // The difference of a later set goes to the same target's record two columns on: with five
    // targets, target 2 uses results 2, 12 and 22, where the print looks for them.
    e += 2 * b.rows;
    pair_at(2);
  }
  if (count > 4) {
    e += 2 * b.rows;
    pair_at(4);
  }
  // Spread of the set means in millimetres, held to 999: means of 100.001 and 100.004 give 3.
  if (count > 2)
    b.results[k].set_range =
        int16_t(std::min<long>(std::lround(std::fabs(high - low) * 1000.0 + 0.00001), 999));
  *mean = rounded(3, m);
}

}  // namespace angobs
