// The command's run: one pass over the field book's angle table grouped by
// set-up (instrument and backsight), one three-dimensional radial sheet per
// set-up (up to 999 targets each), its calculation and elements, one
// operation record per sheet, the list of failed set-ups, and the stop
// request polled per record.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "radtrv3d.h"
#include "survcalc/sttrvlib.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/mode_select.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/operations.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/sheet_names.h"
#include "y4conlib/y4conlib.h"
#include "y4fdbman/y4fdbman.h"

using namespace rad3;

namespace {

// Reads the angle table in its stored order and gathers accepted targets for as long as instrument
// and backsight stay the same. TOOL_AP owns the Run and shares it with the helpers through g_run;
// it calls HOUSYA_WRITE when the set-up changes, when a sheet is full and once after the last
// record. HOUSYA_WRITE stores the names, calls CAL_AP and, on result 0, WRITE_ENTITY; otherwise
// the instrument goes to the failed list, which is shown after the loop.
constexpr int kTargets = 1000;
constexpr int kFailed = 500;

using Name = std::array<uint8_t, 41>;

struct Run {
  Conditions cond{};
  CCB first{}, progress{};
  std::vector<Name> targets;  // [1] the set-up row, targets from [2]
  // Index of the last row in use, so 1 means a set-up without targets and 1000 means 999 targets.
  int count = 1;
  std::vector<Name> failed;   // at most 500
  Name inst{}, back{};
};
// Points at the local Run of TOOL_AP and is null outside its run; the helpers use it without
// testing it.
Run* g_run = nullptr;

void show_text(CCB* ccb, int32_t kind, int32_t line, int32_t column, std::string_view text) {
  uint8_t t[81] = {};
  qor::pstr_set(t, text, 80);
  FLASH_ST_DSP(ccb, kind, line, column, t);
}

// A name of a point number: the registered entity name and its figure
// pointer, else a name made from the number with figure pointer 0.
void name_of(int32_t number, Name* name, int32_t* fip) {
  // Starts as 1 so that only a lookup that sets 0 counts as a registered name.
  int32_t rc = 1;
  name->fill(0);
  *fip = 0;
  GET_ENM_FM_NO(EDB, 1, number, name->data(), &rc);
  if (rc == 0 && name->at(0) != 0) {
    int32_t jid = 0, fk = 0;
    RD_INF_FM_ENM(EDB, 101, name->data(), &jid, &fk, fip);
  } else {
    const qor::PStr none;
    DEF_ENM_FM_NUMNAM(number, none.raw(), name->data());
  }
}

// Works on a copy, so an empty result leaves the caller's name as it was.
void CHANGE_ENTITY_NAME2(int32_t mode, uint8_t* name) {
  uint8_t changed[41];
  std::memcpy(changed, name, sizeof changed);
  CHANGE_ENTITY_NAME(mode, changed);
  if (changed[0] != 0) std::memcpy(name, changed, sizeof changed);
}

void TO_NAKANO_BUFF(const Name& inst) {
  // Instruments after the 500th are left out. Names are not compared, so an instrument that fails
  // with two backsights is listed twice.
  if (int(g_run->failed.size()) >= kFailed) return;
  Name n = inst;
  CHANGE_ENTITY_NAME2(1, n.data());
  g_run->failed.push_back(n);
}

// The border lines of the list window in the console's frame characters:
// a rule with the arrow in its middle and the scroll mark at the end.
std::string border(bool top) {
  constexpr const char* kRule = "\xF0\xD7";
  std::string half;
  for (int i = 0; i < 6; ++i) half += kRule;
  return half + (top ? "▲" : "▼") + half + (top ? "\xF0\x40" : "\xF0\x41");
}

// Lines 3 to 17: the entries from `top` as " (" + characters 2 to 17 of the
// name + ") " with the 8th character of the line (the "#") shown as ":".
void NAIYOU_DISP(CCB* ccb, int top) {
  const auto& list = g_run->failed;
  for (int i = 0; i < 15; ++i) {
    std::string text = " (                      ) ";
    if (top + i <= int(list.size())) {
      std::string name(qor::pstr_view(list[size_t(top + i - 1)].data()));
      // Padding lets substr take 16 characters from a short name too. Its start at 1 drops the
      // leading character, so name[6] lands on text[7], the place that becomes the colon.
      name.resize(40, ' ');
      text.replace(2, 16, name.substr(1, 16));
    }
    text[7] = ':';
    CON_LOCATE(ccb, 3 + i - 1, 0);
    DSP_STRING(ccb, int32_t(text.size()), text.data());
  }
}

void NAKANO_BUFF_DISP() {
  const int count = int(g_run->failed.size());
  // Without failures no window opens and the run ends without a further key.
  if (count == 0) return;
  CCB ccb{};
  OPN_WND2(&ccb, 19, 28, qor::PStr("器械点リスト").raw(), 2, 2);
  int16_t id = 0;
  CON_GET_HITBOX_ID(&ccb, &id);
  const ConHitEntry boxes[4] = {{id, 1, 0, 1, 25, 1}, {id, 1, 26, 1, 27, 10},
                                {id, 17, 0, 17, 25, 3}, {id, 17, 26, 17, 27, 11}};
  CON_SET_HITLIST_ARRAY(&ccb, 4, boxes);
  STT_HIT(&ccb, id);
  auto colour = [&](int line, const char* digits) {
    CON_LOCATE(&ccb, line - 1, 0);
    SET_CON_COLOR(&ccb, 28, digits);
  };
  colour(1, "4444444444444444444444444444");
  colour(2, "4444444444444444444444444444");
  for (int l = 3; l <= 17; ++l) colour(l, "4133333133333333333333331444");
  colour(18, "4444444444444444444444444444");
  colour(19, "1111111111111111111111111111");
  auto line = [&](int l, const std::string& text) {
    CON_LOCATE(&ccb, l - 1, 0);
    DSP_STRING(&ccb, int32_t(text.size()), text.data());
  };
  line(1, std::string(28, ' '));
  line(2, border(true));
  line(18, border(false));
  std::string prompt = "確認:";
  prompt.resize(28, ' ');
  line(19, prompt);
  int top = 1;
  NAIYOU_DISP(&ccb, top);
  for (;;) {
    // The codes are those of the hit boxes above as well as of keys: 1 and 3 move by one entry, 10
    // and 11 by 14. As 15 lines are shown, a full page step keeps one line in view. With 20
    // entries and top at 10, code 11 gives min(20, 24) = 20, which leaves the last entry alone on
    // the first line.
    const int16_t code = UIF_FUNC(&ccb, 18, 6);
    const int before = top;
    if (code == 1 && top > 1) --top;
    else if (code == 3 && top < count) ++top;
    else if (code == 10) top = std::max(1, top - 14);
    else if (code == 11 && top != count) top = std::min(count, top + 14);
    else if (code == 0 || code == 5 || code == 7 || code == 8) break;
    // Redraws only after a real move, so a key pressed at either end changes nothing.
    if (top != before) NAIYOU_DISP(&ccb, top);
  }
  CLS_WND(&ccb);
}

bool KYORI_ZERO(const uint8_t* inst, const uint8_t* back, const uint8_t* target) {
  double h = 0, v = 0, ih = 0, th = 0, slope = 0, sph = 0, hd = 0, sf = 0;
  // Starts as 9, so the target counts as having no distance unless the call reports 0.
  int32_t st = 9;
  // The distance comes from both tables for this instrument, backsight and target; a target for
  // which this method returns true never reaches a sheet.
  REP_YCHO_DATA(&g_dist, &g_angle, inst, back, target, &h, &v, &ih, &th, &slope, &sph, &hd,
                g_run->cond.i3[2], &sf, &st);
  return st != 0 || hd <= 1e-5;
}

bool IS_SETDT_TRVNET(int32_t set) {
  int32_t jid = 0, oprc = 0;
  uint8_t enm[41] = {};
  RDA_INF_FM_FIP(EDB, 41, set, 105, &jid, enm, &oprc);
  // The id stays 0 when no element of type 105 refers to the set.
  return jid != 0;
}

// A set of a net or route that holds `member` under the member code.
bool in_net(int32_t code, int32_t member) {
  // Each search goes on after the set found last. Getting 0 or the same set again ends the walk,
  // which keeps it from running for ever.
  int32_t after = 0;
  for (;;) {
    int32_t set = 0;
    FDB_SRCSET_PRM(EDB + 512, after, code, member, &set);
    if (set == 0 || set == after) return false;
    if (IS_SETDT_TRVNET(set)) return true;
    after = set;
  }
}

std::vector<int32_t> lines_at(int32_t fip) {
  std::vector<int32_t> lines;
  SRCS_LIP_FM_1P(EDB, fip, 0, 0);
  for (int32_t l = 0;;) {
    SRCE_LIP_FM_1P(EDB, &l);
    if (l == 0) break;
    // Line ids can come back negative; the sign is dropped because the callers use them as plain
    // figure pointers.
    lines.push_back(l < 0 ? -l : l);
  }
  return lines;
}

// Tells whether a point already belongs to a net or route, through the parts of its lines (member
// code 10) or the lines themselves (member code 5). WRITE_ENTITY files its sight lines under code
// 5 in a route's group, so a target drawn by an earlier sheet is recognised here and not taken
// again.
bool SRC_DLN(int32_t fip) {
  // A name made only from its number has figure pointer 0 and so cannot have lines yet.
  if (fip <= 0) return false;
  const std::vector<int32_t> lines = lines_at(fip);
  for (int32_t l : lines) {
    std::vector<int32_t> parts;
    SRCS_DIP_FM_1L(EDB, l);
    for (int32_t d = 0;;) {
      SRCE_DIP_FM_1L(EDB, &d);
      if (d == 0) break;
      parts.push_back(d < 0 ? -d : d);
    }
    for (int32_t d : parts)
      if (in_net(10, d)) return true;
  }
  for (int32_t l : lines)
    if (in_net(5, l)) return true;
  return false;
}

// The display text of an entity name: the seventh character becomes ":",
// the first goes, 16 characters.
void SHT_DISP3(const uint8_t* name, uint8_t* text16) {
  std::string t(qor::pstr_view(name));
  if (t.empty()) {
    qor::pstr_set(text16, {}, 16);
    return;
  }
  // The colon is set before the first character goes, so index 6 still counts it: " 12345#A"
  // becomes "12345:A" and is then padded to 16.
  if (t.size() >= 7) t[6] = ':';
  t.erase(0, 1);
  t.resize(16, ' ');
  qor::pstr_set(text16, t, 16);
}

void NBX_ESNM(const uint8_t* route, int32_t* element_id) {
  *element_id = 0;
  // Registers the route with figure pointer 0 to obtain its id for the operation record;
  // WRITE_ENTITY later finds the element by name and gives it the group figure.
  WT_INF_EDB(EDB, element_id, 105, route, 41, 0);
}

void show_setup(const uint8_t* route, const uint8_t* inst, const uint8_t* back) {
  const uint8_t* names[3] = {route, inst, back};
  for (int i = 0; i < 3; ++i) {
    uint8_t t[17] = {};
    SHT_DISP3(names[i], t);
    show_text(&g_run->progress, 5, i + 1, 8, qor::pstr_view(t));
  }
}

// The header and the rows of the sheet: names and conditions.
void write_records(const SHEET_REC& sheet, const uint8_t* route) {
  const Conditions& c = g_run->cond;
  uint8_t hh[6] = {}, rh[6] = {};
  int32_t rc = 0, spare = 0;
  CSD_DBH_GET(&sheet, kHeadLabel, hh, &rc);
  CSD_DBH_GET(&sheet, kRowLabel, rh, &rc);
  RAD3_SHEET_HEAD head{};
  CSD_INIT_RECORD(hh, head.bytes, sizeof head.bytes, &rc);
  put_text(head.bytes, head::kRoute, route, 40);
  put_text(head.bytes, head::kInst, g_run->inst.data(), 40);
  put_text(head.bytes, head::kBack, g_run->back.data(), 40);
  // In direction mode 1, set below, the calculation takes the base direction from the backsight;
  // this 0 remains only when the backsight has no point.
  put_real(head.bytes, head::kBaseDir, 0.0);
  head.bytes[head::kItem8b2] = c.i8[1];
  head.bytes[head::kItem9b2] = c.i9[1];
  // These 22 bytes fill offsets 555 to 576 and end just before kDirMode at 577, so the order and
  // number of values are part of the sheet layout.
  const uint8_t conditions[22] = {c.i1[0], c.i1[1], c.i1[2], c.i2[0], c.i2[1], c.i4[0],
                                  c.i4[1], c.i7[0], c.i7[1], c.i7[2], c.i3[2], c.i8[0],
                                  c.i8[1], c.i8[2], c.i9[0], c.i9[1], c.i9[2], c.i9[3],
                                  c.i9[4], c.i9[5], c.i10[0], c.i10[1]};
  std::memcpy(head.bytes + head::kConditions, conditions, sizeof conditions);
  head.bytes[head::kDirMode] = 1;
  CSD_WRITE_RECORD(hh, 1, head.bytes, sizeof head.bytes, &spare, &rc);

  // One record buffer serves all rows. The instrument name put in for row 1 is not cleared, so
  // every later row carries it too.
  RAD3_SHEET_ROW row{};
  CSD_INIT_RECORD(rh, row.bytes, sizeof row.bytes, &rc);
  for (int k = 1; k <= g_run->count; ++k) {
    if (k == 1) {
      put_text(row.bytes, row::kInst, g_run->inst.data(), 40);
      put_text(row.bytes, row::kSight, g_run->back.data(), 40);
      put_text(row.bytes, row::kSurvey, g_run->inst.data(), 40);
    } else {
      put_text(row.bytes, row::kSight, g_run->targets[size_t(k)].data(), 40);
      put_text(row.bytes, row::kSurvey, g_run->targets[size_t(k)].data(), 40);
    }
    CSD_WRITE_RECORD(rh, k, row.bytes, sizeof row.bytes, &spare, &rc);
  }
}

void HOUSYA_WRITE() {
  // Copies of both table blocks are put back after the sheet work, so the loop in TOOL_AP goes on
  // from the angle block it had before.
  const RDB_TABLE_BLOCK dist = g_dist, angle = g_angle;
  const qor::PStr form(kForm);
  SHEET_REC sheet{};
  int32_t rc = 0;
  READ_SHEET(form.raw(), -1, &sheet, &rc);
  // The number of the new sheet is kept because the sheet is read again by it and the operation
  // record stores it.
  const int32_t number = sheet.sheet;

  uint8_t job[41] = {}, route[41] = {};
  GET_NEW_JOBNM(105, 41, job);
  int32_t route_no = 0, inst_no = 0;
  GET_NO_FM_ENAME(job, &route_no);
  GET_NO_FM_ENAME(g_run->inst.data(), &inst_no);
  std::string display = "三放-" + std::to_string(inst_no);
  display.resize(qor::safe_cut(display, 16));
  display.resize(16, ' ');
  DEF_ENM_FM_NUMNAM(route_no, qor::PStr(display).raw(), route);
  int32_t route_id = 0;
  NBX_ESNM(route, &route_id);
  show_setup(route, g_run->inst.data(), g_run->back.data());

  write_records(sheet, route);
  WRITE_SHEET(&sheet, &rc);

  g_dist = dist;
  g_angle = angle;
  READ_SHEET(form.raw(), number, &sheet, &rc);
  show_setup(route, g_run->inst.data(), g_run->back.data());

  // With this button on, the sheet is stored without calculation or elements, and flag byte 20 of
  // the operation record says so.
  const bool off = BUTTON_ON(3);
  if (!off) {
    // CAL_AP_LOAD and WT_ENTITY_LOAD: each with a copy of the record.
    SHEET_REC copy = sheet;
    int32_t result = 0;
    CAL_AP(reinterpret_cast<const uint8_t*>(&copy), &result);
    if (result == 0) {
      copy = sheet;
      WRITE_ENTITY(reinterpret_cast<const uint8_t*>(&copy), &result);
    } else {
      // A nonzero result means that no elements are written; the sheet and its operation record
      // are stored all the same.
      TO_NAKANO_BUFF(g_run->inst);
    }
  }
  write_records(sheet, route);
  WRITE_SHEET(&sheet, &rc);

  uint8_t rec[42] = {};
  qor::st_i16(rec + 1, int16_t(kProgram));
  qor::st_i32(rec + 3, route_id);
  qor::st_i32(rec + 7, number);
  // The text takes bytes 11 to 19 with its length byte, so the flag follows directly at 20.
  qor::pstr_set(rec + 11, kForm, 8);
  rec[20] = off ? 1 : 0;
  WRITE_OPEREC(-1, rec, &rc);
  g_dist = dist;
  g_angle = angle;
}

// A message window of one line until a function key.
void message(std::string_view text, int32_t width) {
  CCB ccb{};
  OPN_WND(&ccb, -1, width, 4);
  show_text(&ccb, 7, 0, 0, text);
  int32_t oprc = 0, code = 0;
  KEY_FUNC(&ccb, 0, width - 2, &oprc, &code);
  CLS_WND(&ccb);
}

}  // namespace

// Runs the whole command from the start window to the closing of the tables. The Run lives on this
// stack frame, so both ways out reset g_run.
extern "C" void TOOL_AP(int32_t) {
  Run run;
  g_run = &run;
  run.cond = read_conditions();
  OPN_WND2(&run.first, 1, 22, qor::PStr("三次元放射自動作成").raw(), 2, 2);
  show_text(&run.first, 3, 0, 0, "確認:");
  int32_t oprc = 0, code = 0;
  do {
    KEY_FUNC(&run.first, 0, 6, &oprc, &code);
  } while (code != 5 && code != 7 && code != 8);
  // Code 7 leaves before any table or net list is opened, so only the first window has to be
  // closed.
  if (code == 7) {
    CLS_WND(&run.first);
    g_run = nullptr;
    return;
  }

  // One extra place, because count is used directly as an index and reaches 1000.
  run.targets.assign(kTargets + 1, Name{});
  run.failed.reserve(kFailed);
  RDB_HORI_KYORI_OPEN(&g_dist, &g_angle);
  int32_t st = 0;
  RDB_TOP(&g_angle, &st);
  STOP_INIT();

  OPN_WND(&run.progress, 4, 32, 4);
  show_text(&run.progress, 7, 0, 0, "三次元放射トラバース作成中");
  show_text(&run.progress, 7, 1, 0, "路  線  ");
  show_text(&run.progress, 7, 2, 0, "器械点  ");
  show_text(&run.progress, 7, 3, 0, "後視点  ");
  NET_SRV_STT();
  // The run goes on after the message. NET_SRV_SEK does not find the numbers that were left out,
  // so those points can still become targets.
  if (NET_SRV_FULL()) message("既設点が8000点を超えました", 28);
  int32_t cur_inst = 0, cur_back = 0;
  bool written = false, stopped = false;
  while (st == 0 && !stopped) {
    // STOP_END clears the request as it reports it, so after the answer to continue the loop runs
    // on until a new request.
    if (STOP_END()) {
      stopped = EXE_GAMEN_STOP();
      if (stopped) break;
    }
    uint8_t rec[kRdbRecordBytes];
    RDB_GET(&g_angle, rec, &st);
    if (st != 0) break;
    int32_t i = 0, b = 0, t = 0, fs = 0;
    RDB_FIELD_GET(&g_angle, rec, 1, &i, &fs);
    RDB_FIELD_GET(&g_angle, rec, 2, &b, &fs);
    RDB_FIELD_GET(&g_angle, rec, 3, &t, &fs);
    // Records with a zero instrument or backsight number and targets on the net list are passed
    // over before the set-up is compared, so they cannot start a new sheet.
    if (i != 0 && b != 0 && !NET_SRV_SEK(t)) {
      if (i != cur_inst || b != cur_back) {
        // The names in the Run still belong to the previous set-up here, so its sheet must be
        // written before they are replaced. A set-up that gathered no targets leaves no sheet.
        if (run.count > 1) {
          HOUSYA_WRITE();
          written = true;
        }
        run.count = 1;
        cur_inst = i;
        cur_back = b;
        int32_t fip = 0;
        name_of(i, &run.inst, &fip);
        name_of(b, &run.back, &fip);
      }
      Name target{};
      int32_t tfip = 0;
      name_of(t, &target, &tfip);
      if (!KYORI_ZERO(run.inst.data(), run.back.data(), target.data()) && !SRC_DLN(tfip)) {
        // A full sheet is written and the same set-up goes on in a new one: 1500 accepted targets
        // give sheets of 999 and 501.
        if (run.count == kTargets) {
          HOUSYA_WRITE();
          written = true;
          run.count = 1;
        }
        // Raised before the store, so the first target takes index 2 and index 1 stays with the
        // set-up.
        ++run.count;
        run.targets[size_t(run.count)] = target;
      }
    }
    // Reached for passed-over records too; otherwise the same record would be read again without
    // end.
    RDB_SKP(&g_angle, &st);
  }
  NET_SRV_END();
  if (!stopped) {
    // The last set-up has no following record to trigger its sheet, so it is written here. After a
    // stop the targets gathered so far are dropped, while sheets already written remain.
    if (run.count > 1) {
      HOUSYA_WRITE();
    } else if (!written) {
      message("対象データがありません", 26);
    }
  }
  CLS_WND(&run.progress);
  NAKANO_BUFF_DISP();
  RDB_HORI_KYORI_CLOSE(&g_dist, &g_angle);
  CLS_WND(&run.first);
  g_run = nullptr;
}
