// The field-book editor's command and its input loop (main module
// FBDBEDIT).
#include "fbdbedit.h"

#include <cstring>
#include <string>

#include "consrv.h"
#include "dspjkn.h"
#include "enmnum.h"
#include "framework/framework.h"
#include "inpsrv.h"
#include "num_memo.h"
#include "patsrv.h"
#include "qcore/text.h"
#include "sdbcmd.h"
#include "sdbsrv.h"
#include "sheet.h"
#include "y4appkit/entity_input.h"
#include "y4appkit/nmrec.h"

namespace fbdbedit {
namespace {

// The line on the input rows.
struct Line {
  // Each name is a length byte and up to 40 characters. An id of 0 means that no entity is known
  // for the name, which can still be a valid new one.
  uint8_t instrument[41] = {}, backsight[41] = {}, target[41] = {};
  int32_t instrument_id = 0, backsight_id = 0, target_id = 0;
  YACYOU_REC rec{};
};

// State shared by the handlers below: read_field fills line and key, dispatch acts on them and
// moves field, and prepare asks COM_MAIN to set up the next line before reading again. new_top is
// the list row wanted at the top.
struct Loop {
  Line line;
  int32_t field = kTarget;
  int32_t key = 0;
  int32_t new_top = 1;
  bool prepare = true;
};

Loop g;
bool g_started = false;  // the record service runs

std::string name_of(const uint8_t* name41) { return std::string(qor::pstr_view(name41)); }
bool empty(const uint8_t* name41) { return name41[0] == 0; }
bool same(const uint8_t* a, const uint8_t* b) { return name_of(a) == name_of(b); }
void clear_name(uint8_t* name41) { std::memset(name41, 0, 41); }
void copy_name(uint8_t* to41, const uint8_t* from41) { std::memcpy(to41, from41, 41); }

// Field codes run downward, so the later field has the smaller number and the range tests look
// reversed.
bool is_data_field(int32_t f) { return f <= kHorizontal && f >= kScale; }
bool is_name_field(int32_t f) { return f <= kInstrument && f >= kTarget; }

void show_line() {
  Line& l = g.line;
  DSP_REC(INPUT_ROW(0), l.backsight, l.instrument, l.target, l.rec);
}

void warn(const char* text) {
  const qor::PStr p(text);
  DSP_WARNING(p.raw());
}

// The record gets the numbers of the line's names.
void numbers_from_names() {
  Line& l = g.line;
  REC_INT(&l.rec);
  l.rec.backsight = number_of(l.backsight);
  l.rec.instrument = number_of(l.instrument);
  l.rec.target = number_of(l.target);
}

// Step 3: the next line prepared by the input mode.
void prepare_line() {
  Line& l = g.line;
  int32_t mode = SHEET().input_mode;
  char pb[41] = {}, pi[41] = {}, pt[41] = {};
  BFOR_MEMO_GET(pb, pi, pt);
  // The names are copied before the switch below clears any, and the old memo is read before the
  // new one is written; otherwise auto mode would compare the line with itself.
  const std::string b = name_of(l.backsight), i = name_of(l.instrument), t = name_of(l.target);
  if (mode == kModeAuto) {
    // With A, B, C kept as backsight, instrument and target, a line at A, B counts as the same
    // station and one at B, C as an advance. Any other pair asks for a full entry.
    if (b == pb && i == pi) mode = kModeSame;
    else if (b == pi && i == pt) mode = kModeAdvance;
    else mode = kModeFull;
  }
  BFOR_MEMO_PUT(b.c_str(), i.c_str(), t.c_str());
  // Sends the cursor to a missing station name. The instrument is tested last, so it wins when
  // both are empty.
  auto otherwise = [&] {
    if (empty(l.backsight)) g.field = kBacksight;
    if (empty(l.instrument)) g.field = kInstrument;
  };
  switch (mode) {
    case kModeFromData:
      REC_INT(&l.rec);
      clear_name(l.instrument);
      clear_name(l.backsight);
      l.instrument_id = l.backsight_id = 0;
      break;
    case kModeFull:
      REC_INT(&l.rec);
      clear_name(l.instrument);
      clear_name(l.backsight);
      clear_name(l.target);
      g.field = kInstrument;
      break;
    case kModeAdvance:
    case kModeSame: {
      // Advance: the previous instrument becomes the backsight and the
      // previous target the instrument; same station: both stay.
      const bool advance = mode == kModeAdvance;
      // Advance relies on the numbers in the record, not on the names, because store_line has
      // already moved the target name on to the next point.
      const bool ready = advance ? l.rec.instrument != 0 && l.rec.target != 0
                                 : !empty(l.instrument) && !empty(l.backsight);
      if (!ready) {
        otherwise();
        break;
      }
      if (advance) {
        // Both names must be taken from the record before REC_INT prepares it for the new line.
        name_of_number(l.rec.instrument, l.backsight);
        name_of_number(l.rec.target, l.instrument);
      }
      REC_INT(&l.rec);
      l.rec.backsight = number_of(l.backsight);
      l.rec.instrument = number_of(l.instrument);
      break;
    }
    default:
      break;
  }
  // Only looked up: a point entity is made when its line is stored.
  l.instrument_id = FIND_ENM_EID(l.instrument);
  l.backsight_id = FIND_ENM_EID(l.backsight);
}

// The line's record in the table, sought by its points' numbers.
bool seek_line() {
  Line& l = g.line;
  int32_t status = 0;
  SSRDB_SEK(number_of(l.backsight), number_of(l.instrument), number_of(l.target), &status);
  return status == 0;
}

// Step 6 and key 8: the line written (changed when it is there, else added
// when it has a target), its point entities made first.
void write_line(bool page_to_end) {
  Line& l = g.line;
  SheetState& s = SHEET();
  if (!empty(l.instrument)) l.instrument_id = GET_ENM_TO_EID(l.instrument);
  if (!empty(l.backsight)) l.backsight_id = GET_ENM_TO_EID(l.backsight);
  if (!empty(l.target)) l.target_id = GET_ENM_TO_EID(l.target);
  l.rec.backsight = number_of(l.backsight);
  l.rec.instrument = number_of(l.instrument);
  l.rec.target = number_of(l.target);
  if (seek_line()) {
    SDB_RCHG(l.backsight, l.instrument, l.target, &l.rec);
    SDB_LIST();
    return;
  }
  // The point entities above are made even when there is no target; only the record is left out.
  if (empty(l.target)) return;
  SDB_RADD(l.backsight, l.instrument, l.target, &l.rec);
  if (!page_to_end) return;
  const int32_t count = SDB_DSPMAX();
  int32_t top = count;
  if (s.list_mode == kFlat) {
    // Puts the last record on the bottom row: 50 records on 20 rows give 31. With 5 records the
    // result is -14, which the limit below raises to 1.
    top = count - s.rows + 1;
  } else {
    s.top = count;
    ZEN_PAGE_CNT(&top);
  }
  s.top = std::max(1, std::min(top, count));
  g.new_top = s.top;
  SDB_LIST();
}

void store_line() {
  Line& l = g.line;
  write_line(true);
  if (!empty(l.target)) {
    // The next point name that is neither the instrument nor the backsight.
    for (int guard = 0; guard < 3; ++guard) {
      const std::string before = name_of(l.target);
      NXT_ENM(2, 1, l.target);
      // An unchanged name means there is no further one to try. Three tries are enough for
      // distinct names, since the instrument and backsight can rule out only two.
      if (name_of(l.target) == before) break;
      if (!same(l.target, l.instrument) && !same(l.target, l.backsight)) break;
    }
    // The id belonged to the target just stored, not to the name now proposed.
    l.target_id = 0;
  }
  g.field = kTarget;
  g.prepare = true;
}

// Step 5, key 0 on the target field.
void confirm_target() {
  Line& l = g.line;
  if (!empty(l.target) && same(l.target, l.instrument)) {
    warn("器械と同一点の視準が入力されました。");
    return;
  }
  if (!empty(l.target) && same(l.target, l.backsight)) {
    warn("後視と同一点の視準が入力されました。");
    return;
  }
  bool found = seek_line();
  // In this mode the station may be blank, so the first search can fail. A station that observed
  // the target is then fetched and the search is repeated with its names.
  if (!found && SHEET().input_mode == kModeFromData && l.target_id > 0) {
    int32_t status = 0, bid = 0, iid = 0;
    uint8_t b[41] = {}, i[41] = {};
    SDB_BS_LIST(&bid, &iid, l.target_id, &status, b, i);
    if (status == 0) {
      copy_name(l.backsight, b);
      copy_name(l.instrument, i);
      l.backsight_id = bid;
      l.instrument_id = iid;
      found = seek_line();
    }
  }
  if (found) {
    // An existing record replaces the typed line, so the value fields that follow edit what is
    // stored. The names are rewritten from its numbers to match.
    SDB_RGET(&l.rec);
    name_of_number(l.rec.backsight, l.backsight);
    name_of_number(l.rec.instrument, l.instrument);
    name_of_number(l.rec.target, l.target);
  } else {
    numbers_from_names();
  }
  show_line();
  INPTBL_SUCC(&g.field);
}

void confirm() {
  Line& l = g.line;
  switch (g.field) {
    case kInstrument: g.field = kBacksight; return;
    case kBacksight:
      if (!empty(l.backsight) && same(l.backsight, l.instrument)) {
        warn("器械と同一点の後視が入力されました。");
        return;
      }
      g.field = kTarget;
      return;
    case kTarget: confirm_target(); return;
    default: break;
  }
  // A value is kept as typed, its sign too (the slope distance takes
  // -999.999 to 9999.999), and the cursor goes on to the next field.
  INPTBL_SUCC(&g.field);
  // Arriving back at the instrument means the last value field was passed, so the line is complete
  // and gets stored.
  if (g.field == kInstrument) store_line();
}

// Each getter writes straight into the shared line and leaves the key that ended the input in
// g.key for dispatch.
void read_field() {
  Line& l = g.line;
  CCB* c = &SHEET().ccb;
  const int32_t r0 = INPUT_ROW(0), r1 = INPUT_ROW(1), r2 = INPUT_ROW(2);
  int32_t* k = &g.key;
  switch (g.field) {
    case kInstrument: GET_ENM_SP(c, r0, 5, &l.instrument_id, l.instrument, k); break;
    case kBacksight: GET_ENM_SP(c, r0, 27, &l.backsight_id, l.backsight, k); break;
    case kTarget: GET_ENM_SP(c, r1, 5, &l.target_id, l.target, k); break;
    case kHorizontal: GET_SSS_SP(c, r1, 25, &l.rec.horizontal, k); break;
    case kVertical: GET_KKK_SP(c, r1, 39, &l.rec.vertical, k); break;
    case kSlope: GET_LNG_SP(c, r1, 53, &l.rec.slope, k); break;
    case kSite: GET_ZNO_SP(c, r1, 67, l.rec.site, k); break;
    case kInstrumentHeight: GET_MHI_SP(c, r2, 7, &l.rec.instrument_height, k); break;
    case kTargetHeight: GET_MHI_SP(c, r2, 23, &l.rec.target_height, k); break;
    case kSpherical: GET_LNG_SP(c, r2, 41, &l.rec.spherical, k); break;
    case kScale: GET_SCL_SP(c, r2, 59, &l.rec.scale, k); break;
    default: g.field = kBacksight; break;  // the pending key is dispatched again
  }
}

void clear_target() {
  Line& l = g.line;
  clear_name(l.target);
  l.target_id = 0;
  REC_INT(&l.rec);
  l.rec.backsight = number_of(l.backsight);
  l.rec.instrument = number_of(l.instrument);
}

void set_mode(int32_t mode) {
  SHEET().input_mode = mode;
  DSP_INPMODE(mode);
}

void cursor_up() {
  int32_t& f = g.field;
  // The third-row fields and the site lie five codes after the field above them, so this depends
  // on the codes staying consecutive.
  if (f <= kSite && f >= kScale) f += 5;
  else if (f == kTarget) f = kInstrument;
  else if (f == kHorizontal || f == kVertical || f == kSlope) f = kBacksight;
  else if (f == kInstrument || f == kBacksight) STT_JUMP(&g.new_top);
}

void pick_row(int32_t j) {
  Line& l = g.line;
  // A row that cannot be picked leaves the names, ids and cursor as they were.
  if (!SHEET_PICK(j, &l.rec)) return;
  name_of_number(l.rec.backsight, l.backsight);
  name_of_number(l.rec.instrument, l.instrument);
  name_of_number(l.rec.target, l.target);
  l.backsight_id = FIND_ENM_EID(l.backsight);
  l.instrument_id = FIND_ENM_EID(l.instrument);
  l.target_id = FIND_ENM_EID(l.target);
  show_line();
  g.field = kHorizontal;
}

void display_mode_change() {
  SheetState& s = SHEET();
  INPTBL_CHNG(g.field);
  const int32_t mode = DSPMODE_REP() ? kThreeRows : kTwoRows;
  if (mode == s.display_mode) return;
  // The sheet is taken down while display_mode still names the old layout, and put up again only
  // after the change.
  SDB_GAMEN_OFF();
  s.display_mode = mode;
  SDB_GAMEN_ON();
  g.new_top = s.top;
  BOTAN_ON(81);
  if (g.field != kInstrument) show_line();
  // The two-row layout has no place for the fields from the instrument height on, so the cursor
  // falls back to the site.
  if (mode == kTwoRows && g.field <= kInstrumentHeight) g.field = kSite;
}

// Step 10: a command and the key it ended with.
void command(int32_t button) {
  BOTAN_ON(button);
  int32_t key = 0;
  if (button == 82) SDB_DELETE(&key);
  else if (button == 85) SDB_NAMCHG(&key);
  else SDB_TENCHG(&key);
  g.new_top = SHEET().top;
  g.key = key;
  // A command that ended on another button's key hands it on: field 0 makes read_field read
  // nothing, so dispatch sees, say, 85 at once and starts the name change.
  if (key >= 82 && key <= 87) {
    g.field = 0;
    return;
  }
  if (key >= 0) g.field = kTarget;
  BOTAN_ON(81);
  clear_name(g.line.target);
  g.line.target_id = 0;
  // Clearing the key keeps a 7 or 8 that ended the command from ending the editor as well.
  g.key = 0;
}

// Step 8, key 18 on a point field: the list rebuilt from a range of
// numbers of that field (with the station's points above it).
void search_by_number() {
  Line& l = g.line;
  const uint8_t* name = g.field == kInstrument ? l.instrument
                        : g.field == kBacksight ? l.backsight
                                                : l.target;
  int32_t from = 0, to = 0;
  // Without a usable range the present list stays; it is cleared only after this test.
  if (!ENM_FROM_NUMBER(name, &from, &to)) return;
  SDB_CLEAR();
  if (g.field == kInstrument) SDB_KNOFROM(from, to);
  else if (g.field == kBacksight) SDB_BNOFROM(l.instrument, from, to);
  else SDB_SNOFROM(l.instrument, l.backsight, from, to);
  SheetState& s = SHEET();
  s.top = g.new_top = 1;
  SDB_LIST();
}

void dispatch() {
  const int32_t key = g.key;
  Line& l = g.line;
  SheetState& s = SHEET();
  // Scrolling comes first, and a key it takes never reaches the cases below.
  if (SHEET_SCROLL(key, &g.new_top)) return;
  switch (key) {
    case 0: confirm(); return;
    case 18:
      if (is_name_field(g.field)) search_by_number();
      return;
    case 1: cursor_up(); return;
    case 2:
      if (g.field != kInstrument && g.field != kTarget && g.field != kInstrumentHeight)
        INPTBL_PRED(&g.field);
      return;
    case 5:
      if (g.field == kInstrument) g.field = kBacksight;
      else if (g.field == kBacksight) g.field = kTarget;
      else if (g.field == kTarget) g.key = 8;
      else if (is_data_field(g.field)) {
        clear_target();
        show_line();
        g.field = kTarget;
      }
      return;
    case 7: return;
    case 8:
      // From a value field the line is saved before the loop ends; from a name field it is not.
      if (is_data_field(g.field)) write_line(false);
      return;
    case 29:
    case 30: {
      int32_t m = s.input_mode;
      // The modes are stepped one at a time and stop at the ends, and auto cannot be stepped
      // upward.
      if (key == 29 && m != kModeFromData) --m;
      if (key == 30 && m != kModeSame && m != kModeAuto) ++m;
      if (m != s.input_mode) {
        set_mode(m);
        g.field = kTarget;
      }
      return;
    }
    case 81: BOTAN_ON(81); return;
    case 82:
    case 85:
    case 86: command(key); return;
    case 83:
      if (DSP_JOUHOU_SET()) {
        s.list_mode = LISTMODE_REP() ? kFlat : kGrouped;
        SDB_REFRESH();
        s.top = g.new_top = 1;
        SDB_LIST();
      }
      clear_target();
      g.field = kTarget;
      return;
    case 84: display_mode_change(); return;
    case 87:
      SDB_PRINT();
      BOTAN_ON(81);
      return;
    case 88:
      SDB_CLEAR();
      SDB_LIST();
      return;
    case 89: {
      int32_t m = s.input_mode;
      if (DSP_HELP(&m)) {
        set_mode(m);
        g.field = kTarget;
      }
      return;
    }
    case kRecordNumber: STT_JUMP(&g.new_top); return;
    default: break;
  }
  if (key <= kModeSame && key >= kModeFromData) {
    set_mode(key);
    if (is_name_field(g.field)) {
      g.prepare = true;
      g.field = kTarget;
    }
  } else if (key <= -1 && key >= -99) {
    // Row keys are negative and counted from 1, so -3 picks the third row shown.
    pick_row(-key);
  } else if (key <= kInstrument && key >= -4999) {
    // A name field can be chosen at any time, a value field only once the target has an entity id.
    if (key >= kTarget || l.target_id != 0) g.field = key;
  }
}

}  // namespace

// Gives the range for search_by_number: from starts as the number in the name, and NONM_GET
// supplies the end and decides whether the range is usable.
bool ENM_FROM_NUMBER(const uint8_t* name41, int32_t* from, int32_t* to) {
  constexpr uint8_t kPointFigure = 1;
  uint8_t part16[17] = {};
  EDB_ENM_NAM(EDB, name41, part16);
  *from = number_of(name41);
  *to = 0;
  return NONM_GET(EDB, kPointFigure, from, part16, to);
}

// Sets up the sheet, then repeats prepare, read and dispatch until key 7 or 8. The record service
// is left running on return; END_COM_MAIN closes it.
void COM_MAIN() {
  SheetState& s = SHEET();
  CCB message{};
  CON_OPEN(&message, -20, 1);
  const qor::PStr title("野帳ＤＢシート"), reading("野帳データ読み込み中");
  DSP_TITLE(&message, title.raw());
  DSP_STR_SP_ATTR(&message, 0, 0, 1, reading.raw());
  INPMODE_REP(&s.input_mode);
  s.display_mode = DSPMODE_REP() ? kThreeRows : kTwoRows;
  s.list_mode = LISTMODE_REP() ? kFlat : kGrouped;
  PAT_INIT();
  SDB_INIT();
  // Set only after SDB_INIT, so that END_COM_MAIN does not close a service that was never begun.
  g_started = true;
  CON_CLOSE(&message);
  SDB_GAMEN_ON();
  // A fresh state drops the key 7 or 8 left by an earlier run, which would otherwise stop the loop
  // before its first pass.
  g = Loop{};
  g.new_top = s.top;
  REC_INT(&g.line.rec);
  BFOR_MEMO_INT();
  BOTAN_ON(81);
  while (g.key != 7 && g.key != 8) {
    if (g.prepare) {
      prepare_line();
      DSP_REC2(INPUT_ROW(0), g.line.backsight, g.line.instrument, g.line.target, g.line.rec);
      g.prepare = false;
    }
    read_field();
    if (g.key == 9) {
      // Key 9 switches between same station and advance; from any other mode it goes to same
      // station. A line is prepared again only while a name is being entered, so typed values are
      // kept.
      set_mode(s.input_mode == kModeSame ? kModeAdvance : kModeSame);
      if (is_name_field(g.field)) g.prepare = true;
    } else {
      dispatch();
    }
    SHEET_CLAMP(&g.new_top);
  }
  INPMODE_DEF(s.input_mode);
}

// The flag makes a second call, or one before COM_MAIN has started the service, do nothing.
void END_COM_MAIN() {
  if (!g_started) return;
  SDB_FINI();
  g_started = false;
}

}  // namespace fbdbedit

extern "C" {

void COMMAND() {
  Vok_START();
  fbdbedit::JKN_DSP_INT();
  fbdbedit::COM_MAIN();
  // Conditions that could not be kept are said; the run ends with 1.
  if (!fbdbedit::JKN_DSP_FIN()) TASK_END_CODE(1);
}

// The sheet is taken down first, while the record service is still there, and the service is
// closed before Vok_END.
void CANCELAF() {
  fbdbedit::SDB_GAMEN_OFF();
  fbdbedit::END_COM_MAIN();
  Vok_END();
}

}  // extern "C"
