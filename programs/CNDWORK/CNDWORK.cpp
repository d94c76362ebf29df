// CNDWORK: the calculation-conditions task. Its starter sends 16-bit
// values on the task channel:
//   -1     wake: nothing is answered
//   k + 1  edit page k (0 to 8): the page's current sub-page is fetched
//          from the condition server and shown in the condition window,
//          one condition after the other; at the end of the last one, or
//          on key 5, the page is stored. Answered with 16 bits: 0 stored,
//          1 left with key 7 or 8 (nothing stored), 2 the server did not
//          take the page, -1 a page that cannot be fetched
//   -2     sleep: the starter closes the channel next, and the task ends
// The window shows the conditions of the page by the length of their
// items: 3-byte items as coordinate conditions (vertical-angle conditions
// where the page holds one), 2-byte items as rounding conditions (the area
// roundings of page 3 as truncated digits); items of other lengths are
// not shown and stay as they are.
// Every value received and every answer is written to the call log
// (QOR_CALL_LOG): "CNDWORK <value>", "CNDWORK answer <answer>".
#include <cstdint>
#include <string>
#include <vector>

#include "framework/outside.h"
#include "qcore/usage.h"
#include "y4appkit/jkn_internal.h"
#include "qcore/text.h"
#include "y4appkit/cond_window.h"
#include "y4appkit/conditions.h"
#include "y4appkit/console.h"
#include "y4nubexd/y4nubexd.h"
#include "y4nubexd/nubex.h"

namespace {

enum Kind { kCoord = 1, kRound = 2, kTruncated = 3, kVertical = 4 };

struct Cond {
  Kind kind;
  int32_t item, offset, row, code;
  std::string caption;
};

// The vertical-angle conditions of the pages, and the truncated area
// roundings of page 3.
bool vertical(int32_t page, int32_t item) {
  return (page == 1 && item == 2) || (page == 2 && item == 3) || (page == 4 && item == 4) ||
         (page == 5 && item == 5) || (page == 7 && item == 3);
}
bool truncated(int32_t page, int32_t item) { return page == 3 && item >= 9 && item <= 11; }

// "条件" and the item number in two cells.
std::string caption(int32_t item) {
  static const char* const kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  return std::string("条件") + (item < 10 ? kDigits[item] : std::to_string(item));
}

std::vector<Cond> layout(int32_t page) {
  uint8_t table[appkit::jkn::kTableSize] = {};
  std::vector<Cond> conds;
  if (!appkit::jkn::FST_JKN_MODE2(page, table)) return conds;
  const int32_t count = appkit::jkn::item_count(page);
  int32_t row = 0;
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t end = i < count ? table[i + 1] : table[0] + 1;
    const int32_t length = end - table[i];
    Cond c{kRound, i, table[i], row, -100 - 10 * int32_t(conds.size()), caption(i)};
    if (length == 3) c.kind = vertical(page, i) ? kVertical : kCoord;
    else if (length == 2) c.kind = truncated(page, i) ? kTruncated : kRound;
    else continue;
    row += (c.kind == kCoord || c.kind == kVertical) ? 2 : 1;
    conds.push_back(c);
  }
  return conds;
}

int32_t value(int32_t offset) {
  int32_t v = 0;
  GET_JYOUKEN(offset, &v);
  return v;
}

// Shows page `page` and lets the user change it; the answer to the starter.
int16_t edit_page(int32_t page) {
  if (page < 0 || page > 8 || JKN_CNRT_PAGE_GET(page) < 0) return -1;
  std::vector<int8_t> values(41, 0);
  for (int32_t v = 1; v <= 40; ++v) values[size_t(v)] = int8_t(value(v));
  const std::vector<Cond> conds = layout(page);
  int32_t rows = 0;
  for (const Cond& c : conds) rows = c.row + ((c.kind == kCoord || c.kind == kVertical) ? 2 : 1);

  uint8_t name[11] = {};
  JKN_CNRT_NAME_GET(page, name);
  CCB w{};
  OPN_WND2(&w, rows < 1 ? 1 : rows, 44, name, 2, 1);
  OPN_HIT_BOX(&w);
  char text[kCondBufferSize] = {}, colours[kCondBufferSize] = {};
  int32_t pos = 1;
  auto at = [&](const Cond& c, int k) -> int32_t { return values[size_t(c.offset + k)]; };
  for (const Cond& c : conds) {
    const qor::PStr cap(c.caption);
    switch (c.kind) {
      case kCoord:
        SAV_WND_PER1(&w, c.row, c.code, at(c, 0), at(c, 1), at(c, 2), &pos, colours, text);
        break;
      case kVertical:
        SAV_WND_PER4(&w, c.row, c.code, at(c, 0), at(c, 1), at(c, 2), &pos, colours, text);
        break;
      case kRound:
        SAV_WND_PER2(&w, cap.raw(), c.row, c.code, at(c, 0), at(c, 1), &pos, colours, text);
        break;
      case kTruncated:
        SAV_WND_PER3(&w, cap.raw(), c.row, c.code, at(c, 0), &pos, colours, text);
        break;
    }
  }
  DSP_PWR_WIND(&w, pos, colours, text);
  STT_HIT_BOX(&w);

  int16_t answer = 0;
  bool done = conds.empty();
  for (size_t i = 0; i < conds.size();) {
    const Cond& c = conds[i];
    int32_t a = at(c, 0), b = at(c, 1), d = at(c, 2), key = 0;
    switch (c.kind) {
      case kCoord: INP_WND_PER1(&w, 1, c.row, 1, 2, &a, 0, 9, &b, &d, &key); break;
      case kVertical: INP_WND_PER4(&w, 1, c.row, 0, 9, &a, &b, 1, 2, &d, &key); break;
      case kRound: INP_WND_PER2(&w, 1, c.row, 0, 9, &a, &b, &key); break;
      case kTruncated: INP_WND_PER3(&w, 1, c.row, 0, 9, &a, &key); break;
    }
    values[size_t(c.offset)] = int8_t(a);
    if (c.kind != kTruncated) values[size_t(c.offset + 1)] = int8_t(b);
    if (c.kind == kCoord || c.kind == kVertical) values[size_t(c.offset + 2)] = int8_t(d);
    if (key == 7 || key == 8) {
      answer = 1;
      break;
    }
    if (key == 5) {
      done = true;
      break;
    }
    if (key == 1 && i > 0) {
      --i;
    } else if (++i == conds.size()) {
      done = true;
    }
  }
  END_HIT_BOX(&w);
  CLS_HIT_BOX(&w);
  CLS_WND(&w);
  if (!done) return answer;

  PUT_PART_JYOUKEN2(page, values.data() + 1);
  for (int32_t v = 1; v <= 40; ++v)
    if (value(v) != values[size_t(v)]) return 2;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("CNDWORK",
                                      "the calculation-conditions task: shows and edits the pages of the "
                                      "calculation conditions.",
                                      "Reads and writes: the calculation conditions on the condition "
                                      "server.")))
    return 0;
  if (nubex::refuse_bare_start("CNDWORK")) return 2;
  TCB channel{};
  if (CTSKOPN(&channel) != 0) return 1;
  for (;;) {
    int16_t request = 0;
    if (C_RECV(&channel, &request, 2) != 0) break;
    fw::call_log("CNDWORK", std::to_string(request).c_str());
    if (request == -1 || request == -2) continue;
    const int16_t answer = edit_page(request - 1);
    fw::call_log("CNDWORK answer", std::to_string(answer).c_str());
    C_SEND(&channel, &answer, 2);
  }
  return 0;
}
