// The observation input sort of the field books (module INP_SORT).
#include "fieldbook/sort.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4conlib/y4conlib.h"

namespace fieldbook {

namespace {

constexpr int kColumns = 6;

// One target of the sort table: its number and, per column, the index of
// the record that sights it there (-1 none).
struct SortRecord {
  int32_t number = 0;
  int16_t index[kColumns] = {-1, -1, -1, -1, -1, -1};
};

int32_t number_of(const uint8_t* name) {
  int32_t n = 0;
  GET_NO_FM_ENAME(name, &n);
  return n;
}

int32_t last_of_set(int32_t column) { return column > 0 ? (column / 2) * 2 + 1 : column; }

int highest_filled(const SortRecord& r) {
  int h = -1;
  for (int c = 0; c < kColumns; ++c)
    if (r.index[c] >= 0) h = c;
  return h;
}

std::string_view name_of(const uint8_t* rec) {
  return qor::pstr_view(rec + 1).substr(0, 40);
}

}  // namespace

std::string_view column_label(int32_t column) {
  static constexpr std::string_view labels[kColumns] = {"1r", "1l", "2l", "2r", "3r", "3l"};
  return column >= 0 && column < kColumns ? labels[column] : "??";
}

std::string DISPLAY_NAME(std::string_view name) {
  std::string t(name);
  if (t.size() >= 7) t[6] = ':';
  if (!t.empty()) t.erase(0, 1);
  // STRING_LENGTH_CORRECT.
  t.resize(16, ' ');
  return t;
}

void error_lines(int32_t code, std::string_view name, std::string& first, std::string& second) {
  const std::string label(column_label(code % 10 - 1));
  const std::string shown = DISPLAY_NAME(name);
  first.clear();
  second.clear();
  switch (code / 10) {
    case 1:
      first = "後視点(" + shown + ")の";
      second = "[" + label + "]のデータがありません";
      break;
    case 2:
      first = "視準点(" + shown + ")の";
      second = "[" + label + "]のデータがありません";
      break;
    case 3:
      first = "[" + label + "]の視準データに";
      second = "同一番号の視準点が重複しています。";
      break;
    default:
      if (code == 98) {
        first = "後視点(" + shown + ")の";
        second = "視準データがありません";
      } else {
        first = "視準点が入力されていません";
      }
  }
}

void ERROR_REPORT(SortVariant variant, int32_t code, std::string_view name) {
  std::string first, second;
  error_lines(code, name, first, second);
  const int32_t lines = second.empty() ? 1 : 2;
  int32_t width = int32_t(std::max(first.size(), second.size())) + 1;
  width += width % 2;
  CCB ccb{};
  OPN_WND(&ccb, lines, width, 4);
  CHG_ATR(&ccb, 1);
  CDSP_STR(&ccb, 8, 0, 0, qor::PStr(first).raw());
  if (lines == 2) CDSP_STR(&ccb, 8, 1, 0, qor::PStr(second).raw());
  if (variant == SortVariant::OffsetBook) BUZZER(&ccb);
  CON_LOCATE(&ccb, lines - 1, width - 1);
  GET_FUNCTION(&ccb);
  CON_RTN(&ccb);
  CLS_WND(&ccb);
}

int32_t sort_observations(SortVariant variant, uint8_t* records, size_t record_size,
                          int32_t count, const uint8_t* backsight_name, int32_t* kept) {
  if (kept) *kept = std::max(count, 0);
  if (count <= 0) return 0;
  if (count > kMaxObservations) count = kMaxObservations;
  auto rec = [&](int32_t i) { return records + size_t(i - 1) * record_size; };

  // The sort table (SORT_TABLE_OPEN; freed on return, SORT_TABLE_CLOSE).
  std::vector<SortRecord> table;
  table.reserve(size_t(count));
  int32_t code = 0, highest = -1;
  // Grouping, column by column.
  for (int c = 0; c < kColumns && code == 0; ++c) {
    for (int32_t i = 1; i <= count && code == 0; ++i) {
      const uint8_t* r = rec(i);
      if (r[0] != c) continue;
      const int32_t number = number_of(r + 1);
      SortRecord* found = nullptr;
      // SAME_SIJYUN_NUMBER_EXIST.
      for (SortRecord& s : table)
        if (s.number == number) {
          found = &s;
          break;
        }
      if (found == nullptr) {
        // SORT_RECORD_INIT.
        table.push_back(SortRecord{});
        found = &table.back();
        found->number = number;
      } else if (found->index[c] >= 0 && variant == SortVariant::OffsetBook) {
        code = 31 + c;
        break;
      }
      found->index[c] = int16_t(i);
      if (c > highest) highest = c;
    }
  }
  highest = last_of_set(highest);
  if (code != 0) {
    // The duplicate's column: the message names no point.
    ERROR_REPORT(variant, code, {});
    return code;
  }
  if (table.empty()) {
    ERROR_REPORT(variant, 99, {});
    return 99;
  }
  // The backsight.
  const int32_t back = number_of(backsight_name);
  size_t b = 0;
  while (b < table.size() && table[b].number != back) ++b;
  const std::string_view back_name = qor::pstr_view(backsight_name).substr(0, 40);
  if (b == table.size()) {
    ERROR_REPORT(variant, 98, back_name);
    return 98;
  }
  for (int c = 0; c <= highest; ++c)
    if (table[b].index[c] < 0) {
      code = 11 + c;
      ERROR_REPORT(variant, code, back_name);
    }
  if (code != 0) return code;
  // Every other target within its own sets: the first gap is reported.
  for (size_t k = 0; k < table.size() && code == 0; ++k) {
    if (k == b) continue;
    const SortRecord& s = table[k];
    const int bound = last_of_set(highest_filled(s));
    for (int c = 0; c <= bound; ++c)
      if (s.index[c] < 0) {
        code = 21 + c;
        int first = 0;
        while (first < kColumns && s.index[first] < 0) ++first;
        ERROR_REPORT(variant, code, name_of(rec(s.index[first])));
        break;
      }
  }
  if (code != 0) return code;

  // The rebuild: the backsight first, face right in target order, face
  // left in the reverse order (targets of both faces), then the face-left
  // sightings without a face-right one.
  const SortRecord backsight = table[b];
  table.erase(table.begin() + std::ptrdiff_t(b));
  table.insert(table.begin(), backsight);
  std::vector<uint8_t> out;
  out.reserve(size_t(count) * record_size);
  auto take = [&](int16_t i) { out.insert(out.end(), rec(i), rec(i) + record_size); };
  for (int c = 0; c < kColumns; ++c) {
    if (c % 2 == 0) {
      for (const SortRecord& s : table)
        if (s.index[c] >= 0) take(s.index[c]);
    } else {
      for (auto it = table.rbegin(); it != table.rend(); ++it)
        if (it->index[c] >= 0 && it->index[c - 1] >= 0) take(it->index[c]);
      for (const SortRecord& s : table)
        if (s.index[c] >= 0 && s.index[c - 1] < 0) take(s.index[c]);
    }
  }
  // Records of a column outside 0 to 5 (or a sighting that a later one of
  // the same target replaced) are not in the table: the rebuilt records
  // take their places from the front and the rest keep theirs (`kept`).
  std::memcpy(records, out.data(), std::min(out.size(), size_t(count) * record_size));
  if (kept) *kept = int32_t(out.size() / record_size);
  return 0;
}

}  // namespace fieldbook
