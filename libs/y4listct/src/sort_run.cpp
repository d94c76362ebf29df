// The list sort (module SORT_SRV): a quicksort of the position table by
// the chosen keys, with an explicit stack, the larger part pushed and the
// pivot read once per partition step. The record cache of module SORT_BUF
// (RECORD_CACHE, TBL_PUT, TBL_GET), which no caller ever fills, is not
// kept: every record is read through the keyed table access.
#include <cmath>
#include <cstring>

#include "qcore/record.h"
#include "qcore/text.h"
#include "sort_module.h"
#include "y4listct/form.h"
#include "y4listct/keyed.h"
#include "y4listct/position.h"
#include "y4listct/screen.h"
#include "y4zvqsub/y4zvqsub.h"

namespace y4listct {
namespace {

constexpr int kStackRoom = 50;

struct Run {
  int32_t progress = 0;
  int32_t maximum = 0;
};
Run& run() {
  static Run r;
  return r;
}

// One compared entry: its position, record and three sort values.
struct Entry {
  int32_t position = 0;
  ITEM_VALUES record{};
  int32_t sort[3]{};
};

struct Sorter {
  TBL_POS_TABLE* positions;
  const FORM_TABLE* form;
  const SortSource& source;
  bool names_prepared = false;

  void read(int32_t position, Entry& e) {
    if (source.reading) source.reading(position);
    e.position = position;
    source.record(TBL_POS_GET(positions, position), &e.record);
    TBL_POS_GET_CBN(positions, position, &e.sort[0], &e.sort[1], &e.sort[2]);
  }

  // ISSMALL_NEW: true when a comes before b (ISSMALL_NEW_B and
  // ISSMALL_NEW_A are the two reads around it in the partition step
  // below). The first by-name comparison makes the
  // names and takes both entries' values again: the pivot is held by the
  // caller, so its values are the made ones from then on too.
  bool is_small(Entry& a, Entry& b) {
    for (int32_t k = 1; k <= SORT_TBL_MAX_GET(); ++k) {
      int16_t item = 0, kind = 0;
      bool ascending = true;
      SORT_TBL_GET(k, &item, &kind, &ascending);
      uint8_t title[81];
      char type = 'C';
      int32_t width = 0, decimals = 0;
      FORM_GET_FOR_DB(form, item, title, &type, &width, &decimals);
      if (item < 1 || item > kFormItems) continue;
      const uint8_t* sa = a.record.slots[item - 1];
      const uint8_t* sb = b.record.slots[item - 1];
      if ((type == 'D' || type == 'N') && kind != SORT_BY_NAME) {
        const int32_t x = qor::ld_i32(sa), y = qor::ld_i32(sb);
        if (x != y) return ascending ? x < y : x > y;
      } else if (type == 'D' || type == 'N') {
        if (!names_prepared) {
          names_prepared = true;
          source.make_names();
          TBL_POS_GET_CBN(positions, a.position, &a.sort[0], &a.sort[1], &a.sort[2]);
          TBL_POS_GET_CBN(positions, b.position, &b.sort[0], &b.sort[1], &b.sort[2]);
        }
        if (a.position == b.position) continue;
        for (int n = 0; n < 3; ++n)
          if (a.sort[n] != b.sort[n]) return ascending ? a.sort[n] < b.sort[n] : a.sort[n] > b.sort[n];
      } else if (type == 'R') {
        const double x = qor::ld_f64(sa), y = qor::ld_f64(sb);
        if (std::fabs(x - y) > 1e-5) return ascending ? x < y : x > y;
      }
    }
    return false;
  }

  void swap(int32_t a, int32_t b) {
    const int32_t ka = TBL_POS_GET(positions, a), kb = TBL_POS_GET(positions, b);
    int32_t va[3], vb[3];
    TBL_POS_GET_CBN(positions, a, &va[0], &va[1], &va[2]);
    TBL_POS_GET_CBN(positions, b, &vb[0], &vb[1], &vb[2]);
    TBL_POS_PUT(positions, a, kb, vb[0], vb[1], vb[2]);
    TBL_POS_PUT(positions, b, ka, va[0], va[1], va[2]);
  }

  // The partition scans stay inside lo..hi: the real keys' tolerance makes
  // the order not quite transitive, and a scan is never let past its end.
  void sort(int32_t first, int32_t last) {
    int32_t stack[kStackRoom][2];
    int32_t depth = 0;
    stack[depth][0] = first;
    stack[depth][1] = last;
    ++depth;
    Entry pivot, e;
    while (depth > 0) {
      --depth;
      int32_t lo = stack[depth][0], hi = stack[depth][1];
      Run& r = run();
      if (++r.progress <= r.maximum) PROGRESS_MID(r.progress);
      while (lo < hi) {
        read(lo + (hi - lo) / 2, pivot);
        int32_t i = lo, j = hi;
        do {
          while (i < hi && (read(i, e), is_small(e, pivot))) ++i;
          while (j > lo && (read(j, e), is_small(pivot, e))) --j;
          if (i <= j) {
            if (i != j) swap(i, j);
            ++i;
            --j;
          }
        } while (i <= j);
        if (j - lo < hi - i) {
          if (i < hi && depth < kStackRoom) {
            stack[depth][0] = i;
            stack[depth][1] = hi;
            ++depth;
          }
          hi = j;
        } else {
          if (lo < j && depth < kStackRoom) {
            stack[depth][0] = lo;
            stack[depth][1] = j;
            ++depth;
          }
          lo = i;
        }
      }
    }
  }
};

}  // namespace

void sort_positions(TBL_POS_TABLE* positions, const FORM_TABLE* form, int32_t first,
                    int32_t last, const SortSource& source) {
  first = std::max(first, 1);
  last = std::min(last, TBL_POS_MAX_GET(positions));
  if (first >= last) {
    Run& r = run();
    if (++r.progress <= r.maximum) PROGRESS_MID(r.progress);
    return;
  }
  Sorter s{positions, form, source};
  s.sort(first, last);
}

void TBL_GET_SP(RDB_ACS_BLOCK* access, const FORM_TABLE* form, int32_t key, ITEM_VALUES* record) {
  int32_t rc = 0;
  RDB_ACS_GET(access, form, key, record, &rc);
  if (rc == 0) return;
  IBUFF_CLR(form, record);
  qor::st_i32(record->slots[0], key);
}

void SORT_INIT(TBL_POS_TABLE* positions, RDB_ACS_BLOCK* /*access*/, const FORM_TABLE* /*form*/) {
  Run& r = run();
  r.progress = 0;
  r.maximum = TBL_POS_MAX_GET(positions) / 2;
  PROGRESS_STT(qor::PStr("ﾃﾞｰﾀ並べ替え中・・・ ").raw(), r.maximum);
}

void KOU_SORT_SP_NEW2(uint8_t* edb, TBL_POS_TABLE* positions, RDB_ACS_BLOCK* access,
                      const FORM_TABLE* form, int32_t first, int32_t last) {
  int32_t entity_kind = 37;
  for (int32_t k = 1; k <= SORT_TBL_MAX_GET(); ++k) {
    int16_t item = 0, kind = 0;
    bool ascending = true;
    SORT_TBL_GET(k, &item, &kind, &ascending);
    if (kind == SORT_BY_NAME && item >= 1 && item <= kFormItems) {
      entity_kind = form->items[item - 1].kind == 'P' ? 1 : 37;
      break;
    }
  }
  const SortSource source{
      [&](int32_t key, ITEM_VALUES* record) { TBL_GET_SP(access, form, key, record); },
      [&] {
        if (edb) TBL_POS_NAME_MAKE(edb, positions, entity_kind);  // no block: no names
      },
      {}};
  sort_positions(positions, form, first, last, source);
}

void SORT_END(RDB_ACS_BLOCK* /*access*/, const FORM_TABLE* /*form*/) {
  PROGRESS_MID(run().maximum);
  PROGRESS_END();
}

}  // namespace y4listct
