// New reference points of entity kind 111: a run of points by name, by
// number or by both, each taken as it is when it has coordinates, given a
// reserved figure point while on-screen button 3 is on, or else asked in
// the window "座標入力" (name, X, Y, Z, or a pick in the drawing).
#include <cstring>
#include <string>

#include "clients/appkit_clients.h"
#include "console/console_internal.h"
#include "points/kij_internal.h"
#include "point_service/point_run.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/drawcoord.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/entity_fields.h"
#include "y4appkit/figures.h"
#include "y4appkit/mode_select.h"
#include "y4appkit/sheet_input.h"

namespace {

constexpr int32_t kPointFigure = 1, kRefKind = 111;
constexpr int kPart = 16;  // characters of a name part

// Fields of the window.
enum Field { kName, kX, kY, kZ };

struct WindowState {
  bool not_open = true;
  int16_t fields = 0, name_box = 0;
  bool button = false;  // on-screen button 3 at the start of the run
};
WindowState g;

std::string part_of(const uint8_t* pstr) { return appkit::text_upto(pstr, kPart); }

// One run of ZHY_INPUT.
struct Run {
  void* edb;
  int32_t jk, mode;
  CCB w{};
  int32_t* fip1;
  int32_t* fip2;
  bool first = true, any = false;

  void registered(int32_t fip) {
    if (first) *fip1 = fip;
    *fip2 = fip;
    first = false;
    any = true;
  }

  void write(uint8_t* enm, int32_t jid, double x, double y, double z, int16_t flag) {
    COD_REC c{};
    c.x = x;
    c.y = y;
    c.height = z;
    c.flag = flag;
    int32_t fip = 0;
    WT_FDB_PNT(edb, &fip, &c);
    WT_INF_EDB(edb, &jid, jk, enm, kPointFigure, fip);
    registered(fip);
  }

  // The entity takes the name part `to` (when it exists and its part
  // differs); the name shown again.
  void rename(NMREC& rec, uint8_t* enm, int32_t jid, const std::string& to) {
    uint8_t part[17] = {};
    GET_NM_FM_ENAME(enm, part);
    int32_t number = 0;
    GET_NO_FM_ENAME(enm, &number);
    if (jid != 0 && part_of(part) != to) {
      uint8_t from[81] = {}, into[81] = {};
      qor::pstr_set(from, part_of(part), 80);
      qor::pstr_set(into, to, 80);
      RENAME_EDB(edb, jk, kPointFigure, number, from, into);
    }
    rec.number = number;
    qor::pstr_set(rec.name, to, 80);
    RCVR_ENM_FM_DAT(&rec, enm);
    UDSP_EDB_NAME(&w, 0, 3, enm);
  }

  // The coordinates of one point asked; false when it was left.
  bool ask(NMREC& rec, uint8_t* enm, int32_t jid, std::string& name) {
    ZHY_WND_OPEN_KIJUN(mode, &w);
    UDSP_EDB_NAME(&w, 0, 3, enm);
    uint8_t part[17] = {};
    GET_NM_FM_ENAME(enm, part);
    int field = mode == 2 && part[0] == 0 ? kName : kX;
    bool named = field == kX, x_given = false, y_given = false;
    // A point given by number alone keeps its name part.
    if (jid != 0 && mode != 1 && !name.empty() && part_of(part) != name)
      rename(rec, enm, jid, name);
    uint8_t typed[256] = {};
    double x = 0, y = 0, z = 0;
    for (;;) {
      int16_t key = 0;
      switch (field) {
        case kName:
          GET_NM_FM_ENAME(enm, part);
          qor::pstr_set(typed, part_of(part), 255);
          key = UIF_STR_LMT(&w, 0, 9, 10, kPart, typed);
          break;
        case kX: key = UIF_REAL(&w, 1, 3, 7, 3, &x); break;
        case kY: key = UIF_REAL(&w, 2, 3, 7, 3, &y); break;
        default: key = UIF_REAL(&w, 3, 3, 7, 3, &z); break;
      }
      switch (key) {
        case 6:
        case 951: {
          COD_REC at{}, e{};
          double radius = 0;
          GET_READ_ZHY(&w, &at, &radius);
          CHG_Z_ZTOE(&at, &e);
          UDSP_REAL(&w, 1, 3, 7, 3, e.x);
          UDSP_REAL(&w, 2, 3, 7, 3, e.y);
          write(enm, jid, e.x, e.y, e.height, e.flag);
          return true;
        }
        case 0:
          if (field == kName) {
            name = part_of(typed);
            rename(rec, enm, jid, name);
            named = true;
            field = kX;
          } else if (field == kX) {
            x_given = true;
            field = kY;
          } else if (field == kY) {
            y_given = true;
            field = kZ;
          } else {
            write(enm, jid, x, y, z, 1);
            return true;
          }
          break;
        case 5:
          if (mode == 2 && field == kName) {
            name = part_of(typed);
            rename(rec, enm, jid, name);
            named = true;
            field = kX;
          } else if (field == kZ) {
            write(enm, jid, x, y, 0, 0);
            return true;
          }
          break;
        case -5:
          if (mode == 2) field = kName;
          break;
        case -1:
          if (named) field = kX;
          break;
        case -2:
          if (named && x_given) field = kY;
          break;
        case -3:
          if (named && x_given && y_given) field = kZ;
          break;
        case 1:
        case 9:
          field = mode == 2 ? (field > kName ? field - 1 : kName) : kX;
          break;
        case -10001: {
          uint8_t chosen[41] = {};
          std::memcpy(chosen, enm, 41);
          MOT_RDB_JKN(edb, int16_t(jk), chosen);
          break;
        }
        case 7:
        case 8: return false;
        default: break;
      }
    }
  }
};

}  // namespace

extern "C" {

void ZHY_WND_INIT_KIJUN(void) { g.not_open = true; }

void ZHY_WND_OPEN_KIJUN(int32_t mode, CCB* ccb) {
  if (!g.not_open) return;
  g.not_open = false;
  const bool named = mode == 2;
  OPN_WND2(ccb, 4, 20, qor::PStr("座標入力").raw(), 2, 0);
  uint8_t text[256] = {}, colours[256] = {};
  int32_t tp = 1, cp = 1;
  auto line = [&](const char* t, const char* c) {
    SET_CON_ADDR(text, qor::PStr(t).raw(), &tp);
    SET_CON_ADDR(colours, qor::PStr(c).raw(), &cp);
  };
  line(named ? "点[     :          ]" : "点(     :          )",
       named ? "11133333122222222221" : "11133333133333333331");
  line("Ｘ[            ]    ", "11122222222222211111");
  line("Ｙ[            ]    ", "11122222222222211111");
  line("Ｚ[            ]    ", "11122222222222211111");
  DSP_CON_ADDR(ccb, 0, 0, tp - 3, colours, text);  // without the last CR LF
  const qor::PStr none;
  g.fields = GET_HIT_BID(ccb);
  for (int32_t l = 1; l <= 3; ++l) SET_HIT_AREA(ccb, g.fields, l, 3, l, 14, none.raw(), -l);
  STT_HIT(ccb, g.fields);
  if (named) {
    g.name_box = GET_HIT_BID(ccb);
    SET_HIT_AREA(ccb, g.name_box, 0, 3, 0, 18, none.raw(), -5);
    STT_HIT(ccb, g.name_box);
  }
}

void ZHY_WND_CLOSE_KIJUN(int32_t mode, CCB* ccb) {
  if (g.not_open) return;
  END_HIT(ccb, g.fields);
  if (mode == 2) END_HIT(ccb, g.name_box);
  CLS_WND(ccb);
}

void ZHY_INPUT(void* edb, int32_t jk, int32_t mode, int32_t first_no, int32_t last_no,
               const uint8_t* first_name, const uint8_t* last_name, int32_t* fip1,
               int32_t* fip2, uint8_t* done) {
  g.button = BUTTON_ON(3);
  const bool ascending = first_no < last_no;
  *done = 0;
  *fip1 = *fip2 = 0;
  int32_t kind_mode = 0, sense = 0;
  SET_NONM_JSENSE(jk, &kind_mode, &sense);
  ZHY_WND_INIT_KIJUN();
  Run run{edb, jk, mode, {}, fip1, fip2};
  std::string name = mode == 1 ? std::string() : part_of(first_name);
  const std::string last = part_of(last_name);
  int32_t number = first_no;
  for (;;) {
    NMREC rec = appkit::pointrun::step_record(kind_mode, jk, mode, number, name);
    uint8_t enm[41] = {};
    int32_t rc = 0;
    GET_ENM_FM_NMREC(edb, 0, &rec, enm, &rc);
    if (rc < 0 || enm[0] == 0) break;  // no name can be formed
    int32_t jid = 0, fip = 0, oprc = 0;
    REP_INF_FM_ENM(edb, jk, kPointFigure, enm, &jid, &fip, &oprc);
    COD_REC at{};
    if (fip != 0) RD_FDB_PNT(edb, &fip, &at);
    if (fip > 0) {
      uint8_t part[17] = {};
      GET_NM_FM_ENAME(enm, part);
      name = part_of(part);
      run.registered(fip);
    } else if (g.button) {
      int32_t reserved = 0;
      DM_FDB_PNT(edb, &reserved);
      WT_INF_EDB2(edb, &jid, jk, enm, kPointFigure, reserved, -1);
      run.registered(reserved);
    } else if (!run.ask(rec, enm, jid, name)) {
      break;
    }
    const bool more = appkit::pointrun::advance(mode, ascending, last_no, last, number, name);
    if (!more) break;
  }
  ZHY_WND_CLOSE_KIJUN(mode, &run.w);
  *done = run.any ? 1 : 0;
}

void KIJ_MNG_EPNM(void* edb, uint8_t, const NMREC* first, const NMREC* last, int32_t* fip1,
                  int32_t* fip2, uint8_t* done) {
  NMREC a, b;
  std::memcpy(&a, first, sizeof a);
  std::memcpy(&b, last, sizeof b);
  ZHY_INPUT(edb, kRefKind, a.sense, a.number, b.number, a.name, b.name, fip1, fip2, done);
}

}  // extern "C"
