// The sheet's delete, rename and renumber commands.
#include "sdbcmd.h"

#include <filesystem>
#include <string>
#include <vector>

#include "consrv.h"
#include "enmnum.h"
#include "flsvcli/flsvcli.h"
#include "framework/framework.h"
#include "inpsrv.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "sdbsrv.h"
#include "sheet.h"
#include "taskwin/taskwin.h"
#include "tenchg.h"
#include "y4edbdll/y4edbdll.h"

namespace fbdbedit {
namespace {

// The codes run downwards, so --field goes to the next field and ++field to the one before, and a
// comparison such as field < kField1 means "after the first field".
constexpr int32_t kField1 = -4001, kField2 = -4002, kField3 = -4003, kField4 = -4004,
                  kField5 = -4005, kField6 = -4006, kField7 = -4007;
constexpr int32_t kInitialise = -5000;

// Column numbers used with these texts count two per wide character: the blanks in the brackets
// start at 5 and 27, and with kRange appended at 49 and 60. A change of wording must be carried
// into the hit boxes and the input calls.
const char* const kStation = "器械[     :          ]後視[     :          ]";
const char* const kRange = "視準[     ] ～ [     ]";
const char* const kGlyph = "\xF0\xA2";

// The row is 0 or 1 within the input rows; rows_on turns it into a screen row.
struct CmdField {
  int32_t code, row, column, width;
};

// The text is first cut to the width and then filled with blanks, so writing it also wipes what
// stood in those columns.
std::string padded(std::string s, size_t width = kColumns) {
  s.resize(qor::safe_cut(s, width));
  s.resize(width, ' ');
  return s;
}

void put(int32_t row, int32_t column, const std::string& text) {
  const qor::PStr p(text);
  DSP_STR_SP(&SHEET().ccb, row, column, p.raw());
}

// The string holds one colour digit for each screen column, starting at column 0.
void colours(int32_t row, const char* digits) {
  const qor::PStr p(digits);
  SET_CON_SP(&SHEET().ccb, row, 0, p.raw());
}

// A command's two input rows (and a blank third row), their colours and
// the hit boxes of its fields in the input group.
void rows_on(const std::string& row0, const std::string& row1, const char* c0, const char* c1,
             const std::vector<CmdField>& fields) {
  SheetState& s = SHEET();
  put(INPUT_ROW(0), 0, padded(row0));
  put(INPUT_ROW(1), 0, padded(row1));
  if (s.display_mode == kThreeRows) put(INPUT_ROW(2), 0, padded(""));
  colours(INPUT_ROW(0), c0);
  colours(INPUT_ROW(1), c1);
  // The fields are registered between STT_HIT_FUNC2 and END_HIT_FUNC2, and the finished group is
  // then woken.
  STT_HIT_FUNC2(&s.ccb, &s.hit_input);
  for (const CmdField& f : fields)
    SET_HIT_FUNC2(&s.ccb, s.hit_input, INPUT_ROW(f.row), f.column, f.width, f.code);
  END_HIT_FUNC2(&s.ccb);
  HIT_BOX_AWAKE(&s.ccb, s.hit_input);
}

std::string name_text(const uint8_t* name41) { return std::string(qor::pstr_view(name41)); }

// Zero stands for "not entered" and shows as five blanks.
void show_number(int32_t row, int32_t column, int32_t value) {
  if (value == 0) put(row, column, "     ");
  else DSP_INT_SP(&SHEET().ccb, row, column, 5, value);
}

// The list keys every command shares; true when the key was one of them.
bool list_key(int32_t key, int32_t* new_top) {
  // These keys change only new_top. The command loops hand it to SHEET_CLAMP at the end of the
  // same pass.
  if (key == kRecordNumber) {
    STT_JUMP(new_top);
    return true;
  }
  return SHEET_SCROLL(key, new_top);
}

// ---------------------------------------------------------------- delete

void DSP_MSG(const char* message, int32_t* key) {
  // With an empty message there is no buzzer and no waiting: the area is blanked and the key stays
  // 9.
  SheetState& s = SHEET();
  *key = 9;
  const int32_t row = INPUT_ROW(1);
  if (message[0] != 0) {
    BUZZER(&s.ccb);
    put(row, 28, padded(message, 38) + "確認");
    GET_FUN_SP(&s.ccb, row, 73, key);
  }
  // Blanks columns 28 to 73, which covers the 38 columns of message, the word after it and the
  // input column.
  put(row, 28, std::string(46, ' '));
}

// Waits until a code decides: 5 or 8 means yes, 7 means no, and others are ignored. The window is
// closed on both ways out.
bool KAKUNIN_WIN(const char* message) {
  CCB w{};
  const qor::PStr empty("");
  OCON_OPEN(&w, 2, int32_t(std::string(message).size()), empty.raw());
  const qor::PStr m(message), ok("確認");
  OMSG2(&w, 0, 0, m.raw(), 1);
  OMSG2(&w, 1, 0, ok.raw(), 6);
  bool yes = false;
  for (;;) {
    int32_t code = 0;
    IFUN(&w, 1, 6, &code);
    if (code == 5 || code == 8) {
      yes = true;
      break;
    }
    if (code == 7) break;
  }
  OCON_CLOSE(&w);
  return yes;
}

// The window stays open on return. The caller owns the CCB and must pass the same one to
// DOING_MSG_CLOSE.
void DOING_MSG_OPEN(CCB* w, const char* message) {
  const std::string m(message);
  CON_OPEN(w, int32_t(m.size()), 1);
  const qor::PStr c(std::string(m.size(), '4')), t(m);
  SET_CON_SP(w, 0, 0, c.raw());
  DSP_STR_SP_ATTR(w, 0, 0, 1, t.raw());
}

void DOING_MSG_CLOSE(CCB* w) { CON_CLOSE(w); }

// State of one run of the delete command. The names and their ids are set together, new_top is the
// wanted first line of the list, and changed becomes the command's return value.
struct Delete {
  uint8_t instrument[41] = {}, backsight[41] = {};
  int32_t instrument_id = 0, backsight_id = 0;
  int32_t first = 0, last = 0;
  int32_t field = kField1;
  int32_t new_top = 1;
  bool changed = false;
};

void DEL_GAMEN_ON() {
  rows_on(std::string(kStation) + kRange, "",
          "1111133333133333333331111113333313333333333111111333331111113333311111111111",
          "1111133333133333333331666666666666666666666666666666666666666666666666666144",
          {{kField1, 0, 5, 16}, {kField2, 0, 27, 16}, {kField3, 0, 49, 5}, {kField4, 0, 60, 5}});
}

// Brings the list and the input fields back in order after a deletion, ready for the next one.
void after_delete(Delete* d) {
  SheetState& s = SHEET();
  if (SDB_DSPMAX() < d->new_top) {
    // The wanted top line no longer exists, so the flat list goes back by nearly a page: top 21
    // with 20 rows gives 2.
    if (s.list_mode == kFlat) d->new_top = s.top - s.rows + 1;
    else ZEN_PAGE_CNT(&d->new_top);
    // The outer max comes last so that an empty list gives 1 and not 0.
    d->new_top = std::max(1, std::min(d->new_top, SDB_DSPMAX()));
    s.top = d->new_top;
  }
  SDB_LIST();
  d->changed = true;
  d->field = kField1;
  std::memset(d->instrument, 0, 41);
  std::memset(d->backsight, 0, 41);
  d->instrument_id = d->backsight_id = 0;
  d->first = d->last = 0;
  DSP_ENM(&s.ccb, INPUT_ROW(0), 5, d->instrument);
  DSP_ENM(&s.ccb, INPUT_ROW(0), 27, d->backsight);
  put(INPUT_ROW(0), 49, "     ");
  put(INPUT_ROW(0), 60, "     ");
}

// Only answer 5 deletes; any other leaves the fields as they were. A last number of 0 means just
// the first one, and a reversed range is turned round: 130 to 120 deletes 120 to 130.
void delete_numbers(Delete* d, const char* question, int32_t first, int32_t last) {
  int32_t answer = 0;
  DSP_MSG(question, &answer);
  if (answer != 5) return;
  if (last == 0) last = first;
  if (first > last) std::swap(first, last);
  // Taken before the loop, as after_delete empties both names.
  const int32_t b = number_of(d->backsight), i = number_of(d->instrument);
  SDB_DEL_START();
  for (int32_t t = first; t <= last; ++t) {
    int32_t st = 0;
    // Numbers without a record are passed over. SDB_RDEL takes no argument and works on the record
    // this seek has found, so nothing may move the position between the two calls.
    SSRDB_SEK(b, i, t, &st);
    if (st == 0) SDB_RDEL();
  }
  SDB_DEL_END();
  after_delete(d);
}

void AREA_DELETE(Delete* d) {
  delete_numbers(d, "指示したデータを削除します", d->first, d->last);
}

void KIKAI_KOUSI_ALL_DEL(Delete* d) {
  // The range covers every number of up to five digits, so all targets of the pair are tried.
  delete_numbers(d, "指示した器械・後視のデータを全て削除", 0, 99999);
}

void initialise(Delete* d) {
  if (!KAKUNIN_WIN("初期化してもよろしいですか｡")) return;
  CCB w{};
  DOING_MSG_OPEN(&w, "野帳初期化中です！");
  INIT_YACYOU_SYORI();
  DOING_MSG_CLOSE(&w);
  // INIT_YACYOU_SYORI replaces the tables but leaves the counters alone. The list count and the
  // line count are cleared by separate calls, and both must be 0 before the list is shown.
  SDB_CLEAR();
  SDB_D_COUNT_CLEA();
  SHEET().top = d->new_top = 1;
  SDB_LIST();
  d->changed = true;
}

}  // namespace

void INIT_YACYOU_SYORI() {
  // The record service is ended before its files are deleted and started again afterwards, so it
  // doesn't hold them open or go on with old contents.
  SSRDB_END();
  uint8_t folder[81] = {};
  FLSVCSTT();
  ZGETSDIR(folder);
  FLSVCEND();
  // Tables and indexes go together, since an index left behind would point at records that are
  // gone.
  for (const char* name : {kAngleTableName, kAngleIndexName, kDistanceTableName,
                           kDistanceIndexName}) {
    const std::string full = std::string(qor::pstr_view(folder)) + name;
    // A length-prefixed string holds at most 255 bytes, so the path is cut to that.
    const qor::PStr p(full.substr(0, qor::safe_cut(full, 255)));
    FILEDEL(p.raw());
  }
  SSRDB_STT();
}

bool SDB_DELETE(int32_t* key) {
  SheetState& s = SHEET();
  Delete d;
  d.new_top = s.top;
  DEL_GAMEN_ON();
  const int32_t r0 = INPUT_ROW(0);
  for (;;) {
    int32_t k = 0;
    // The menu item for initialising is offered only in the first field, and it is taken away
    // again right after the input.
    if (d.field == kField1) {
      const qor::PStr item("野帳ＤＢの初期化");
      SET_POPUP_MENU(&s.ccb, item.raw(), kInitialise);
    }
    switch (d.field) {
      case kField1: GET_ENM_SP(&s.ccb, r0, 5, &d.instrument_id, d.instrument, &k); break;
      case kField2: GET_ENM_SP(&s.ccb, r0, 27, &d.backsight_id, d.backsight, &k); break;
      case kField3: GET_NNN_SP(&s.ccb, r0, 49, &d.first, &k); break;
      default: GET_NNN_SP(&s.ccb, r0, 60, &d.last, &k); break;
    }
    if (d.field == kField1) CLR_POPUP_MENU(&s.ccb);
    bool end = false;
    // Nothing more to do here: list_key has already set new_top, and the end of the loop clamps
    // it.
    if (list_key(k, &d.new_top)) {
    } else if (k == 0) {
      // Key 0 steps on through the pair to the first number. There it deletes that single number,
      // and in the last field it deletes the whole range.
      if (d.field == kField1) d.field = kField2;
      else if (d.field == kField2) d.field = kField3;
      else if (d.field == kField3) {
        d.last = d.first;
        AREA_DELETE(&d);
      } else {
        AREA_DELETE(&d);
      }
    } else if (k == 5) {
      // Key 5 also steps through the pair, but on the first number it deletes all records of the
      // pair, and in the last field only the first number.
      if (d.field == kField1) d.field = kField2;
      else if (d.field == kField2) d.field = kField3;
      else if (d.field == kField3) KIKAI_KOUSI_ALL_DEL(&d);
      else {
        d.last = d.first;
        AREA_DELETE(&d);
      }
    } else if (k == 2) {
      // Goes back one field and stays put in the first.
      if (d.field < kField1) ++d.field;
    } else if (k == 18) {
      if (d.field == kField3) d.field = kField4;
    } else if (k == 7 || k == 8 || k == 81 || k == 83 || k == 85 || k == 86) {
      *key = k;
      end = true;
    } else if (k == kInitialise) {
      // The command ends with key 0 here, whether the question was answered yes or no.
      initialise(&d);
      *key = 0;
      end = true;
    } else if (k <= kModeSame && k >= kModeFromData) {
      s.input_mode = k;
    } else if (k <= -1 && k >= -99) {
      // Codes -1 to -99 are picks from the list; -k is the line handed to SHEET_PICK.
      YACYOU_REC rec{};
      if (!SHEET_PICK(-k, &rec)) {
        int32_t answer = 0;
        DSP_MSG("指示したデータは、見つかりません", &answer);
      } else if (d.field == kField4) {
        // In the last field a pick supplies only the target. After a first pick with target 120,
        // picking a line with target 125 deletes 120 to 125 of the first line's pair.
        d.last = rec.target;
        AREA_DELETE(&d);
      } else {
        // In any other field a pick fills in the pair and the first number, then waits in the last
        // field for the end of the range.
        name_of_number(rec.instrument, d.instrument);
        name_of_number(rec.backsight, d.backsight);
        d.instrument_id = FIND_ENM_EID(d.instrument);
        d.backsight_id = FIND_ENM_EID(d.backsight);
        d.first = rec.target;
        DSP_ENM(&s.ccb, r0, 5, d.instrument);
        DSP_ENM(&s.ccb, r0, 27, d.backsight);
        DSP_INT_SP(&s.ccb, r0, 49, 5, d.first);
        d.field = kField4;
      }
    } else if (k == kField1 || k == kField2 || k == kField3) {
      d.field = k;
    }
    if (end) break;
    SHEET_CLAMP(&d.new_top);
  }
  DSP_INPLIN();
  return d.changed;
}

// ---------------------------------------------------------------- rename

bool SDB_NAMCHG(int32_t* key) {
  // Two fields take turns: the point to change, then its new name. After each stored name the
  // command starts over until a leaving key comes.
  SheetState& s = SHEET();
  rows_on("", "変更点[     :          ]  新名称[                ]",
          "55555555555555555555555555555555555555555555555555555555555555555555555555",
          "11111113333313333333333111111111133333333333333331111111111111111111111111",
          {{kField1, 1, 7, 16}, {kField2, 1, 33, 16}});
  uint8_t point[41] = {}, renamed[41] = {};
  int32_t id = 0, field = kField1, new_top = s.top;
  bool changed = false;
  const int32_t r1 = INPUT_ROW(1);
  for (;;) {
    int32_t k = 0;
    if (field == kField1) {
      GET_ENM_SP(&s.ccb, r1, 7, &id, point, &k);
      // The new name starts as a copy of the old one, so that it can be edited. This runs after
      // each input in the first field, which is why renamed needs no clearing after a store.
      std::memcpy(renamed, point, 41);
    } else {
      GET_NAM_SP(&s.ccb, r1, 33, &id, renamed, &k);
    }
    if (list_key(k, &new_top)) {
    } else if (k == 0 && field == kField1) {
      field = kField2;
    } else if (k == 0) {
      // The entity is found by its id, not by its old name, and the list is built again so that it
      // shows the new name.
      SDB_NAM_PUT(id, renamed);
      SDB_LIST();
      std::memset(point, 0, 41);
      id = 0;
      DSP_ENM(&s.ccb, r1, 7, point);
      put(r1, 33, std::string(16, ' '));
      changed = true;
      field = kField1;
    } else if (k == 2 && field == kField2) {
      field = kField1;
    } else if (k == 5 || k == 7 || k == 8 || (k >= 81 && k <= 86 && k != 84)) {
      *key = k;
      break;
    } else if (k <= kModeSame && k >= kModeFromData) {
      s.input_mode = k;
    } else if (k <= -1 && k >= -99) {
      YACYOU_REC rec{};
      if (SHEET_PICK(-k, &rec)) {
        uint8_t name[41] = {};
        EDB_SRCN_NUM(EDB, 1, rec.target, name);
        // A point whose number has no name, or whose name has no entity, can't be renamed; such a
        // pick changes nothing.
        const int32_t found = name[0] != 0 ? FIND_ENM_EID(name) : 0;
        if (found > 0) {
          std::memcpy(point, name, 41);
          std::memcpy(renamed, name, 41);
          id = found;
          DSP_ENM(&s.ccb, r1, 7, point);
          field = kField2;
        }
      }
    } else if (k == kField1 || k == kField2) {
      field = k;
    }
    SHEET_CLAMP(&new_top);
  }
  DSP_INPLIN();
  return changed;
}

// -------------------------------------------------------------- renumber

namespace {

// The same index is used in names and ids, so ids[2] belongs to names[2]. The number new_first is
// tried for first, and later ones count up from it.
struct Renumber {
  uint8_t names[4][41] = {};  // old instrument, old backsight, new instrument, new backsight
  int32_t ids[4] = {};
  int32_t first = 0, last = 0, new_first = 0;
};

void CHG_GAMEN_ON() {
  // The lead takes six columns, so the fields stand at 11, 33, 55 and 66 where the delete command
  // has 5, 27, 49 and 60.
  const std::string lead_old = std::string("旧 ") + kGlyph + " ";
  const std::string lead_new = std::string("新 ") + kGlyph + " ";
  rows_on(lead_old + kStation + kRange, lead_new + kStation + "視準[     ]",
          "1114411111133333133333333331111113333313333333333111111333331111113333311111",
          "1114411111133333133333333331111113333313333333333111111333331333333333311111",
          {{kField1, 0, 11, 16}, {kField2, 0, 33, 16}, {kField3, 0, 55, 5}, {kField4, 0, 66, 5},
           {kField5, 1, 11, 16}, {kField6, 1, 33, 16}, {kField7, 1, 55, 5}});
}

// Point number `n` gets an entity named as the old target with `n` in
// place of its number; the name is noted and the entity made on apply.
std::string new_point_name(int32_t old_target, int32_t n) {
  // The first six characters of a name hold the number. What follows is kept, so "#A" stays "#A";
  // a name with nothing after them gets a bare "#".
  uint8_t name[41] = {};
  EDB_SRCN_NUM_SUB(EDB, 1, old_target, name);
  std::string s(qor::pstr_view(name));
  return int_text(n, 6) + (s.size() > 6 ? s.substr(6) : std::string("#"));
}

// Returns 0 when the number has no name or the name has no entity. The buffer is cleared first so
// that an empty name shows a failed search.
int32_t ENUM_ENMEID(int32_t number, uint8_t* name41) {
  std::memset(name41, 0, 41);
  EDB_SRCN_NUM(EDB, 1, number, name41);
  if (name41[0] == 0) return 0;
  EDB_NSEEK(EDB, 1, name41);
  int32_t id = 0;
  return EDB_RTN(EDB, &id) == 0 ? id : 0;
}

constexpr const char* kMemoFull = "変更件数が上限（2048件）に達したため、以降の変更は行いません。";

// Old numbers without a record still use up a new number, which keeps the gaps. With 10 to 13
// going to 50 and 12 missing, 10 becomes 50, 11 becomes 51 and 13 becomes 53. Numbers equal to the
// new instrument or backsight are left out.
void run_renumber(Renumber* r) {
  const int32_t ob = number_of(r->names[1]), oi = number_of(r->names[0]);
  const int32_t nb = number_of(r->names[3]), ni = number_of(r->names[2]);
  CHG_INIT();
  std::vector<std::string> new_points;
  bool stop = false, interrupted = false;
  int32_t n = r->new_first;
  for (int32_t t = r->first; t <= r->last && !stop; ++t) {
    while (n == nb || n == ni) ++n;
    // Numbers have at most five digits, so the run ends here. Changes noted so far are still
    // carried out.
    if (n > 99999) break;
    int32_t st = 0;
    SSRDB_SEK(ob, oi, t, &st);
    if (st != 0) {
      ++n;
      continue;
    }
    for (;;) {
      // Looks for a free place. If the new key exists, the user decides: 0 keeps this number all
      // the same, 2 breaks off the whole run, and anything else tries the next number.
      SSRDB_SEK(nb, ni, n, &st);
      if (st != 0) break;
      int32_t choice = 0;
      CHG_ERR_DSP(EDB, ob, oi, t, nb, ni, n, &choice);
      if (choice == 0) break;
      if (choice == 2) {
        stop = interrupted = true;
        break;
      }
      ++n;
      while (n == nb || n == ni) ++n;
      if (n > 99999) {
        // Only stop is set, not interrupted: running out of numbers ends the loop but keeps the
        // changes noted before.
        stop = true;
        break;
      }
    }
    if (stop) break;
    if (!CHG_MEMO(ob, oi, t, nb, ni, n)) {
      const qor::PStr m(kMemoFull);
      DSP_WARNING(m.raw());
      break;
    }
    uint8_t name[41] = {};
    // Only a new number that has no entity yet needs one. The names are collected here so that a
    // run broken off by the user creates none.
    if (ENUM_ENMEID(n, name) == 0) new_points.push_back(new_point_name(t, n));
    ++n;
  }
  if (!interrupted) {
    for (const std::string& p : new_points) {
      const qor::PStr name(p.substr(0, qor::safe_cut(p, 40)));
      GET_ENM_TO_EID(name.raw());
    }
  }
  // The argument is false after a break-off by the user. A full memo or the end of the numbers
  // still passes true.
  CHG_FINI(!interrupted);
  SDB_REFRESH();
  SDB_LIST();
}

}  // namespace

void SDB_TENCHG(int32_t* key) {
  SheetState& s = SHEET();
  *key = 0;
  // With an empty list the command returns with key 0 before anything is drawn.
  if (SDB_DSPMAX() == 0) return;
  CHG_GAMEN_ON();
  Renumber r;
  int32_t field = kField1, new_top = s.top;
  const int32_t r0 = INPUT_ROW(0), r1 = INPUT_ROW(1);
  // Empties the entries and draws both rows again, so that no old text stays in the fields.
  auto clear = [&] {
    r = Renumber{};
    CHG_GAMEN_ON();
    field = kField1;
  };
  auto station_field = [&](int32_t f) { return f == kField1 || f == kField2 || f == kField5 || f == kField6; };
  for (;;) {
    int32_t k = 0;
    switch (field) {
      case kField1: GET_ENM_SP(&s.ccb, r0, 11, &r.ids[0], r.names[0], &k); break;
      case kField2: GET_ENM_SP(&s.ccb, r0, 33, &r.ids[1], r.names[1], &k); break;
      case kField3: GET_NNN_SP(&s.ccb, r0, 55, &r.first, &k); break;
      case kField4: GET_NNN_SP(&s.ccb, r0, 66, &r.last, &k); break;
      case kField5: GET_ENM_SP(&s.ccb, r1, 11, &r.ids[2], r.names[2], &k); break;
      case kField6: GET_ENM_SP(&s.ccb, r1, 33, &r.ids[3], r.names[3], &k); break;
      default: GET_NNN_SP(&s.ccb, r1, 55, &r.new_first, &k); break;
    }
    // Equal instrument and backsight of a row are refused with the buzzer.
    const bool equal_pair =
        (field == kField2 && name_text(r.names[0]) == name_text(r.names[1])) ||
        (field == kField6 && name_text(r.names[2]) == name_text(r.names[3]));
    if (list_key(k, &new_top)) {
    } else if (k == 0) {
      // In the last field key 0 starts the renumbering and then empties the fields; elsewhere it
      // moves on, unless the pair just completed is equal.
      if (field == kField7) {
        run_renumber(&r);
        clear();
      } else if ((field == kField2 || field == kField6) && equal_pair) {
        BUZZER(&s.ccb);
      } else {
        --field;
      }
    } else if (k == 1) {
      // From the lower row up to the same place in the upper one: the fifth field leads to the
      // first, the seventh to the third.
      if (field <= kField5) field += 4;
    } else if (k == 2) {
      // Goes back within a row only; the first field of either row stays.
      if (field != kField1 && field != kField5) ++field;
    } else if (k == 5) {
      if (station_field(field)) {
        --field;
      } else if (field == kField4) {
        // Key 5 in the fourth field means a single number, and goes straight to the new
        // instrument.
        r.last = r.first;
        field = kField5;
      } else {
        BUZZER(&s.ccb);
      }
    } else if (k == 18) {
      if (field == kField3) field = kField4;
    } else if (k == 7 || k == 8 || (k >= 81 && k <= 86 && k != 84)) {
      *key = k;
      break;
    } else if (k <= -1 && k >= -99) {
      YACYOU_REC rec{};
      // Picks count only in the upper row. In the fourth field just the target is taken, as the
      // end of the range.
      if (field <= kField1 && field >= kField4 && SHEET_PICK(-k, &rec)) {
        if (field == kField4) {
          r.last = rec.target;
          show_number(r0, 66, r.last);
          field = kField5;
        } else {
          name_of_number(rec.instrument, r.names[0]);
          name_of_number(rec.backsight, r.names[1]);
          r.ids[0] = FIND_ENM_EID(r.names[0]);
          r.ids[1] = FIND_ENM_EID(r.names[1]);
          r.first = rec.target;
          DSP_ENM(&s.ccb, r0, 11, r.names[0]);
          DSP_ENM(&s.ccb, r0, 33, r.names[1]);
          show_number(r0, 55, r.first);
          field = kField4;
        }
      }
    } else if (k <= kField1 && k >= kField7) {
      // The codes fall from field to field, so this lets a click go back to an earlier field but
      // not ahead past entries still to be made.
      if (k > field) field = k;
    }
    SHEET_CLAMP(&new_top);
  }
  DSP_INPLIN();
}

}  // namespace fbdbedit
