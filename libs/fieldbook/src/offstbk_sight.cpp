// The offset-point field book's reduction of the backsight and of each
// target: its sightings found column by column, its rounded readings and
// distances, and its means.
#include <algorithm>
#include <cstring>

#include "fieldbook/offstbk.h"
#include "y4appkit/survey.h"

namespace offstbk {

namespace {

double angle_rounded(int32_t digits, uint8_t method, double a) {
  ANG_MAR(digits, method, &a);
  return a;
}

bool same_name(const uint8_t* a, const uint8_t* b) {
  return a[0] == b[0] && std::memcmp(a + 1, b + 1, std::min<size_t>(a[0], 40)) == 0;
}

// Appends the positive distances of a record while the list has room.
void append_distances(const OffsetRecord& r, double* list, int32_t* count) {
  for (double d : {r.distance1, r.distance2})
    if (d > 0.0 && *count < kDistanceList) list[(*count)++] = d;
}

// The last record index of a present column.
int32_t column_end(const Book& b, int c) {
  for (int d = c + 1; d < 6; ++d)
    if (b.first[d] != 0) return b.first[d] - 1;
  return b.n;
}

// The target's record in each further column, in column order, until a
// column is absent or lacks the target. Returns the number found.
int32_t POINT_SEARCH(const Book& b, const uint8_t* name, int32_t* index, bool* face_left) {
  int32_t k = 0;
  for (int c = 1; c < 6; ++c) {
    if (!b.column_present(c)) break;
    int32_t found = 0;
    for (int32_t i = b.first[c]; i <= column_end(b, c) && i <= b.n; ++i)
      if (same_name(b.rec(i).target, name)) {
        found = i;
        break;
      }
    if (found == 0) break;
    index[++k] = found;
    if (c == 1 && b.rec(found).vertical != 0.0) *face_left = true;
  }
  return k;
}

}  // namespace

void SYOKI_SET(int32_t* error) {
  Book& b = book();
  *error = 0;
  std::fill(std::begin(b.back_reading), std::end(b.back_reading), 0.0);
  std::fill(std::begin(b.back_index), std::end(b.back_index), 0);
  b.back_columns = 0;
  for (SightResult& r : b.results) r = SightResult{};
  if (b.n < 1) return;
  const Conditions& c = b.cond;
  SightResult& e = b.results[1];
  std::memcpy(e.name, b.header.backsight, sizeof e.name);
  const OffsetRecord& first = b.rec(1);
  double list[kDistanceList] = {};
  int32_t count = 0;
  append_distances(first, list, &count);
  const double right = first.vertical;
  double left = 0.0;
  bool face_left = false;
  int32_t last = 0;
  for (int32_t i = 1; i <= b.n; ++i) {
    const OffsetRecord& r = b.rec(i);
    if (!same_name(r.target, first.target)) continue;
    if (i > 1) append_distances(r, list, &count);
    // The face-left reading, once read, stays for the later sets.
    if (r.column == 1 && r.vertical != 0.0) {
      left = r.vertical;
      face_left = true;
    }
    if (b.back_columns < kDistanceList) {
      ++b.back_columns;
      b.back_index[b.back_columns] = i;
      b.back_reading[b.back_columns] = angle_rounded(c.h_digits, c.h_method, r.horizontal);
    }
    last = i;
    e.distance = AVE_SHAKYORI(c, count, list);
    e.vertical = AVE_ENTYOKU(c, face_left, right, left);
  }
  const int32_t readings = b.back_count();
  if (readings != 0 && (readings % 2 == 0 || last != b.n)) *error = 1;
}

void KEISAN(int32_t j, int32_t* error) {
  Book& b = book();
  const Conditions& c = b.cond;
  *error = 0;
  int32_t index[kDistanceList] = {};
  double sight[kDistanceList] = {};
  double list[kDistanceList] = {};
  index[0] = j;
  const OffsetRecord& face_right = b.rec(j);
  bool face_left = false;
  const int32_t k = POINT_SEARCH(b, face_right.target, index, &face_left);
  if (k > b.back_count() || (k != 0 && k % 2 == 0)) {
    *error = 1;
    return;
  }
  for (int32_t i = 0; i <= k; ++i)
    sight[i] = angle_rounded(c.h_digits, c.h_method, b.rec(index[i]).horizontal);
  int32_t listed = 0;
  for (int32_t i = 0; i <= std::min(k, 1); ++i) {
    const OffsetRecord& r = b.rec(index[i]);
    for (double d : {r.distance1, r.distance2}) {
      MAR_RTN(c.d_digits, c.d_method, &d);
      MAR_RTN(c.d_digits, 1, &d);
      if (d != 0.0) list[listed++] = d;
    }
  }
  SightResult& e = b.results[j];
  std::memcpy(e.name, face_right.target, sizeof e.name);
  e.horizontal = AVE_SUIHEI(c, k, b.back_reading, sight);
  const double right = angle_rounded(c.v_digits, c.v_method, face_right.vertical);
  const double left =
      face_left ? angle_rounded(c.v_digits, c.v_method, b.rec(index[1]).vertical) : 0.0;
  e.vertical = AVE_ENTYOKU(c, face_left, right, left);
  // The mean of the distances entered: a reading of columns 2 to 5 counts
  // neither in the sum nor in the divisor.
  e.distance = AVE_SHAKYORI(c, listed, list);
}

}  // namespace offstbk
