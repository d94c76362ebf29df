// Module FUDEKIND: the land category of a parcel by its code, looked up in
// the table "土地種別.DBC" or chosen from a scrolling list window.
#include <algorithm>
#include <string>

#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/consrv.h"
#include "y4appkit/land_category.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/subprc.h"

namespace {

RDB_TABLE_BLOCK g_table{};
// The table's first field: the code and the key of the index.
RDB_FIELD_DEF g_key{};

constexpr int kRows = 9;        // list rows 1 to 9
constexpr int kRowWidth = 24;   // columns 0 to 23 of a list row
constexpr int kPage = kRows - 1;

// Frame, scroll marks and prompt (user-defined characters of the suite's
// glyph set).
#define UDC_FRAME "\xF0\xD7"
const std::string kTopRow = UDC_FRAME UDC_FRAME UDC_FRAME UDC_FRAME UDC_FRAME UDC_FRAME
    "▲" UDC_FRAME UDC_FRAME UDC_FRAME UDC_FRAME UDC_FRAME "\xF0\x40";
const std::string kBottomRow = UDC_FRAME UDC_FRAME UDC_FRAME UDC_FRAME UDC_FRAME UDC_FRAME
    "▼" UDC_FRAME UDC_FRAME UDC_FRAME UDC_FRAME UDC_FRAME "\xF0\x41";
#undef UDC_FRAME
const std::string kListEnd = "\xF2\x4B";
const std::string kPrompt = "\xF3\x4B" "：";

void msg_line(const std::string& s) { DSP_MSG_SET(qor::PStr(s).raw()); }
void clr_line(const std::string& s) { DSP_CLR_SET(qor::PStr(s).raw()); }

// Cut to whole characters within the row and padded with blanks.
std::string row_text(std::string s) {
  s.resize(qor::safe_cut(s, kRowWidth));
  s.resize(kRowWidth, ' ');
  return s;
}

// Appends the stored text of field "1" or "2" of a record.
void append_field(const uint8_t* rec, const char* field, qor::PStr& text) {
  int32_t st = 0;
  RDB_FIELD_CAT(&g_table, rec, qor::PStr(field).raw(), text.raw(), &st);
}

// The code of a record (field 1): a number field gives its value, a text
// field the number written in it.
int32_t code_of(const uint8_t* rec) {
  int32_t st = 0;
  if ((g_key.type == 'N' && g_key.decimals == 0) || g_key.type == 'D') {
    int32_t v = 0;
    RDB_FIELD_GET(&g_table, rec, 1, &v, &st);
    return v;
  }
  qor::PStr text;
  append_field(rec, "1", text);
  return ZOK_STRINT(text.raw());
}

// Makes record number `n` of the key order current: false when there is none.
bool go_to(int32_t n) {
  int32_t st = 0;
  RDB_TOP(&g_table, &st);
  for (int32_t i = 1; i < n && st == RDB_OK; ++i) RDB_SKP(&g_table, &st);
  return st == RDB_OK;
}

}  // namespace

extern "C" {

bool TKIND_START(void) {
  RDB_ACCESS_START(&g_table);
  int32_t st = -1;
  RDB_OPN(&g_table, qor::PStr("土地種別.DBC").raw(), &st);
  if (st != RDB_OK) return false;
  // The key is the table's first field.
  RDB_FIELD_DEF fields[kRdbMaxFields] = {};
  int32_t count = 0, length = 0;
  RDB_FIELD_REP(&g_table, &count, fields, &length, &st);
  if (st != RDB_OK || count < 1) return false;
  g_key = fields[0];
  qor::PStr index;
  GET_FULLNAME(qor::PStr("土地種別.IDX").raw(), index.raw());
  RDB_OPN_INDEX(&g_table, index.raw(), g_key.name, &st);
  return st == RDB_OK;
}

void TKIND_END(void) {
  int32_t st = 0;
  RDB_CLS_INDEX(&g_table, &st);
  RDB_CLS(&g_table, &st);
  RDB_ACCESS_END(&g_table);
}

void SEEK_CODE_CHENG(int32_t code, uint8_t* key80) {
  const size_t width = g_table.bytes[kRdbKeyWidthAt];
  std::string key = std::to_string(code);
  // The index keys a number field by its stored text, right-aligned in the
  // field; a text field holds the digits from the left.
  if (g_key.type != 'C' && key.size() < width) key.insert(0, width - key.size(), ' ');
  if (key.size() < width) key.resize(std::min<size_t>(width, kRdbTextChars), ' ');
  qor::pstr_set(key80, key, kRdbTextChars);
}

void TKIND_LIST(CCB* ccb, int32_t first, int16_t* hit_id, int32_t* last_shown) {
  int32_t st = go_to(first) ? RDB_OK : RDB_END;
  *last_shown = first - 1;
  DSP_MSG_INT();
  GET_HITBOX_ID(ccb, hit_id);
  const uint8_t no_label[1] = {0};
  for (int row = 1; row <= kRows; ++row) {
    std::string text(kRowWidth, ' ');
    uint8_t rec[kRdbRecordBytes];
    if (st == RDB_OK) RDB_GET(&g_table, rec, &st);
    if (st == RDB_OK) {
      ++*last_shown;
      qor::PStr t(" ");
      append_field(rec, "1", t);
      t.assign(t.str() + "-");
      append_field(rec, "2", t);
      text = row_text(t.str());
      SET_HIT_LIST(ccb, *hit_id, row, 0, row, kRowWidth - 1, no_label, -*last_shown);
      RDB_SKP(&g_table, &st);
    }
    msg_line(text);
  }
  DSP_MSG_STT(ccb, 1);
  HIT_BOX_AWAKE(ccb, *hit_id);
}

void LIST_WIND_OPN(CCB* ccb, int16_t* hit_id) {
  OPN_WND2(ccb, 12, 26, qor::PStr("土地種別の選択").raw(), 2, 1);
  DSP_CLR_INT();
  for (int row = 0; row < 12; ++row) {
    if (row == 0 || row == 10)
      clr_line("44444444444444444444444444");
    else if (row == 11)
      clr_line("11111111111111111111111111");
    else
      clr_line("55515555555555555555555544");
  }
  DSP_CLR_STT(ccb, 0);
  DSP_MSG_INT();
  msg_line(kTopRow);
  for (int row = 1; row <= kRows; ++row) msg_line(std::string(kRowWidth, ' ') + kListEnd);
  msg_line(kBottomRow);
  msg_line(kPrompt);
  DSP_MSG_STT(ccb, 0);
  GET_HITBOX_ID(ccb, hit_id);
  const uint8_t no_label[1] = {0};
  SET_HIT_LIST(ccb, *hit_id, 0, 0, 0, kRowWidth - 1, no_label, 10);
  SET_HIT_LIST(ccb, *hit_id, 0, kRowWidth, 0, kRowWidth + 1, no_label, 12);
  SET_HIT_LIST(ccb, *hit_id, 10, 0, 10, kRowWidth - 1, no_label, 11);
  SET_HIT_LIST(ccb, *hit_id, 10, kRowWidth, 10, kRowWidth + 1, no_label, 13);
  HIT_BOX_AWAKE(ccb, *hit_id);
}

void LIST_WIND_CLS(CCB* ccb, int16_t* hit_id) {
  HIT_BOX_KILL(ccb, *hit_id);
  CLS_WND(ccb);
}

void TKIND_GET(int32_t* code, uint8_t* name80) {
  qor::PStr name;
  qor::pstr_set(name80, "", kRdbTextChars);
  uint8_t rec[kRdbRecordBytes];
  if (*code > 0) {
    qor::PStr key;
    SEEK_CODE_CHENG(*code, key.raw());
    int32_t st = -1;
    RDB_SEK(&g_table, key.raw(), &st);
    if (st == RDB_OK) {
      RDB_GET(&g_table, rec, &st);
      if (st == RDB_OK) append_field(rec, "2", name);
      qor::pstr_set(name80, name.view(), kRdbTextChars);
      return;
    }
  }
  CCB ccb{};
  int16_t scroll = 0, list = 0;
  LIST_WIND_OPN(&ccb, &scroll);
  int32_t first = 1, last = 0, key = 0;
  bool draw = true, listed = false;
  do {
    if (draw) {
      if (listed) HIT_BOX_KILL(&ccb, list);
      TKIND_LIST(&ccb, first, &list, &last);
      listed = true;
      draw = false;
    }
    GET_FUN_SP(&ccb, 11, 4, &key);
    int32_t next = first;
    switch (key) {
      case 10: next = first > 1 ? first - 1 : first; break;
      case 11: next = first < last ? first + 1 : first; break;
      case 12: next = std::max(1, first - kPage); break;
      case 13: next = std::max(first, std::min(first + kPage, last)); break;
      default: break;
    }
    if (next != first) {
      first = next;
      draw = true;
    }
    if (key < 0) {
      // A clicked row: the record of that number in key order.
      int32_t st = -1;
      if (go_to(-key)) RDB_GET(&g_table, rec, &st);
      if (st == RDB_OK) {
        *code = code_of(rec);
        qor::PStr chosen;
        append_field(rec, "2", chosen);
        qor::pstr_set(name80, chosen.view(), kRdbTextChars);
        key = 0;
      }
    }
  } while (key != 0 && key != 5 && key != 7 && key != 8);
  LIST_WIND_CLS(&ccb, &scroll);
}

}  // extern "C"
