// The points of one run in the coordinate input window: names stepped by
// the naming mode, points that have coordinates taken as they are (or shown
// for revision), the others asked field by field (name, X, Y, Z) or picked
// in the drawing, and their coordinate and entity records written.
#include <cstdlib>
#include <cstring>
#include <string>

#include "point_service/coord_window.h"
#include "point_service/point_run.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/mode_select.h"
#include "y4appkit/sheet_input.h"

namespace appkit::zhy {

namespace {

constexpr int32_t kPointFigure = 1, kPointKind = 111;
constexpr size_t kPart = 16;

enum Field { kName = 0, kX = 1, kY = 2, kZ = 3 };

std::string part_of(const uint8_t* pstr) {
  std::string_view t = qor::pstr_view(pstr);
  return std::string(t.substr(0, qor::safe_cut(t, kPart)));
}

std::string cut_part(const std::string& s) {
  return s.substr(0, qor::safe_cut(s, kPart));
}

// The name part cut or padded to the 10 cells of the point field.
std::string field_text(const std::string& part) {
  std::string t = part.substr(0, qor::safe_cut(part, 10));
  t.resize(10, ' ');
  return t;
}

struct Runner {
  const RunArgs& a;
  RunResult out;
  CCB* ccb = nullptr;

  void done(int32_t fip, int32_t number, const std::string& part) {
    if (!out.any) out.fip1 = fip;
    out.fip2 = fip;
    out.any = true;
    out.last_no = number;
    out.last_name = part;
  }

  // The entity of the name (its own record, not a kind record), 0 when none.
  int32_t entity_of(const uint8_t* enm) {
    int32_t id = 0, fip = 0, oprc = 0;
    REP_INF_FM_ENM(a.edb, 0, kPointFigure, enm, &id, &fip, &oprc);
    return id;
  }

  // The entity records of a point: kind 111, then the run's kind, both on
  // the one entity of the name (written anew when there is none).
  void entity(int32_t& jid, const uint8_t* enm, int32_t fip, bool point_kind_only) {
    int32_t id = entity_of(enm);
    jid = id;
    WT_INF_EDB2(a.edb, &jid, kPointKind, enm, kPointFigure, fip, -1);
    if (point_kind_only || a.jk == kPointKind) return;
    if (id == 0) id = entity_of(enm);
    if (id > 0) WT_INF_JDB2(a.edb, a.jk, id, &jid, -1);
  }

  // Writes the coordinate record: a new one, or for a revision the point's
  // own, reserved or not (added when it has none).
  int32_t coordinates(int32_t own, const COD_REC& c) {
    int32_t n = a.kind == Kind::Revise ? std::abs(own) : 0;
    WT_FDB_PNT(a.edb, &n, &c);
    return n;
  }

  // The input of one point; false when it was left with key 7 or 8. Over
  // 200 lines as one state machine: the loop of the point's fields (name,
  // X, Y), whose keys move between them, pick, take, revise and leave, all
  // on the point being typed.
  bool ask(NMREC& rec, uint8_t* enm, int32_t& jid, int32_t own_fip, const COD_REC* own,
           const std::string& step_name) {
    Window& w = *a.window;
    Modes& m = *a.modes;
    open(w, a.mode, m);
    ccb = &w.ccb;
    int32_t number = 0;
    GET_NO_FM_ENAME(enm, &number);
    uint8_t pbuf[17] = {};
    GET_NM_FM_ENAME(enm, pbuf);
    std::string part = part_of(pbuf);
    UDSP_INT(ccb, 1, 3, 5, number);
    UDSP_STR(ccb, 1, 9, qor::PStr(field_text(part)).raw());

    const bool revise = a.kind == Kind::Revise;
    int field = !revise && a.mode == 2 && part.empty() ? kName : kX;
    bool named = true, x_given = false, y_given = false, z_given = false;
    double x = 0, y = 0, z = 0;
    if (own) {
      x = own->x;
      y = own->y;
      x_given = y_given = true;
      z_given = own->flag == 1;
      if (z_given) z = own->height;
      UDSP_REAL(ccb, 2, 3, 7, m.decimals(), x);
      UDSP_REAL(ccb, 3, 3, 7, m.decimals(), y);
      if (z_given && m.z_on) UDSP_REAL(ccb, 4, 3, 7, 4, z);
    }

    // The entity takes the name part `to` when it exists and its part
    // differs; the record and the name follow.
    auto rename = [&](const std::string& from, const std::string& to) {
      if (from != to) {
        if (jid != 0) {
          uint8_t f[81] = {}, t[81] = {};
          qor::pstr_set(f, from, 80);
          qor::pstr_set(t, to, 80);
          RENAME_EDB(a.edb, a.jk, kPointFigure, number, f, t);
        }
        MAKE_ENM_FM_NUMNAM(1, number, qor::PStr(to).raw(), enm);
      }
      part = to;
      rec.number = number;
      qor::pstr_set(rec.name, part, 80);
    };
    if (jid != 0) rename(step_name, part);

    auto write = [&](const COD_REC& c, bool point_kind_only) {
      const int32_t n = coordinates(own_fip, c);
      entity(jid, enm, n, point_kind_only);
      done(n, number, part);
    };
    auto write_xy = [&](double zv, int16_t flag) {
      COD_REC c{};
      c.x = x;
      c.y = y;
      c.height = zv;
      c.flag = flag;
      write(c, false);
    };
    auto blank = [&](int32_t line, int32_t width) {
      UDSP_STR(ccb, line, 3, qor::PStr(std::string(size_t(width), ' ')).raw());
    };

    uint8_t typed[256] = {};
    for (;;) {
      CHG_PCUR(ccb, 1, 2, 3);
      int16_t key = 0;
      switch (field) {
        case kName:
          qor::pstr_set(typed, part, 255);
          key = UIF_STR_LMT(ccb, 1, 9, 10, int32_t(kPart), typed);
          break;
        case kX: key = UIF_REAL2(ccb, 2, 3, 7, m.decimals(), &x); break;
        case kY: key = UIF_REAL2(ccb, 3, 3, 7, m.decimals(), &y); break;
        default:
          key = a.kind == Kind::Make ? UIF_REAL2(ccb, 4, 3, 7, 4, &z)
                                     : UIF_REAL(ccb, 4, 3, 7, 4, &z);
          break;
      }
      switch (key) {
        case 6:
        case 951: {
          COD_REC at{};
          bool whole = false;
          if (!pick_check(ccb, a.edb, &at, &whole)) {
            pick_error();
            break;
          }
          if (revise && !whole && own) {
            COD_REC c = *own;  // a bare position replaces X and Y only
            c.x = at.x;
            c.y = at.y;
            at = c;
          } else if (!revise) {
            at.height = 0;
            at.flag = 0;
          }
          x = at.x;
          y = at.y;
          UDSP_REAL(ccb, 2, 3, 7, m.decimals(), x);
          UDSP_REAL(ccb, 3, 3, 7, m.decimals(), y);
          write(at, false);
          return true;
        }
        case 0:
          if (field == kName) {
            rename(part, cut_part(part_of(typed)));
            UDSP_STR(ccb, 1, 9, qor::PStr(field_text(part)).raw());
            field = kX;
          } else if (field == kX) {
            x_given = true;
            field = kY;
          } else if (field == kY) {
            y_given = true;
            if (m.z_on) {
              field = kZ;
            } else {
              write_xy(0, 0);
              return true;
            }
          } else {
            write_xy(z, 1);
            return true;
          }
          break;
        case 300:
          if (field == kX && x_given) {
            field = kY;
          } else if (field == kY && y_given) {
            if (m.z_on) {
              field = kZ;
            } else {
              write_xy(0, 0);
              return true;
            }
          }
          break;
        case -5: field = kName; break;
        case -1:
          if (named) field = kX;
          break;
        case -2:
          if (named && x_given) field = kY;
          break;
        case -3:
          if (m.z_on && named && x_given && y_given) field = kZ;
          break;
        case -10001: {
          uint8_t name[41] = {};
          std::memcpy(name, enm, sizeof name);
          MOT_RDB_JKN(a.edb, int16_t(a.jk), name);
          break;
        }
        case 5:
          if (field == kName) {
            rename(part, std::string());
            UDSP_STR(ccb, 1, 9, qor::PStr(field_text(part)).raw());
            field = kX;
          } else if (field == kX) {
            if (x_given) UDSP_REAL(ccb, 2, 3, 7, m.decimals(), x);
          } else if (field == kY) {
            if (y_given) UDSP_REAL(ccb, 3, 3, 7, m.decimals(), y);
          } else {
            COD_REC c{};
            c.x = x;
            c.y = y;
            write(c, true);
            return true;
          }
          break;
        case 1:
        case 9:
          field = a.mode == 2 ? (field > kName ? field - 1 : kName) : kX;
          break;
        case 7:
        case 8:
          return false;
        case -102:
          m.z_on = !m.z_on;
          show_z(w, m.z_on);
          if (m.z_on && z_given) {
            UDSP_REAL(ccb, 4, 3, 7, 4, z);
          } else {
            blank(4, 12);
            if (!m.z_on && field == kZ) field = kY;
          }
          break;
        case -101:
          m.seven = !m.seven;
          show_decimals(w, m);
          if (x_given) {
            blank(2, 15);
            UDSP_REAL(ccb, 2, 3, 7, m.decimals(), x);
          }
          if (y_given) {
            blank(3, 15);
            UDSP_REAL(ccb, 3, 3, 7, m.decimals(), y);
          }
          break;
        default:
          break;
      }
    }
  }

  void go() {
    int32_t app_mode = 0, sense = 0;
    SET_NONM_JSENSE(a.jk, &app_mode, &sense);
    const bool up = a.first_no < a.last_no;
    const bool button = a.kind != Kind::Revise && BUTTON_ON(3);
    std::string name = cut_part(a.first_name);
    int32_t number = a.first_no;
    for (;;) {
      NMREC rec = pointrun::step_record(app_mode, a.jk, a.mode, number, name);
      const std::string step_name = a.mode == 1 ? std::string() : name;
      uint8_t enm[41] = {};
      int32_t rc = 0;
      GET_ENM_FM_NMREC(a.edb, 0, &rec, enm, &rc);
      if (rc < 0 || rc == 255 || enm[0] == 0) break;  // no name can be built

      int32_t jid = 0, fip = 0;
      COD_REC c{};
      if (a.kind == Kind::Revise) {
        int32_t fk = 0;
        RD_INF_FM_ENM(a.edb, a.jk, enm, &jid, &fk, &fip);
      } else {
        int32_t oprc = 0;
        REP_INF_FM_ENM(a.edb, a.jk, kPointFigure, enm, &jid, &fip, &oprc);
      }
      if (fip != 0) RD_FDB_PNT(a.edb, &fip, &c);
      uint8_t pbuf[17] = {};
      GET_NM_FM_ENAME(enm, pbuf);
      int32_t no = 0;
      GET_NO_FM_ENAME(enm, &no);

      if (button) {
        if (fip == 0) {
          DM_FDB_PNT(a.edb, &fip);
          entity(jid, enm, fip, false);
        }
        name = part_of(pbuf);
        done(fip, no, name);
      } else if (a.kind != Kind::Revise && fip > 0) {
        name = part_of(pbuf);
        done(fip, no, name);
      } else {
        if (!ask(rec, enm, jid, fip, a.kind == Kind::Revise && fip > 0 ? &c : nullptr,
                 step_name)) {
          out.ended = true;
          break;
        }
        if (a.mode != 1) {
          GET_NM_FM_ENAME(enm, pbuf);
          name = part_of(pbuf);
        }
      }

      const bool more = pointrun::advance(a.mode, up, a.last_no, cut_part(a.last_name), number, name);
      if (!more) break;
    }
  }
};

}  // namespace

RunResult run(const RunArgs& a) {
  Runner r{a, {}};
  r.go();
  return r.out;
}

}  // namespace appkit::zhy
