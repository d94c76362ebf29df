// The editor's conditions: defaults, the condition file and the two
// condition windows.
#include <cstring>
#include <fstream>
#include <string>

#include "consrv.h"
#include "dspjkn.h"
#include "flsvcli/flsvcli.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4appkit/console.h"

namespace fbdbedit {

namespace {

// Keeps one set of conditions in memory for the whole process, loads it from a file in the work
// folder, saves it there and lets the user edit it in windows. JKN_DSP_INT has to run before the
// other calls if saved values are to count, and changes reach the file when JKN_DSP_FIN is called.
// The small REP calls read the set, while the DEF and CHG calls alter it. The windows edit
// separate values and store them when closed with a key other than 7. The list-condition window
// also serves the printout, which works on the caller's values and leaves the set alone.
constexpr const char* kFileName = "FBDBEDIT.@JK";
constexpr int32_t kModeLow = -1005, kModeHigh = -1001;

// The initial values are the defaults in force when there is no usable file.
struct Conditions {
  bool detail = false;
  int32_t target_from = 0, target_to = 0;
  std::string target_pattern;
  int32_t instrument_from = 0, instrument_to = 0;
  std::string instrument_pattern;
  // True lists by target point alone, false lists with the instrument point.
  bool flat = true;
  int32_t order = 2;
  int32_t input_mode = -1005;
  // Only entry 6, the site attribute input, starts switched off.
  InputTable input_table = {true, true, true, true, true, true, false,
                            true, true, true, true, true};
};

Conditions& cond() {
  static Conditions c;
  return c;
}

// ------------------------------------------------------------ the file

std::string pattern_of(const uint8_t* field81) {
  // The length byte comes from a file, so it is held to 80 to keep the read inside the 81-byte
  // field.
  const size_t n = field81[0] > 80 ? 80 : field81[0];
  std::string_view s(reinterpret_cast<const char*>(field81 + 1), n);
  return std::string(s.substr(0, qor::safe_cut(s, n)));
}

void put_pattern(uint8_t* field81, const std::string& s) {
  // Clearing the whole field first keeps leftover bytes behind the text out of the file.
  std::memset(field81, 0, 81);
  qor::pstr_set(field81, s, 80);
}

bool is_flag(uint8_t b) { return b <= 1; }

// The conditions of a record; false when a value is out of its range.
bool from_record(const JknFileRecord& r, Conditions* c) {
  // All tests are made before the first assignment, so a refused record leaves the target
  // unchanged. Flags must be 0 or 1, since any other byte points to a file that is not of this
  // layout.
  if (!is_flag(r.detail) || !is_flag(r.flat) || r.order < 1 || r.order > 3) return false;
  const int16_t mode = r.input_mode;
  if (mode < kModeLow || mode > kModeHigh) return false;
  for (const uint8_t b : r.input_table)
    if (!is_flag(b)) return false;
  c->detail = r.detail == 1;
  c->target_from = r.target_from;
  c->target_to = r.target_to;
  c->target_pattern = pattern_of(r.target_pattern);
  c->instrument_from = r.instrument_from;
  c->instrument_to = r.instrument_to;
  c->instrument_pattern = pattern_of(r.instrument_pattern);
  c->flat = r.flat == 1;
  c->order = r.order;
  c->input_mode = mode;
  for (size_t k = 0; k < 12; ++k) c->input_table[k] = r.input_table[k] == 1;
  return true;
}

JknFileRecord to_record(const Conditions& c) {
  JknFileRecord r{};
  r.detail = c.detail ? 1 : 0;
  r.target_from = c.target_from;
  r.target_to = c.target_to;
  put_pattern(r.target_pattern, c.target_pattern);
  r.instrument_from = c.instrument_from;
  r.instrument_to = c.instrument_to;
  put_pattern(r.instrument_pattern, c.instrument_pattern);
  r.flat = c.flat ? 1 : 0;
  r.order = uint8_t(c.order);
  r.input_mode = int16_t(c.input_mode);
  for (size_t k = 0; k < 12; ++k) r.input_table[k] = c.input_table[k] ? 1 : 0;
  return r;
}

// The caller has to test ok() before using the path.
qor::HostPath file_path() {
  uint8_t name[81] = {};
  qor::pstr_set(name, kFileName, 80);
  GET_WORKFNM(name);
  return qor::host_path(qor::pstr_view(name));
}

// ---------------------------------------------------------- the windows

constexpr const char* kMarkOff = "□ ";
constexpr const char* kMarkOn = "\xF3\xA0 ";
constexpr const char* kSeparator = "\xF0\xD7";
constexpr const char* kPrompt = "\xF0\xE7：";

std::string mark(bool on) { return on ? kMarkOn : kMarkOff; }

std::string separators(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += kSeparator;
  return s;
}

void put_row(CCB* ccb, int32_t row, int32_t column, const std::string& text) {
  const qor::PStr p(text);
  DSP_STR_SP(ccb, row, column, p.raw());
}

void add_row(const std::string& text) {
  const qor::PStr p(text);
  DSP_MSG_SET(p.raw());
}

void add_colours(const char* digits) {
  const qor::PStr p(digits);
  DSP_CLR_SET(p.raw());
}

// DSP_CHECK of both windows: the mark of a row at column 0.
void DSP_CHECK(CCB* ccb, int32_t row, bool on) { put_row(ccb, row, 0, mark(on)); }

std::string pattern16(const std::string& s) {
  uint8_t t[81] = {};
  qor::pstr_set(t, s, 80);
  STR_CUT(16, t);
  return std::string(qor::pstr_view(t));
}

// A hit-box group of the window, its collection started.
int32_t new_hit_group(CCB* ccb) {
  int16_t group = 0;
  GET_HITBOX_ID(ccb, &group);
  int32_t id = group;
  // Empties the shared box list, so the boxes must be added after this call and closed with
  // END_HIT_FUNC2 before another group is begun.
  STT_HIT_FUNC2(ccb, &id);
  return id;
}

// Input-method window.
void SET_GAMEN_ON(CCB* ccb, int32_t* hit_id, const InputTable& table, bool detail) {
  CON_OPEN(ccb, 16, 7);
  const qor::PStr title("入力方法");
  DSP_TITLE(ccb, title.raw());
  DSP_CLR_INT();
  for (int r = 0; r < 5; ++r) add_colours("4441111111111111");
  add_colours("4444444444444444");
  add_colours("1111111111111111");
  DSP_CLR_STT(ccb, 0);
  DSP_MSG_INT();
  // Rows 0 to 3 show entries 3 to 6 of the table. The fifth row is the detail flag, which is not
  // part of the table.
  add_row(mark(table[3]) + "β入力");
  add_row(mark(table[4]) + "θ入力");
  add_row(mark(table[5]) + "ｓ入力");
  add_row(mark(table[6]) + "現場属性入力");
  add_row(mark(detail) + "詳細入力");
  add_row(separators(8));
  add_row(kPrompt);
  DSP_MSG_STT(ccb, 0);
  *hit_id = new_hit_group(ccb);
  // Rows 0 to 3 answer with codes -2 to -5, and INPTBL_EDI gets the row back as -2 - key.
  for (int32_t r = 0; r < 4; ++r) SET_HIT_FUNC2(ccb, *hit_id, r, 0, 2, -2 - r);
  SET_HIT_FUNC2(ccb, *hit_id, 4, 0, 2, -13);
  END_HIT_FUNC2(ccb);
  HIT_BOX_AWAKE(ccb, *hit_id);
}

void SET_GAMEN_OFF(CCB* ccb) { CON_CLOSE(ccb); }

// List-condition window on the values being edited.
struct ListValues {
  bool flat;
  int32_t tfrom, tto, ifrom, ito, order;
  std::string tpat, ipat;
};

void order_marks(CCB* ccb, int32_t order) {
  // Redraws all three rows, 7 to 9, so the mark of the former choice disappears.
  for (int32_t k = 1; k <= 3; ++k) DSP_CHECK(ccb, 6 + k, order == k);
}

void flat_marks(CCB* ccb, bool flat) {
  // The two list kinds exclude each other, so both marks are redrawn from the one flag.
  DSP_CHECK(ccb, 0, !flat);
  DSP_CHECK(ccb, 3, flat);
}

// The list-condition window; `print` gives the printout's window of the
// same layout ("リスト", rows of "出力").
void GAMEN_ON(CCB* ccb, const ListValues& v, bool print) {
  CON_OPEN(ccb, 26, 12);
  const qor::PStr title(print ? "リスト" : "表示方法");
  DSP_TITLE(ccb, title.raw());
  const char* head = "44411111111111111111111111";
  const char* numbers = "11111111333331111113333311";
  const char* names = "11111111333333333333333311";
  const char* sep = "44444444444444444444444444";
  DSP_CLR_INT();
  // One colour row for each of the twelve text rows, in the same order as the add_row calls below.
  for (const char* c : {head, numbers, names, head, numbers, names, sep, head, head, head, sep,
                        "11111111111111111111111111"})
    add_colours(c);
  DSP_CLR_STT(ccb, 0);
  DSP_MSG_INT();
  const std::string shown = print ? "出力" : "表示";
  add_row(mark(!v.flat) + "器械点付きの" + shown);
  add_row("   Ｎｏ[" + int_text(v.ifrom, 5) + "] ～ [" + int_text(v.ito, 5) + "]");
  add_row("   名称[" + pattern16(v.ipat) + "]");
  add_row(mark(v.flat) + "視準点のみの" + shown);
  add_row("   Ｎｏ[" + int_text(v.tfrom, 5) + "] ～ [" + int_text(v.tto, 5) + "]");
  add_row("   名称[" + pattern16(v.tpat) + "]");
  add_row(separators(13));
  add_row(mark(v.order == 1) + "入力された順の" + shown);
  add_row(mark(v.order == 2) + "器械点Ｎｏ順の" + shown);
  add_row(mark(v.order == 3) + "視準点Ｎｏ順の" + shown);
  add_row(separators(13));
  add_row(std::string(kPrompt) + std::string(22, ' '));
  DSP_MSG_STT(ccb, 0);
  const int32_t id = new_hit_group(ccb);
  SET_HIT_FUNC2(ccb, id, 0, 0, 2, -1);
  // The box fits the digits: three blanks, two full-width letters and the bracket take eight
  // columns, the number columns 8 to 12, and the second number begins at 19. The colour row for
  // numbers marks the same columns.
  SET_HIT_FUNC2(ccb, id, 1, 8, 5, -2);
  SET_HIT_FUNC2(ccb, id, 1, 19, 5, -3);
  SET_HIT_FUNC2(ccb, id, 2, 8, 16, -4);
  SET_HIT_FUNC2(ccb, id, 3, 0, 2, -5);
  SET_HIT_FUNC2(ccb, id, 4, 8, 5, -6);
  SET_HIT_FUNC2(ccb, id, 4, 19, 5, -7);
  SET_HIT_FUNC2(ccb, id, 5, 8, 16, -8);
  // Codes -9 to -11 stand for orders 1 to 3.
  for (int32_t k = 0; k < 3; ++k) SET_HIT_FUNC2(ccb, id, 7 + k, 0, 2, -9 - k);
  END_HIT_FUNC2(ccb);
  HIT_BOX_AWAKE(ccb, id);
}

void GAMEN_OFF(CCB* ccb) { CON_CLOSE(ccb); }

// A pattern field: key 5 empties the pattern and counts as key 0.
void GET_SNM_SP(CCB* ccb, int32_t row, int32_t column, int32_t width, std::string* text,
                int32_t* key) {
  uint8_t t[81] = {};
  qor::pstr_set(t, *text, 80);
  GET_STR_SP(ccb, row, column, width, t, key);
  if (*key == 5) {
    // GET_STR_SP has filled the field with blanks at this point; an empty pattern is stored in
    // their place. Any key other than 0 and 5 leaves the pattern as it was.
    text->clear();
    *key = 0;
    return;
  }
  if (*key == 0) *text = std::string(qor::pstr_view(t));
}

// No box uses this code, so waiting at the prompt cannot be confused with a field.
constexpr int32_t kPromptItem = -12;

bool is_number_item(int32_t item) { return item == -2 || item == -3 || item == -6 || item == -7; }
bool is_pattern_item(int32_t item) { return item == -4 || item == -8; }

int32_t* number_of(ListValues& v, int32_t item) {
  switch (item) {
    case -2: return &v.ifrom;
    case -3: return &v.ito;
    case -6: return &v.tfrom;
    // Stands for item -7; callers check with is_number_item first.
    default: return &v.tto;
  }
}

}  // namespace

void GET_WORKFNM(uint8_t* name80) {
  uint8_t folder[81] = {};
  // The work folder is asked for between the start and end calls of the file service.
  FLSVCSTT();
  ZGETWDIR(folder);
  FLSVCEND();
  std::string full(qor::pstr_view(folder));
  full += qor::pstr_view(name80);
  // The result replaces the name passed in. It is held to 80 bytes without splitting a two-byte
  // character.
  qor::pstr_set(name80, full.substr(0, qor::safe_cut(full, 80)), 80);
}

void JKN_DSP_INT() {
  // The defaults are set first, so each early return below leaves a complete set.
  cond() = Conditions{};
  const qor::HostPath path = file_path();
  if (!path.ok()) return;
  std::ifstream in(path.path, std::ios::binary);
  if (!in) return;
  // The one extra byte reveals a file that is too long: it makes the count differ from the record
  // size, just as a short file does, and both are refused.
  char bytes[sizeof(JknFileRecord) + 1];
  in.read(bytes, sizeof bytes);
  if (in.gcount() != std::streamsize(sizeof(JknFileRecord))) return;
  JknFileRecord r;
  std::memcpy(&r, bytes, sizeof r);
  Conditions c;
  // The file is taken whole or not at all; one value out of range keeps every default.
  if (from_record(r, &c)) cond() = c;
}

bool JKN_DSP_FIN() {
  const qor::HostPath path = file_path();
  const JknFileRecord r = to_record(cond());
  if (path.ok() &&
      qor::replace_whole(path.path, std::string_view(reinterpret_cast<const char*>(&r), sizeof r), ".~jk"))
    return true;
  // An unusable path and a failed write both end here with the same message.
  APERROR(1, qor::PStr("条件ファイル " + std::string(kFileName) + " が書き込めません。").raw());
  return false;
}

void INPTBL_REP(InputTable* table) { *table = cond().input_table; }
void INPTBL_DEF(const InputTable& table) { cond().input_table = table; }
bool DSPMODE_REP() { return cond().detail; }
void DSPMODE_CHG() { cond().detail = !cond().detail; }
bool LISTMODE_REP() { return cond().flat; }
void LISTMODE_CHG() { cond().flat = !cond().flat; }
void INPMODE_REP(int32_t* mode) { *mode = cond().input_mode; }
void INPMODE_DEF(int32_t mode) { cond().input_mode = mode; }

void DSP_JOUHOU_REP(bool* flat, int32_t* target_from, int32_t* target_to,
                    uint8_t* target_pattern80, int32_t* instrument_from,
                    int32_t* instrument_to, uint8_t* instrument_pattern80, int32_t* order) {
  const Conditions& c = cond();
  *flat = c.flat;
  *target_from = c.target_from;
  *target_to = c.target_to;
  qor::pstr_set(target_pattern80, c.target_pattern, 80);
  *instrument_from = c.instrument_from;
  *instrument_to = c.instrument_to;
  qor::pstr_set(instrument_pattern80, c.instrument_pattern, 80);
  *order = c.order;
}

void INPTBL_EDI(InputTable* table) {
  // The flag is edited in a local copy, while the table is changed directly in the caller's
  // variable.
  bool detail = cond().detail;
  CCB ccb{};
  int32_t hit_id = 0;
  SET_GAMEN_ON(&ccb, &hit_id, *table, detail);
  int32_t key = 0;
  do {
    GET_FUN_SP(&ccb, 6, 4, &key);
    if (key <= -2 && key >= -5) {
      const int32_t row = -2 - key;
      // Key -4 gives row 2 and so entry 5, the third one shown.
      bool& entry = (*table)[size_t(3 + row)];
      entry = !entry;
      DSP_CHECK(&ccb, row, entry);
    } else if (key == -13) {
      detail = !detail;
      DSP_CHECK(&ccb, 4, detail);
    }
  } while (key != 5 && key != 7 && key != 8);
  if (key == 7) {
    // Key 7 gives up the edit: the caller's table is filled again from the stored one, and the
    // changed flag is simply dropped.
    INPTBL_REP(table);
  } else {
    // Keys 5 and 8 store the table and the flag together.
    INPTBL_DEF(*table);
    cond().detail = detail;
  }
  SET_GAMEN_OFF(&ccb);
}

namespace {

// The list-condition window on `v` until an end key (5, 7 or 8), which it
// returns. The printout's window (`print`) ends on key 5 after a number
// field as well, reads a field again after key 18, ignores key 2 and never
// changes the flat-list choice when leaving a field.
int32_t list_window(ListValues& v, bool print) {
  CCB ccb{};
  GAMEN_ON(&ccb, v, print);
  // Starts at the prompt on the last row. After that, item is the code of the field being read,
  // the same code as its hit box.
  int32_t item = kPromptItem;
  int32_t key = 0;
  do {
    if (item == kPromptItem) {
      GET_FUN_SP(&ccb, 11, 4, &key);
    } else if (is_number_item(item)) {
      // Items -2 and -3 are on row 1, -6 and -7 on row 4.
      const int32_t row = item >= -3 ? 1 : 4;
      const int32_t column = (item == -2 || item == -6) ? 8 : 19;
      int32_t* value = number_of(v, item);
      GET_INT_SP(&ccb, row, column, 5, 0, 99999, value, &key);
      // Here key 5 clears the number and then counts as key 0, so the editing window moves on to
      // the next field. In the printout's window it stays 5 and ends the loop.
      if (key == 5 && !print) {
        *value = 0;
        DSP_INT_SP(&ccb, row, column, 5, 0);
        key = 0;
      }
    } else {
      const int32_t row = item == -4 ? 2 : 5;
      // Key 5 comes back from here as 0, so emptying a pattern does not close either window.
      GET_SNM_SP(&ccb, row, 8, 16, item == -4 ? &v.ipat : &v.tpat, &key);
    }

    if (key == -9 || key == -10 || key == -11) {
      // Key -9 gives order 1 and -11 gives 3. The current field stays the same and is read next.
      v.order = -8 - key;
      order_marks(&ccb, v.order);
    } else if (key == -1 || key == -5) {
      v.flat = key == -5;
      flat_marks(&ccb, v.flat);
    } else if (print && key == 18) {
      // the same field is read again
    } else if ((key == 0 || key == 18) && item != kPromptItem) {
      // Entering a number leads to the next field of the same group. In a pattern field key 18
      // matches neither branch, so the field is read again.
      if (is_number_item(item)) {
        if ((item == -2 || item == -6) && !print) {
          // Filling in a lower limit also chooses its kind of list: -2 selects the one with
          // instrument points, -6 the one with targets alone.
          v.flat = item == -6;
          flat_marks(&ccb, v.flat);
        }
        item -= 1;  // -2 to -3 to -4, -6 to -7 to -8
      } else if (key == 0) {
        if (!print) {
          v.flat = item == -8;
          flat_marks(&ccb, v.flat);
        }
        // The pattern is the last field of its group, so the input returns to the prompt.
        item = kPromptItem;
      }
    } else if (key == 2) {
      // Key 2 steps back from an upper limit to its lower one; elsewhere it does nothing.
      if (!print && item == -3) item = -2;
      if (!print && item == -7) item = -6;
    } else if (is_number_item(key) || is_pattern_item(key)) {
      // A click on a field goes straight to it. The field being left keeps its earlier value,
      // because the reading calls store nothing for such a key.
      item = key;
    }
  } while (key != 5 && key != 7 && key != 8);
  GAMEN_OFF(&ccb);
  return key;
}

}  // namespace

bool DSP_JOUHOU_SET() {
  const Conditions& c = cond();
  // The values are matched by position, so they must follow the member order of ListValues:
  // targets before instruments, order before the patterns. Swapped numbers would still compile.
  ListValues v{c.flat,          c.target_from, c.target_to,    c.instrument_from,
               c.instrument_to, c.order,       c.target_pattern, c.instrument_pattern};
  // Key 7 drops the edited copy and leaves the stored conditions as they were.
  if (list_window(v, false) == 7) return false;
  Conditions& s = cond();
  s.flat = v.flat;
  s.target_from = v.tfrom;
  s.target_to = v.tto;
  s.target_pattern = v.tpat;
  s.instrument_from = v.ifrom;
  s.instrument_to = v.ito;
  s.instrument_pattern = v.ipat;
  s.order = v.order;
  return true;
}

bool PRINT_JKN_SET(bool* flat, int32_t* target_from, int32_t* target_to,
                   uint8_t* target_pattern80, int32_t* instrument_from, int32_t* instrument_to,
                   uint8_t* instrument_pattern80, int32_t* order) {
  // The caller's variables supply the starting values, not the stored conditions.
  ListValues v{*flat,          *target_from, *target_to,
               *instrument_from, *instrument_to, *order,
               std::string(qor::pstr_view(target_pattern80)),
               std::string(qor::pstr_view(instrument_pattern80))};
  const int32_t key = list_window(v, true);
  *flat = v.flat;
  *target_from = v.tfrom;
  *target_to = v.tto;
  // The edited values go back to the caller whichever key closed the window; the return value
  // alone tells that it was key 7.
  qor::pstr_set(target_pattern80, v.tpat, 80);
  *instrument_from = v.ifrom;
  *instrument_to = v.ito;
  qor::pstr_set(instrument_pattern80, v.ipat, 80);
  *order = v.order;
  return key != 7;
}

}  // namespace fbdbedit
