// The field-book cut-in window "野帳入力": the observations of the current
// point as a scrolling list of three, and the set-up being edited
// (instrument, back-sight, sighted point, β, θ, s), written into the angle
// and distance tables when it is confirmed on s.
#include <algorithm>
#include <cmath>
#include <string>

#include "traverse/fieldbook_cutin.h"
#include "console/input_internal.h"
#include "entities/enames_internal.h"
#include "entities/mojsrv.h"
#include "qcore/text.h"
#include "conmods/cs_mods.h"
#include "y4appkit/console_input.h"
#include "y4appkit/entity_input.h"
#include "y4cmnacs/y4cmnacs.h"

namespace appkit {

namespace {

// The input fields run without gaps from -101 down to -106, since GET_POSSTION turns them into
// table rows and the main loop tests them as a range. All click codes are negative, which keeps
// them apart from the key codes 0 to 13.
enum : int32_t {
  kInstrumentField = -101, kBacksightField = -102, kSightedField = -103,
  kBetaField = -104, kThetaField = -105, kSlopeField = -106,
  kTopField = -201, kAngleToggle = -202, kBySighted = -203, kByInstrument = -204,
};

// The full width of the window; list lines use two columns less, leaving the last two for the
// scroll marks.
constexpr int32_t kColumns = 66;

// Bar characters of the scroll lines.
const std::string kBar = "\xF0\xD7";
// Each bar is two bytes wide, so 15 bars, the arrow and 16 bars fill 64 columns and the end mark
// takes the last two.
std::string bars(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += kBar;
  return s;
}

// One string for each of the 11 window rows, sent from top to bottom by REFRESH_WINDOW.
const char* const kColours[11] = {
    "555555555515555555555111111111111111111111111111111111113331133311",
    "444444444444444444444444444444444444444444444444444444444444444444",
    "111113333313333333333111111333331333333333311111111111111111111144",
    "111113333313333333333111111333333333311113333333333111133333333144",
    "111113333313333333333111111333331333333333311111111111111111111144",
    "111113333313333333333111111333333333311113333333333111133333333144",
    "111113333313333333333111111333331333333333311111111111111111111144",
    "111113333313333333333111111333333333311113333333333111133333333144",
    "444444444444444444444444444444444444444444444444444444444444444444",
    "111113333313333333333111111333331333333333311111111111111144555544",
    "111113333313333333333111111333333333311113333333333111133333333144",
};

// State of the one cut-in window. top is the list index, from 1, of the first observation shown,
// and current is the set-up being edited. list_mode must agree with the order inside the BS_ list,
// where its value 0 corresponds to BS_CHENG mode 2.
struct WindowState {
  CCB ccb{};
  bool open = false;
  int32_t top = 1;
  int32_t list_mode = 1;   // 1 by sighted point, 0 by instrument point
  int32_t angle_mode = 0;  // 0 "水平", 1 "鉛直"
  int32_t field = kInstrumentField;
  BS_REC current{};
  bool sighted_editable = true;
} w;

void msg(int32_t line, int32_t column, std::string_view text) {
  const qor::PStr t(text);
  CS_O_MSG(&w.ccb, line, column, t.raw());
}

// Also cuts: a text longer than n is shortened to n bytes. The fixed width makes each output cover
// all of the previous one.
std::string padded(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// A point number in the 16-character list form.
std::string list_name(int32_t number) {
  uint8_t s[256] = {};
  edbsrv::NUM_TO_ENM(number, s);
  mojsrv::ENM_FORMAT(s);
  return padded(std::string(qor::pstr_view(s)), 16);
}

std::string angle_text(double packed) {
  uint8_t s[256] = {};
  mojsrv::ANG_FORMAT(packed, s);
  return padded(std::string(qor::pstr_view(s)), 10);
}

std::string slope_text(double s) {
  uint8_t t[256] = {};
  mojsrv::RELSTR(s, 4, 4, t);
  return padded(std::string(qor::pstr_view(t)), 8);
}

void name_of(int32_t number, uint8_t* name) { edbsrv::NUM_TO_ENM(number, name); }

// Both labels keep their places, 視準点表示 at column 0 and 器械点表示 at 11, matching their click areas.
// Only the attribute changes, 2 for the chosen one and 0 for the other.
void highlight(bool by_sighted) {
  const qor::PStr on(by_sighted ? "視準点表示" : "器械点表示"),
      off(by_sighted ? "器械点表示" : "視準点表示");
  CS_O_MSG_ATR(&w.ccb, 0, by_sighted ? 0 : 11, on.raw(), 2);
  CS_O_MSG_ATR(&w.ccb, 0, by_sighted ? 11 : 0, off.raw(), 0);
}

// Writes over the word between the brackets that REFRESH_WINDOW drew on row 9.
void show_angle_mode() { msg(9, 60, w.angle_mode == 0 ? "水平" : "鉛直"); }

void DSP_LIST() {
  const int32_t count = BS_COUNT();
  CS_O_INT(&w.ccb, 0, 56, 3, w.top);
  CS_O_INT(&w.ccb, 0, 61, 3, count);
  for (int32_t i = 0; i < 3; ++i) {
    // Each observation takes two rows from row 2 on: with top 4, the second entry is index 5 on
    // rows 4 and 5. Places past the end are blanked so that no older text remains.
    const int32_t index = w.top + i, line = 2 + 2 * i;
    if (index < 1 || index > count) {
      msg(line, 0, std::string(kColumns - 2, ' '));
      msg(line + 1, 0, std::string(kColumns - 2, ' '));
      continue;
    }
    BS_REC r{};
    BS_REP(&r, index);
    msg(line, 0,
        padded("器械(" + list_name(r.instrument) + ")後視(" + list_name(r.backsight) + ")",
               kColumns - 2));
    msg(line + 1, 0,
        "視準(" + list_name(r.sighted) + ")  β(" + angle_text(r.beta) + ")θ(" +
            angle_text(r.theta) + ")ｓ(" + slope_text(r.s) + ")");
  }
}

// These positions have to agree with the brackets drawn by REFRESH_WINDOW, its click areas and the
// input positions in read_field; moving a field means changing all four.
void DSP_REC(const BS_REC& r) {
  msg(9, 5, list_name(r.instrument));
  msg(9, 27, list_name(r.backsight));
  msg(10, 5, list_name(r.sighted));
  msg(10, 27, angle_text(r.beta));
  msg(10, 41, angle_text(r.theta));
  msg(10, 55, slope_text(r.s));
}

void REFRESH_WINDOW() {
  CS_CLRSET_STT(&w.ccb);
  for (const char* c : kColours) {
    const qor::PStr line(c);
    CS_CLRSET_MDL(&w.ccb, line.raw());
  }
  CS_CLRSET_END(&w.ccb, 0);
  msg(0, 0, padded("視準点表示 器械点表示", 55) + "[   ]/   件");
  msg(1, 0, bars(15) + "▲" + bars(16) + "\xF0\x40");
  msg(8, 0, bars(15) + "▼" + bars(16) + "\xF0\x41");
  msg(9, 0, padded("器械[     :          ]後視[     :          ]", 58) + "【水平】");
  msg(10, 0, "視準[     :          ]  β[          ]θ[          ]ｓ[        ]  ");
  // The by-sighted label is lit without looking at list_mode; that holds because YDB_CUTIN_STT
  // sets the mode to 1 before it opens the window.
  highlight(true);
  show_angle_mode();

  int16_t id = GET_HIT_BID(&w.ccb);
  STT_HIT_FUNC(&w.ccb, &id);
  SET_HIT_FUNC3(&w.ccb, id, 0, 0, 10, kBySighted);
  SET_HIT_FUNC3(&w.ccb, id, 0, 11, 10, kByInstrument);
  SET_HIT_FUNC3(&w.ccb, id, 0, 56, 3, kTopField);
  // On the two bar rows the wide part scrolls by one observation and the last two columns by two,
  // with codes 10 and 12 upwards and 11 and 13 downwards.
  SET_HIT_FUNC3(&w.ccb, id, 1, 0, 64, 10);
  SET_HIT_FUNC3(&w.ccb, id, 1, 64, 2, 12);
  SET_HIT_FUNC3(&w.ccb, id, 8, 0, 64, 11);
  SET_HIT_FUNC3(&w.ccb, id, 8, 64, 2, 13);
  SET_HIT_FUNC3(&w.ccb, id, 9, 5, 16, kInstrumentField);
  SET_HIT_FUNC3(&w.ccb, id, 9, 27, 16, kBacksightField);
  SET_HIT_FUNC3(&w.ccb, id, 9, 60, 4, kAngleToggle);
  SET_HIT_FUNC3(&w.ccb, id, 10, 5, 16, kSightedField);
  SET_HIT_FUNC3(&w.ccb, id, 10, 27, 10, kBetaField);
  SET_HIT_FUNC3(&w.ccb, id, 10, 41, 10, kThetaField);
  SET_HIT_FUNC3(&w.ccb, id, 10, 55, 8, kSlopeField);
  const qor::PStr none;
  // Every list entry is one area over its two rows: the second covers rows 4 and 5 and answers
  // -1002.
  for (int32_t i = 1; i <= 3; ++i)
    SET_HIT_LIST2(&w.ccb, id, 2 * i, 0, 2 * i + 1, 63, none.raw(), -(1000 + i));
  END_HIT_FUNC(&w.ccb);
  STT_HIT(&w.ccb, id);
}

void YDB_OPEN_WINDOW() {
  const qor::PStr title("野帳入力");
  CS_DB_MODE(1);
  CS_OPN(&w.ccb, 11, kColumns, title.raw());
  w.open = true;
  REFRESH_WINDOW();
}

// Does nothing when no window is open, so YDB_CUTIN_END can also follow a start that failed before
// opening one.
void YDB_CLOSE_WINDOW() {
  if (!w.open) return;
  CS_CLS(&w.ccb);
  w.open = false;
}

// Both names are passed and BS_MAKE picks the one that fits its order, so a change of order has to
// come before this call.
void rebuild_list() {
  uint8_t inst[256] = {}, sighted[256] = {};
  name_of(w.current.instrument, inst);
  name_of(w.current.sighted, sighted);
  BS_MAKE(inst, sighted);
}

void error(const char* text) {
  const qor::PStr t(text);
  CS_ERR_WND(t.raw());
}

// True when at least one byte follows the "#": "12#A" has a name part, while "12#" and a text
// without "#" have none.
bool has_name_part(const uint8_t* name) {
  std::string_view v = qor::pstr_view(name);
  const size_t hash = qor::find_single(v, '#', 0, qor::LeadSet::Wide);
  return hash != std::string_view::npos && hash + 1 < v.size();
}

// Reads the current field; answers the key code.
int32_t read_field(int32_t sense) {
  // The value is stored back whatever key ended the input, so a number typed before a move to
  // another field is kept in the set-up.
  int32_t key = 0, n = 0;
  double value = 0;
  BS_REC& r = w.current;
  switch (w.field) {
    case kInstrumentField:
      n = r.instrument;
      GET_ENM_SP(&w.ccb, 9, 5, &n, &key);
      r.instrument = n;
      break;
    case kBacksightField:
      n = r.backsight;
      GET_ENM_SP(&w.ccb, 9, 27, &n, &key);
      r.backsight = n;
      break;
    case kSightedField:
      n = r.sighted;
      // sense is used for the sighted point alone; YDB_CUTIN_MDL works it out from the mode and
      // the names it was given.
      GET_FEN_SP(&w.ccb, 10, 5, sense, &n, &key);
      r.sighted = n;
      break;
    case kBetaField:
      value = r.beta;
      GET_ANG_S1(&w.ccb, 10, 27, &value, &key);
      r.beta = value;
      break;
    case kThetaField:
      value = r.theta;
      GET_ANG_S2(&w.ccb, 10, 41, &value, &key);
      r.theta = value;
      break;
    default:
      value = r.s;
      GET_LNG_SP(&w.ccb, 10, 55, &value, &key);
      r.s = value;
      break;
  }
  return key;
}

// Key 0 on the current field; true when the set-up is to be written.
bool confirm() {
  BS_REC& r = w.current;
  switch (w.field) {
    case kInstrumentField:
      w.field = GET_POSSTION(0, w.field);
      // In this mode the list shows the observations of the instrument, so a new instrument needs
      // a new list.
      if (w.list_mode == 0) {
        rebuild_list();
        DSP_LIST();
      }
      return false;
    case kBacksightField:
      // On an error the field is not changed, so the same input comes up again.
      if (r.instrument == r.backsight) {
        error("器械と同一点です。");
        return false;
      }
      // When the sighted point may not be changed its field is passed over and β comes next.
      w.field = w.sighted_editable ? GET_POSSTION(0, w.field) : kBetaField;
      return false;
    case kSightedField: {
      if (r.sighted == r.instrument) {
        error("器械と同一点です。");
        return false;
      }
      if (r.sighted == r.backsight) {
        error("後視と同一点です。");
        return false;
      }
      // The names are copied out first because BS_KEY_REP clears the record it fills, and that
      // record is the set-up itself. β, θ and s are then replaced by what the tables hold for the
      // three points.
      uint8_t i[256] = {}, b[256] = {}, t[256] = {};
      name_of(r.instrument, i);
      name_of(r.backsight, b);
      name_of(r.sighted, t);
      BS_KEY_REP(i, b, t, &r);
      DSP_REC(r);
      w.field = GET_POSSTION(0, w.field);
      if (w.list_mode == 1) {
        BS_MAKE(i, t);
        DSP_LIST();
      }
      return false;
    }
    // The slope distance is the last field, and only a confirmation here leads to the write.
    case kSlopeField:
      return true;
    default:
      w.field = GET_POSSTION(0, w.field);
      return false;
  }
}

// A click on listed record i.
void take_listed(int32_t i) {
  // The row number becomes a list index: row 2 with top 4 is observation 5.
  const int32_t index = i + w.top - 1;
  if (index < 1 || index > BS_COUNT()) return;
  BS_REC listed{};
  BS_REP(&listed, index);
  BS_REC& r = w.current;
  // If the set-up came from a stored record, the click takes over the listed observation whole.
  // Otherwise the user is asked and the set-up keeps its own three points, while the record number
  // below is that of the listed one, so BS_DEF will rewrite that record with the new points.
  if (r.mark == 1) {
    r.instrument = listed.instrument;
    r.backsight = listed.backsight;
    r.sighted = listed.sighted;
  } else {
    const qor::PStr question(std::string("３点データを指示したデータと") + '\0' + "置き換えます。");
    if (!CS_FUN_WND(question.raw())) return;
  }
  r.recno = listed.recno;
  r.beta = listed.beta;
  r.theta = listed.theta;
  r.s = listed.s;
  DSP_REC(r);
  // The codes fall from field to field, so "greater" means an earlier field: -102 moves on to β,
  // while -105 stays on θ.
  if (w.field > kBetaField) w.field = kBetaField;
}

}  // namespace

// Gives the field that follows for a key. Rows are fields from -101 on, columns are keys 1 to 4,
// and the last column serves key 0 and any other key.
int32_t GET_POSSTION(int32_t key, int32_t field) {
  static const int32_t kNext[6][5] = {
      {-101, -103, -101, -102, -102}, {-102, -104, -101, -102, -103},
      {-101, -103, -103, -104, -104}, {-102, -104, -103, -105, -105},
      {-102, -105, -104, -106, -106}, {-106, -106, -105, -106, -106},
  };
  // A field outside the six is handed back unchanged, which also keeps the row index within the
  // table.
  if (field < kSlopeField || field > kInstrumentField) return field;
  const int entry = key >= 1 && key <= 4 ? key - 1 : 4;
  // While the angle mode is "水平", θ is stepped over by applying the same key once more from its
  // row: confirming β gives -105 and then -106. Key 3 is excepted, so it goes from s back to θ in
  // both modes.
  int32_t next = kNext[-101 - field][entry];
  if (next == kThetaField && w.angle_mode == 0 && key != 3)
    next = kNext[-101 - kThetaField][entry];
  return next;
}

void YDB_CUTIN_STT(RDB_TABLE_BLOCK* angle, RDB_TABLE_BLOCK* dist, int32_t, int32_t,
                   int32_t* result) {
  CUT_EDB_STT();
  // If the list cannot be set up no window is opened, and YDB_CUTIN_MDL then answers -1.
  BS_INIT(angle, dist, result);
  if (*result != 0) return;
  w.list_mode = 1;
  w.angle_mode = 0;
  YDB_OPEN_WINDOW();
}

// Belongs after every YDB_CUTIN_STT, even a failed one, because the point-name input was started
// before the failure could occur.
void YDB_CUTIN_END() {
  CUT_EDB_END();
  BS_FINI();
  YDB_CLOSE_WINDOW();
}

// Runs the window until it is confirmed or left. The three names are input and output: they are
// replaced and the result is 0 after a write or key 5, while keys 7 and 8 leave them alone with
// result -1.
void YDB_CUTIN_MDL(bool editable, uint8_t* instrument, uint8_t* backsight, uint8_t* sighted,
                   int32_t* result) {
  *result = -1;
  if (!w.open) return;
  BS_MAKE(instrument, sighted);
  int32_t s = 0;
  DRFB_MODE_GET(16, &s);
  w.sighted_editable = true;
  int32_t sense = s;
  const bool no_part = !has_name_part(sighted);
  // Without a sighted point the input starts at the first name still missing: with an instrument
  // but no back-sight, at the back-sight.
  if (sighted[0] == 0) {
    w.field = instrument[0] != 0 && backsight[0] != 0 ? kSightedField
              : instrument[0] != 0                     ? kBacksightField
                                                       : kInstrumentField;
  } else if (editable) {
    // With a sighted point given the input normally starts at β. A name without a part after "#"
    // goes to the sighted field first when the mode value is above 1.
    w.field = kBetaField;
    if (no_part && s > 1) {
      w.field = kSightedField;
      sense = 0;
    }
  } else {
    sense = 0;
    // This is the only place where the sighted field is locked: a fixed point together with mode
    // value 0.
    if (s == 0) w.sighted_editable = false;
    w.field = no_part ? kSightedField : kBetaField;
  }
  w.top = 1;
  DSP_LIST();
  // Loads stored values for the three points if there are any, and sets the mark that take_listed
  // relies on.
  BS_KEY_REP(instrument, backsight, sighted, &w.current);
  DSP_REC(w.current);

  int32_t key = 0;
  bool write = false;
  for (bool done = false; !done;) {
    key = read_field(sense);
    const int32_t old_top = w.top;
    if (key >= 10 && key <= 13) {
      // May run past either end of the list; the limit after the key handling brings it back.
      w.top += key == 10 ? -1 : key == 11 ? 1 : key == 12 ? -2 : 2;
    } else if (key == kTopField) {
      int32_t index = w.top, st = 0;
      CS_I_INT(&w.ccb, 0, 56, 3, &index, &st);
      if (st == 0 && index >= 1 && index <= BS_COUNT()) w.top = index;
      else CS_O_INT(&w.ccb, 0, 56, 3, w.top);
    } else if (key >= 1 && key <= 4) {
      w.field = GET_POSSTION(key, w.field);
    } else if (key == kAngleToggle) {
      w.angle_mode = 1 - w.angle_mode;
      show_angle_mode();
      // θ is not entered in the "水平" mode, so switching to it while on θ moves on to s.
      if (w.angle_mode == 0 && w.field == kThetaField) w.field = GET_POSSTION(0, w.field);
    } else if (key == kBySighted || key == kByInstrument) {
      const bool by_sighted = key == kBySighted;
      w.list_mode = by_sighted ? 1 : 0;
      highlight(by_sighted);
      // The order must change before the list is rebuilt, since BS_MAKE reads through it. The
      // rebuilt list follows the points in the set-up now, not those the caller passed in.
      BS_CHENG(by_sighted ? 1 : 2);
      rebuild_list();
      w.top = 1;
      DSP_LIST();
    } else if (key == 0) {
      write = confirm();
      // A confirmation that only moves to the next field, or is refused, keeps the loop running.
      done = write;
    } else if (key == 5 || key == 7 || key == 8) {
      // 8 leaves without writing, as it does in every other window.
      done = true;
    } else if (key <= kInstrumentField && key >= kSlopeField) {
      if (key != kSightedField || w.sighted_editable) w.field = key;
    } else if (key <= -1001 && key >= -1003) {
      // Code -1002 becomes list row 2.
      take_listed(-key - 1000);
    }
    // Keeps top within 1 and the count, and at 1 for an empty list: with 5 observations, top 5 and
    // two steps down give 7 and then 5 again. This also covers a list that became shorter in
    // confirm.
    w.top = std::max(1, std::min(w.top, int32_t(BS_COUNT())));
    if (w.top != old_top) DSP_LIST();
  }
  // The tables are written only after the loop and only for a confirmation on s; key 5 hands back
  // the names without writing.
  if (write) BS_DEF(&w.current);
  if (key == 7 || key == 8) return;
  name_of(w.current.instrument, instrument);
  name_of(w.current.backsight, backsight);
  name_of(w.current.sighted, sighted);
  *result = 0;
}

}  // namespace appkit
