// A point or the two ends of a straight line by number, name or pick.
#include <cstring>

#include "console/input_internal.h"
#include "picks/point_pick_internal.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/entities.h"
#include "y4appkit/entity_fields.h"
#include "y4appkit/figures.h"
#include "y4appkit/host_tasks.h"
#include "y4appkit/lookups.h"
#include "y4appkit/message_board.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/pick_lists.h"
#include "y4appkit/point_pick.h"
#include "y4appkit/point_service.h"

namespace appkit {

namespace {

// Runs the input of one point, or of the two ends of a straight line, and fills the caller's
// result variables. two_ends_input clears them through Input, then asks until a posted point, a
// pick, a typed name or another key ends the loop. Input holds the caller's TwoEnds by reference,
// so its methods write straight into those variables. Key 0 reports an input that was taken;
// kRefused is returned when the point service turns a typed name down.
constexpr int16_t kRefused = 33;

// Byte 0 of a name is its length and up to 40 bytes follow, hence the 41-byte buffers. A
// double-byte character that would straddle the limit is dropped whole, not halved.
void set_name(uint8_t* to, const uint8_t* from) {
  std::string_view t = qor::pstr_view(from);
  qor::pstr_set(to, t.substr(0, qor::safe_cut(t, 40)), 40);
}

struct Input {
  CCB* ccb;
  void* edb;
  int32_t line, column;
  const TwoEnds& out;

  // Runs once, before the first question, so leaving with key 7 or 8 hands back zeros and empty
  // names.
  void clear() {
    *out.kind = 0;
    *out.figure = 0;
    *out.fip1 = 0;
    *out.fip2 = 0;
    out.name1[0] = 0;
    out.name2[0] = 0;
  }

  void show() { UDSP_EDB_NAME(ccb, line, column, out.name1); }

  // Both ends are the point `fip` of that name.
  void point(int32_t fip, const uint8_t* name) {
    *out.kind = 1;
    *out.figure = fip;
    *out.fip1 = fip;
    *out.fip2 = fip;
    set_name(out.name1, name);
    set_name(out.name2, name);
  }

  // The point entity that owns figure record `fip`.
  void point_of_figure(int32_t fip) {
    int32_t jid = 0, oprc = -1;
    uint8_t name[41] = {};
    RDA_INF_FM_FIP(edb, 1, fip, 0, &jid, name, &oprc);
    point(fip, name);
  }

  // A pick: a point, else an element of any kind (a straight line gives its
  // ends, the one nearer the pick first). False when nothing lies there.
  bool pick(int32_t jk, double x, double y, double r) {
    // Kind 1 goes in first, so a point lying on a line wins over the line.
    int32_t fk = 1, fip = 0, eid = 0;
    uint8_t name[41] = {};
    bool found = false;
    SEK_XYR_EID(nullptr, edb, x, y, r, jk, &fk, &fip, &eid, name, &found);
    if (found && fip != 0) {
      point_of_figure(fip);
      show();
      return true;
    }
    // The first search may have written to these, so they are reset before the search over all
    // kinds.
    fk = fip = eid = 0;
    found = false;
    SEK_XYR_EID_ALL(edb, x, y, r, &fk, &fip, &eid, name, &found);
    if (!found) return false;
    *out.kind = fk;
    *out.figure = fip;
    // Other kinds return true with only kind and figure set: both end numbers stay 0, both names
    // stay empty and nothing is shown.
    if (fk == 5) {
      SLN_REC rec{};
      int32_t n = fip;
      RD_FDB_SLN(edb, &n, &rec);
      COD_REC near_point{}, far_point{};
      int32_t first = rec.p1, second = rec.p2;
      // Starts from the stored order and may swap it. For a line from 7 to 9 picked near 9, first
      // becomes 9 and second 7, so the names below are read by these two and not by rec.
      TRANS_FID(static_cast<uint8_t*>(edb), rec.p1, rec.p2, x, y, r, &near_point, &far_point,
                &first, &second);
      int32_t jid = 0, oprc = -1;
      *out.fip1 = first;
      *out.fip2 = second;
      RDA_INF_FM_FIP(edb, 1, first, 0, &jid, out.name1, &oprc);
      RDA_INF_FM_FIP(edb, 1, second, 0, &jid, out.name2, &oprc);
      show();
    }
    return true;
  }

  // A typed name of an existing point; false to ask again.
  bool typed(NMREC& rec, int32_t jk) {
    uint8_t name[41] = {};
    int32_t rc = 0;
    REF_ENM_FM_NMREC(edb, &rec, name, &rc);
    // Code 255 fails silently, other nonzero codes with the buzzer; both make the loop ask again.
    if (rc == 255) return false;
    if (rc != 0) {
      BUZZER(ccb);
      return false;
    }
    int32_t jid = 0, fk = 0, fip = 0;
    // The name gives the entity id, and the id gives the figure: the second read overwrites fip,
    // and that value is the one kept.
    RD_INF_FM_ENM(edb, jk, name, &jid, &fk, &fip);
    int32_t ejk = 0, efk = 0;
    uint8_t read[41] = {};
    RD_INF_FM_EID(edb, &jid, &ejk, read, &efk, &fip);
    point(fip, name);
    show();
    return true;
  }

  // A typed name through the point service, which makes the point when it
  // does not exist yet; false when the service refuses it.
  bool typed_reference(NMREC& rec) {
    NMREC last = rec;
    int32_t f1 = 0, f2 = 0;
    uint8_t accepted = 0;
    MNG_EPNM(edb, 0, &rec, &last, &f1, &f2, &accepted);
    if (!accepted) return false;
    // An accepted name without a figure number still counts as success, so key 0 can come back
    // with kind and figure 0.
    if (f1 != 0) {
      point_of_figure(f1);
      show();
    } else {
      out.name1[0] = 0;
      out.name2[0] = 0;
    }
    return true;
  }
};

}  // namespace

int16_t two_ends_input(CCB* ccb, void* edb, int32_t line, int32_t column, const TwoEnds& out,
                       bool reference) {
  REF_QTOOLST(ccb, 1);
  CHG_CURSOL(ccb, 2);
  Input in{ccb, edb, line, column, out};
  in.clear();
  const int32_t jk = reference ? ref_mode() : 1;
  int16_t key = 0;
  for (;;) {
    NMREC rec{};
    rec.JK = int16_t(jk);
    rec.FK = 1;
    PUT_MBD_ZPNT_NAME(out.name1);
    uint8_t shown[81] = {};
    qor::pstr_set(shown, qor::pstr_view(out.name1), 80);
    double x = 0, y = 0, r = 0;
    key = NO_NAME_INPUT(ccb, line, column, shown, &rec, &x, &y, &r);
    // A posted point takes precedence over the key just returned, except 7 and 8, so this test
    // stands before the pick and name branches.
    if (key != 7 && key != 8) {
      int32_t eid = 0, fip = 0;
      uint8_t posted[41] = {};
      if (GET_MBD_EID(edb, &eid, &fip, posted)) {
        in.point(fip, posted);
        key = 0;
        break;
      }
    }
    if (key == 6 || key == 951) {
      if (in.pick(jk, x, y, r)) {
        key = 0;
        break;
      }
      BUZZER(ccb);
      continue;
    }
    if (key == 0) {
      // The modes differ on failure: a refused reference name ends the input, while a plain name
      // is asked for again.
      if (reference) {
        if (!in.typed_reference(rec)) key = kRefused;
        break;
      }
      if (in.typed(rec, jk)) break;
      continue;
    }
    break;
  }
  // The loop is left only by break, so these closing calls always match the two opening ones; a
  // return inside it would skip them.
  REF_QTOOLED(ccb);
  CHG_CURSOL(ccb, 5);
  return key;
}

}  // namespace appkit

extern "C" {

int16_t UIF_EXT_2CD2(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* kind,
                     int32_t* figure, int32_t* fip1, uint8_t* name1, int32_t* fip2,
                     uint8_t* name2) {
  // The braces fill TwoEnds by position. The temporary lives until the call returns, as long as
  // Input refers to it.
  return appkit::two_ends_input(ccb, edb, line, column,
                                {kind, figure, fip1, name1, fip2, name2}, false);
}

void KEY_EXT_2CD2(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* kind,
                  int32_t* figure, int32_t* fip1, uint8_t* name1, int32_t* fip2,
                  uint8_t* name2, int32_t* key) {
  SET_CDSP_COLOR(ccb, 4);
  *key = UIF_EXT_2CD2(ccb, edb, line, column, kind, figure, fip1, name1, fip2, name2);
}

}  // extern "C"
