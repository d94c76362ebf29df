// Module CNTDAT: a range of entity numbers or of consecutive names (P1 to
// P20), walked entity by entity. One range per process.
//
// The walk goes from one value in use to the next (the numbers, or the
// name parts of the range's head, that entities of the figure kind carry),
// so a range over values nobody uses ends at once rather than trying each
// value in turn; the entities found, and their order, are those of a walk
// over every value.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "entity_input/entity_input_internal.h"
#include "entities/entity_internal.h"
#include "qcore/text.h"
#include "y4appkit/consrv0.h"
#include "y4appkit/entity_input.h"
#include "y4edbdll/y4edbdll.h"

using namespace appkit;

namespace {

enum Mode : int { kNone = 0, kNumUp = 1, kNumDown = 2, kNamUp = 3, kNamDown = 4 };

struct Range {
  int mode = kNone;
  int64_t current = 0;  // the last value visited (one before the first at the start)
  int64_t last = 0;
  int32_t fk = 0;
  std::string prefix;  // empty for numbers
} g_range;

// BACK_NUMB: a name split into its head and its trailing decimal digits.
void back_numb(std::string_view s, std::string& head, std::string& digits) {
  size_t e = s.size();
  while (e > 0 && s[e - 1] >= '0' && s[e - 1] <= '9') --e;
  head.assign(s.substr(0, e));
  digits.assign(s.substr(e));
}

int32_t digits_value(const std::string& digits) {
  uint8_t t[81] = {};
  put_pstr(t, digits, 80);
  return STR_TO_INT0(t);
}

// The value of a name part of the range's head written as its decimal
// digits, false for any other part. Leading zeros are let through: the
// search by the value's own form decides.
bool part_value(const std::string& part, const std::string& prefix, int64_t& v) {
  if (part.size() <= prefix.size()) return false;
  v = 0;
  for (size_t i = prefix.size(); i < part.size(); ++i) {
    char c = part[i];
    if (c < '0' || c > '9') return false;
    v = std::min<int64_t>(v * 10 + (c - '0'), int64_t(INT32_MAX) + 1);
  }
  return true;
}

// The next value in use after the current one, towards the last; false
// when there is none within the range.
bool next_value(uint8_t* edb, int64_t& v) {
  const int step = (g_range.mode == kNumUp || g_range.mode == kNamUp) ? 1 : -1;
  auto store = qor::edb::store_of(edb);
  if (!store) return false;
  bool any = false;
  if (g_range.mode == kNumUp || g_range.mode == kNumDown) {
    int32_t n = 0;
    any = store->next_number_in_use(g_range.fk, g_range.current, step, &n);
    v = n;
  } else {
    for (const std::string& part : store->parts_with_prefix(g_range.fk, g_range.prefix)) {
      int64_t x = 0;
      if (!part_value(part, g_range.prefix, x)) continue;
      if (step > 0 ? x <= g_range.current : x >= g_range.current) continue;
      if (!any || (step > 0 ? x < v : x > v)) v = x;
      any = true;
    }
  }
  return any && (step > 0 ? v <= g_range.last : v >= g_range.last);
}

}  // namespace

extern "C" {

void EDB_FROM_NUM(void*, int32_t, int32_t fk, int32_t first, int32_t last) {
  g_range = Range{};
  g_range.fk = fk;
  g_range.last = last;
  if (last >= first) {
    g_range.mode = kNumUp;
    g_range.current = int64_t(first) - 1;
  } else {
    g_range.mode = kNumDown;
    g_range.current = int64_t(first) + 1;
  }
}

void EDB_FROM_NAM(void*, int32_t, int32_t fk, const uint8_t* first16, const uint8_t* last16) {
  Text<16> a(first16), b(last16);
  std::string head_a, dig_a, head_b, dig_b;
  back_numb(qor::pstr_view(a.p()), head_a, dig_a);
  back_numb(qor::pstr_view(b.p()), head_b, dig_b);
  g_range = Range{};
  g_range.fk = fk;
  if (dig_a.empty() || dig_b.empty() || head_a != head_b) return;
  g_range.prefix = head_a;
  int32_t va = digits_value(dig_a), vb = digits_value(dig_b);
  g_range.last = vb;
  if (vb >= va) {
    g_range.mode = kNamUp;
    g_range.current = int64_t(va) - 1;
  } else {
    g_range.mode = kNamDown;
    g_range.current = int64_t(va) + 1;
  }
}

void EDB_FROM_NONM(void* edb, int32_t jk, int32_t fk, int32_t first, int32_t last,
                   const uint8_t* first_name40, const uint8_t* last_name40) {
  if (first != 0 && last != 0) {
    EDB_FROM_NUM(edb, jk, fk, first, last);
    return;
  }
  Name40 a(first_name40), b(last_name40);
  uint8_t a16[17] = {}, b16[17] = {};
  put_pstr(a16, qor::pstr_view(a.p()), 16);
  put_pstr(b16, qor::pstr_view(b.p()), 16);
  EDB_FROM_NAM(edb, jk, fk, a16, b16);
}

int32_t EDB_FROM_EID(void* edb) {
  while (g_range.mode != kNone) {
    int64_t v = 0;
    if (!next_value(blk(edb), v)) {
      g_range.mode = kNone;
      return 0;
    }
    g_range.current = v;
    const bool numbers = g_range.mode == kNumUp || g_range.mode == kNumDown;
    uint8_t text[41] = {};
    put_pstr(text, (numbers ? std::string() : g_range.prefix) + std::to_string(v), 40);
    if (numbers)
      EDB_NSEEK(blk(edb), g_range.fk, text);
    else
      EDB_MSEEK(blk(edb), g_range.fk, text);
    int32_t id = 0;
    bool found = found_id(blk(edb), &id);
    if (g_range.current == g_range.last) g_range.mode = kNone;
    if (found) return id;
  }
  return 0;
}

void EDB_FROM_NEXT(void* edb, int32_t* eid) { *eid = EDB_FROM_EID(edb); }

}  // extern "C"
