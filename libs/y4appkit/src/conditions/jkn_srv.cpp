// Client of the condition server "JKN_SRV " (module JKN_SRV): one 56-byte
// message each way per request, over a link made and dropped around it,
// and the item tables of the page kinds.
#include <cstring>

#include "y4appkit/jkn_internal.h"
#include "qcore/record.h"
#include "y4nubexd/y4nubexd.h"

namespace appkit::jkn {

namespace {

// The item tables of pages 0 to 8: value length, item count and the value
// offset of each item (an item runs to the next item's offset; the last
// to the value length).
struct PageKind {
  uint8_t length;
  uint8_t count;
  uint8_t offset[16];
};
constexpr PageKind kKinds[::jkn::kPages] = {
    {14, 6, {1, 4, 6, 8, 10, 13}},
    {14, 6, {1, 3, 6, 8, 10, 12}},
    {29, 11, {1, 4, 6, 9, 11, 13, 15, 18, 21, 27, 29}},
    {32, 16, {1, 4, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 26, 27, 29, 31}},
    {10, 4, {1, 4, 6, 8}},
    {19, 9, {1, 2, 3, 6, 8, 11, 13, 15, 17}},
    {2, 2, {1, 2}},
    {31, 12, {1, 4, 6, 9, 11, 13, 15, 18, 21, 27, 29, 30}},
    {1, 1, {1}},
};

// Module state: the link record, the message and the item table built.
TCB g_link{};
JKN_MSG g_msg{};
uint8_t g_table[kTableSize] = {};

// One request: link, lock, send, receive, unlock, unlink. The answer
// replaces `m` only when every step was done and the server answered 0.
// The item table of a fetch is built between send and receive, into
// `table` when given.
bool exchange(JKN_MSG& m, int32_t page_for_table, uint8_t* table) {
  g_msg = m;
  if (SRVLNK2(&g_link, ::jkn::kServerName) != 0) return false;
  bool ok = false;
  if (SRVLCK(&g_link) == 0) {
    if (P_SEND(&g_link, &g_msg, int32_t(sizeof g_msg)) == 0) {
      if (table) FST_JKN_MODE2(page_for_table, table);
      JKN_MSG answer{};
      if (P_RECV(&g_link, &answer, int32_t(sizeof answer)) == 0 && answer.command == ::jkn::kDone) {
        g_msg = answer;
        ok = true;
      }
    }
    SRVUNLCK(&g_link);
  }
  SRVUNLNK(&g_link);
  if (ok) m = g_msg;
  return ok;
}

JKN_MSG message(int16_t command, int32_t page, int8_t sub_page) {
  JKN_MSG m{};
  m.command = command;
  m.page_no = int16_t(page);
  m.sub_page = sub_page;
  return m;
}

bool page_ok(int32_t page) { return page >= 0 && page < ::jkn::kPages; }

}  // namespace

bool FST_JKN_MODE2(int32_t page, uint8_t* table) {
  if (!page_ok(page)) return false;
  const PageKind& k = kKinds[page];
  table[0] = k.length;
  for (int i = 0; i < k.count; ++i) table[1 + i] = k.offset[i];
  return true;
}

int32_t item_count(int32_t page) { return page_ok(page) ? kKinds[page].count : 0; }

int16_t GET_JKN_DATA(int32_t page, int32_t* sub_page, JKN_PAGE* data, uint8_t* table) {
  if (!page_ok(page)) return -1;
  JKN_MSG m = message(::jkn::kFetch, page, int8_t(*sub_page));
  // The table is built on the module's own copy, so that entries past the
  // item count keep what an earlier page kind put there, and handed on only
  // with the page.
  uint8_t built[kTableSize];
  std::memcpy(built, g_table, sizeof built);
  if (!exchange(m, page, built)) return -1;
  std::memcpy(g_table, built, sizeof built);
  *sub_page = m.sub_page;
  *data = m.page;
  std::memcpy(table, g_table, kTableSize);
  return 0;
}

int16_t PUT_JKN_DATA(int32_t page, int8_t sub_page, const JKN_PAGE* data) {
  if (!page_ok(page)) return -1;
  JKN_MSG m = message(::jkn::kStore, page, sub_page);
  m.page = *data;
  return exchange(m, page, nullptr) ? 0 : -1;
}

int16_t GET_JKN_CRNT_PAGE(int32_t page, int32_t* sub_page) {
  if (!page_ok(page)) return -1;
  JKN_MSG m = message(::jkn::kAskCurrent, page, 0);
  if (!exchange(m, page, nullptr)) return -1;
  *sub_page = m.sub_page;
  return 0;
}

int16_t PUT_JKN_CRNT_PAGE(int32_t page, int8_t sub_page) {
  if (!page_ok(page)) return -1;
  JKN_MSG m = message(::jkn::kSetCurrent, page, sub_page);
  return exchange(m, page, nullptr) ? 0 : -1;
}

}  // namespace appkit::jkn
