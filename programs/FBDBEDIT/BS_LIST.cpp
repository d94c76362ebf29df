// The backsight list (module BS_LIST).
#include "bs_list.h"

#include <array>
#include <string>
#include <vector>

#include "consrv.h"
#include "enm_format.h"
#include "enmnum.h"
#include "framework/framework.h"
#include "qcore/text.h"
#include "rdb_memo.h"

namespace fbdbedit {
namespace {

// Finds the lines that match a given instrument point, target point or both, and gives back one of
// them as three point numbers. The search gathers the candidates by walking a keyed order of the
// angle table. No match ends the call at once, a single match is taken without asking, and several
// open a window in which the user scrolls and picks. The window keeps the number of the top entry
// and reads the shown records again from the angle and distance tables at each redraw. Its hit
// boxes turn a click into a key code, which the key loop turns back into an entry.
constexpr int32_t kListRows = 5, kWidth = 76, kRowText = 75;
constexpr const char* kRule = "\xF0\xD7";
// The user is told once when more lines match than the list can hold.
constexpr const char* kTooMany = "候補が多すぎます。先頭の5000件を表示します。";

using Line = std::array<int32_t, 3>;  // instrument, backsight, target

// The numbers of each match are kept, not its record. The flag is set when one more match exists
// than the list may hold.
struct Candidates {
  std::vector<Line> lines;
  bool overflow = false;
};

// A field that cannot be read counts as number 0.
int32_t number_field(RDB_TABLE_BLOCK* table, const uint8_t* record, const char* name) {
  const qor::PStr n(name);
  int32_t v = 0, st = 0;
  RDB_FIELD_GT2(table, record, n.raw(), &v, &st);
  return st == 0 ? v : 0;
}

// The key text of the record over `fields`; empty when it cannot be read.
std::string key_of(RDB_TABLE_BLOCK* table, const char* fields, bool read_ok,
                   const uint8_t* record) {
  if (!read_ok) return {};
  const qor::PStr f(fields);
  uint8_t t[81] = {};
  int32_t st = 0;
  RDB_FIELD_CT2(table, record, f.raw(), t, &st);
  return st == 0 ? std::string(qor::pstr_view(t)) : std::string();
}

// KSNO_SON, KNUM_SON, SNUM_SON: the lines whose key fields hold `key`.
void collect(RDB_TABLE_BLOCK* table, const char* fields, const std::string& key,
             Candidates* c, int32_t* result) {
  *result = kBsNone;
  const qor::PStr f(fields), k(key);
  int32_t st = 0;
  // The order over these fields has to be chosen before the seek, as the loop below expects equal
  // keys to follow one another.
  RDB_SN2(table, f.raw(), &st);
  if (st != 0) return;
  uint8_t record[kRdbRecordBytes] = {};
  RDB_SEK(table, k.raw(), &st);
  RDB_GET(table, record, &st);
  // The comparison of key texts decides where the matches end: a seek that lands on another key,
  // or a failed read with its empty text, stops the walk.
  std::string text = key_of(table, fields, st == 0, record);
  while (text == key) {
    // Tested before the line is added, so exactly kBsListMax matches raise no overflow; the next
    // one does.
    if (int32_t(c->lines.size()) >= kBsListMax) {
      c->overflow = true;
      break;
    }
    c->lines.push_back({number_field(table, record, "器械点名"),
                        number_field(table, record, "後視点名"),
                        number_field(table, record, "視準点名")});
    RDB_SKP(table, &st);
    if (st == 0) RDB_GET(table, record, &st);
    text = key_of(table, fields, st == 0, record);
  }
  // Both ways out of the loop come through here; the early return after a failed RDB_SN2 does not.
  RDB_SOF(table, &st);
  if (!c->lines.empty()) *result = kBsChosen;
}

void KSNO_SON(RDB_TABLE_BLOCK* t, int32_t instrument, int32_t target, Candidates* c,
              int32_t* result) {
  // The two five-column numbers are joined in the same order as the field names, otherwise the key
  // text could not match.
  collect(t, "器械点名,視準点名", int_text(instrument, 5) + int_text(target, 5), c, result);
}
void KNUM_SON(RDB_TABLE_BLOCK* t, int32_t instrument, Candidates* c, int32_t* result) {
  collect(t, "器械点名", int_text(instrument, 5), c, result);
}
void SNUM_SON(RDB_TABLE_BLOCK* t, int32_t target, Candidates* c, int32_t* result) {
  collect(t, "視準点名", int_text(target, 5), c, result);
}

// The index counts from 1. Outside the list the three numbers are left as they were and the result
// is kBsNone.
void GET_NUM(const Candidates& c, int32_t index, int32_t* instrument, int32_t* backsight,
             int32_t* target, int32_t* result) {
  if (index < 1 || index > int32_t(c.lines.size())) {
    *result = kBsNone;
    return;
  }
  const Line& l = c.lines[size_t(index - 1)];
  *instrument = l[0];
  *backsight = l[1];
  *target = l[2];
  *result = kBsChosen;
}

std::string short_name(int32_t number) {
  uint8_t name[41] = {};
  EDB_SRCN_NUM_SUB(EDB, 1, number, name);
  ENM_FORMAT_SUB(name);
  return std::string(qor::pstr_view(name));
}

// ANG_FORMAT_SUB.
std::string angle_text(double packed) {
  uint8_t t[81] = {};
  ANG_FORMAT(packed, t);
  return std::string(qor::pstr_view(t));
}

struct Window {
  CCB ccb{};
  int32_t rows_id = 0;
};

void put_row(const std::string& text) {
  std::string s = text;
  // The cut comes first and avoids splitting a two-byte character; the padding then brings every
  // row to 75 bytes, so a shorter row covers what the previous page left there.
  s.resize(qor::safe_cut(s, kRowText));
  s.resize(kRowText, ' ');
  const qor::PStr p(s);
  DSP_MSG_SET(p.raw());
}

// BS_LST_DISP: the five rows from the top entry.
void BS_LST_DISP(Window* w, const Candidates& c, int32_t top, const RDB_TABLE_BLOCK* angle,
                 const RDB_TABLE_BLOCK* distance) {
  // The seeks work on local copies of both table blocks, as the caller's are const.
  RDB_TABLE_BLOCK a = *angle, d = *distance;
  // Drops the boxes of the previous page, so that rows left blank below have no box and cannot be
  // picked.
  STT_HIT_FUNC2(&w->ccb, &w->rows_id);
  DSP_MSG_INT();
  for (int32_t k = 1; k <= kListRows; ++k) {
    const int32_t index = top + k - 1;
    if (index > int32_t(c.lines.size())) {
      put_row("");
      continue;
    }
    const Line& l = c.lines[size_t(index - 1)];
    const qor::PStr key(angle_key(l[0], l[1], l[2]));
    uint8_t record[kRdbRecordBytes] = {};
    int32_t st = 0;
    RDB_SEK(&a, key.raw(), &st);
    if (st == 0) RDB_GET(&a, record, &st);
    // An entry whose angle record is not found still takes a blank row, which keeps the later rows
    // level with their boxes.
    if (st != 0) {
      put_row("");
      continue;
    }
    // Row k lies on window row k + 1, under the heading and the upper rule, and answers with code
    // -k: the third row is on window row 4 and gives -3.
    SET_HIT_FUNC2(&w->ccb, w->rows_id, k + 1, 0, kRowText, -k);
    std::string text = short_name(l[0]) + " " + short_name(l[1]) + " " + short_name(l[2]) + " ";
    double h = 0;
    RDB_FIELD_GET(&a, record, 4, &h, &st);
    text += angle_text(h) + " ";
    // The distance record is looked up by instrument and target, taken from the angle record just
    // read.
    const std::string dkey = key_of(&a, "器械点名,視準点名", true, record);
    const qor::PStr dk(dkey);
    uint8_t drec[kRdbRecordBytes] = {};
    RDB_SEK(&d, dk.raw(), &st);
    if (st == 0) RDB_GET(&d, drec, &st);
    // The distance is optional: without it the row ends after the first angle and can still be
    // picked.
    if (st == 0) {
      double v = 0, s = 0;
      RDB_FIELD_GET(&d, drec, 3, &v, &st);
      RDB_FIELD_GET(&d, drec, 4, &s, &st);
      uint8_t t[81] = {};
      RELSTR(s, 4, 4, 0, t);
      text += angle_text(v) + " " + std::string(qor::pstr_view(t));
    }
    put_row(text);
  }
  DSP_MSG_STT(&w->ccb, 2);
  END_HIT_FUNC2(&w->ccb);
  HIT_BOX_AWAKE(&w->ccb, w->rows_id);
}

std::string rule(const char* middle, const char* end) {
  std::string s;
  for (int i = 0; i < 17; ++i) s += kRule;
  s += middle;
  for (int i = 0; i < 18; ++i) s += kRule;
  return s + end;
}

void BS_LST_GAMEN_ON(Window* w) {
  CON_OPEN(&w->ccb, -kWidth, 9);
  const char* list = "3333313333333313333313333333313333313333333313333333333133333333331333333331";
  const std::string c1(kWidth, '1'), c4(kWidth, '4');
  DSP_CLR_INT();
  for (const std::string& c :
       {c1, c4, std::string(list), std::string(list), std::string(list), std::string(list),
        std::string(list), c4,
        std::string("1111111111111111111111111111111111111111111111111111111111111111111115555111")}) {
    const qor::PStr p(c);
    DSP_CLR_SET(p.raw());
  }
  DSP_CLR_STT(&w->ccb, 0);
  const qor::PStr head("   器械点         後視点         視準点          β         θ        ｓ");
  DSP_STR_SP(&w->ccb, 0, 0, head.raw());
  const qor::PStr up(rule("▲", "\xF0\x40")), down(rule("▼", "\xF0\x41"));
  DSP_STR_SP(&w->ccb, 1, 0, up.raw());
  DSP_STR_SP(&w->ccb, 7, 0, down.raw());
  std::string prompt = std::string("\xF0\xE7") + "：";
  prompt.resize(kWidth, ' ');
  const qor::PStr pp(prompt);
  DSP_STR_SP(&w->ccb, 8, 0, pp.raw());
  int16_t g = 0;
  GET_HITBOX_ID(&w->ccb, &g);
  int32_t scroll = g;
  // The scroll boxes form a group of their own that is set once. The collecting list is shared, so
  // this group must be finished before the one for the rows is begun.
  STT_HIT_FUNC2(&w->ccb, &scroll);
  // Codes 1 and 3 move the list by one entry, 10 and 11 by four.
  SET_HIT_FUNC2(&w->ccb, scroll, 1, 0, 74, 1);
  SET_HIT_FUNC2(&w->ccb, scroll, 7, 0, 74, 3);
  SET_HIT_FUNC2(&w->ccb, scroll, 1, 74, 2, 10);
  SET_HIT_FUNC2(&w->ccb, scroll, 7, 74, 2, 11);
  END_HIT_FUNC2(&w->ccb);
  HIT_BOX_AWAKE(&w->ccb, scroll);
  GET_HITBOX_ID(&w->ccb, &g);
  // This group is still empty here; BS_LST_DISP fills it at every redraw.
  w->rows_id = g;
}

void BS_LST_GAMEN_OFF(Window* w) { CON_CLOSE(&w->ccb); }

void choose(const Candidates& c, const RDB_TABLE_BLOCK* angle, const RDB_TABLE_BLOCK* distance,
            int32_t* instrument, int32_t* backsight, int32_t* target, int32_t* result) {
  Window w;
  BS_LST_GAMEN_ON(&w);
  const int32_t count = int32_t(c.lines.size());
  int32_t top = 1;
  BS_LST_DISP(&w, c, top, angle, distance);
  *result = kBsNone;
  for (;;) {
    int32_t key = 0;
    GET_FUN_SP(&w.ccb, 8, 4, &key);
    int32_t next = top;
    if (key == 1) next = top - 1;
    else if (key == 3) next = top + 1;
    else if (key == 10) next = top - 4;
    else if (key == 11) next = top + 4;
    else if (key == 5 || key == 7 || key == 8) break;
    else if (key <= -1 && key >= -kListRows) {
      // Turns the row code back into an entry number: with top 4, a click on the second row gives
      // key -2 and entry 4 + 2 - 1 = 5.
      GET_NUM(c, top - key - 1, instrument, backsight, target, result);
      break;
    }
    // Keeps the top entry within the list: from top 2 a jump back by four gives -2 and becomes 1.
    // The top may go as far as the last entry, with blank rows under it.
    next = std::max(1, std::min(next, count));
    if (next != top) {
      top = next;
      BS_LST_DISP(&w, c, top, angle, distance);
    }
  }
  BS_LST_GAMEN_OFF(&w);
}

}  // namespace

void BS_LIST(const RDB_TABLE_BLOCK* angle, const RDB_TABLE_BLOCK* distance, int32_t* instrument,
             int32_t* backsight, int32_t* target, int32_t* result) {
  Candidates c;
  c.lines.reserve(64);
  // The search changes the order setting, so it runs on a copy of the block and leaves the
  // caller's as it is.
  RDB_TABLE_BLOCK copy = *angle;
  qor::st_i16(copy.bytes + kRdbOrderAt, 0);
  *result = kBsNothingGiven;
  // A zero number means not given. With both zero no search runs and the result stays
  // kBsNothingGiven.
  if (*instrument != 0 && *target != 0) KSNO_SON(&copy, *instrument, *target, &c, result);
  else if (*instrument != 0) KNUM_SON(&copy, *instrument, &c, result);
  else if (*target != 0) SNUM_SON(&copy, *target, &c, result);
  // Leaves the caller's three numbers untouched when nothing was given or found.
  if (*result != kBsChosen) return;
  if (c.overflow) {
    const qor::PStr m(kTooMany);
    DSP_WARNING(m.raw());
  }
  if (c.lines.size() == 1) {
    GET_NUM(c, 1, instrument, backsight, target, result);
    return;
  }
  choose(c, angle, distance, instrument, backsight, target, result);
}

}  // namespace fbdbedit
