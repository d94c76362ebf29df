// The point and name input loop of the interactive routines: the record of
// the entity kind, the number/name input, the names and entities handed
// over on the message board, then the member's way with a pick, a typed
// answer, the range key and the table-maintenance key.
#include <cstring>
#include <string>

#include "clients/appkit_clients.h"
#include "console/console_internal.h"
#include "y4appkit/testsupport/host_tasks_internal.h"
#include "console/input_internal.h"
#include "qcore/text.h"
#include "survey/survey_internal.h"
#include "points/uif_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/entity_fields.h"
#include "y4appkit/figures.h"
#include "y4appkit/host_tasks.h"
#include "y4appkit/lookups.h"
#include "y4appkit/message_board.h"
#include "y4appkit/pick_lists.h"
#include "y4appkit/point_input.h"
#include "y4appkit/point_service.h"
#include "y4appkit/sheet_input.h"
#include "y4appkit/traverse_entry.h"
#include "y4sklacs/y4sklacs.h"

namespace appkit::uif {

namespace {

// Keys answered in place of the one read: 33 when the answer was refused, 9999 when a place was
// found but the user chose none, -6001 when a found place still has no figure pointer.
constexpr int16_t kRefused = 33, kNotChosen = 9999, kNoCrossing = -6001;
// The first is a key that is read, the second an answer: the form pick returns it where other
// picks return 9999.
constexpr int16_t kMaintenance = -10001, kFormNotChosen = -20000;

// `done` leaves the input loop with the present key; `again` starts another round.
enum class Step { done, again };

// The target needs 41 bytes, the length byte and up to 40 characters.
void set_name(uint8_t* enm, const uint8_t* from) {
  qor::pstr_set(enm, text_upto(from, 40), 40);
}

void clear_name(uint8_t* enm) { qor::pstr_set(enm, {}, 40); }


// The state of one input, built by run() for a single call. The steps work on the caller's answer
// directly through `a`, so a refused input may already have changed the name.
struct Loop {
  CCB* ccb;
  void* edb;
  int32_t line, column, jk, fk;
  const Member& m;
  Answer& a;
  // Both the key last read and the value returned; a step that changes the outcome overwrites it.
  int16_t key = 0;
  // Kept here because checked() also runs after a pick, where no record is passed along.
  int16_t read_sense = 0;  // the sense of the record last read

  void show() { UDSP_EDB_NAME(ccb, line, column, a.enm); }

  // The second answers are optional, hence the null tests.
  void second_copy() {
    if (a.fip2) *a.fip2 = *a.fip;
    if (a.enm2) set_name(a.enm2, a.enm);
  }

  // Reference points are made only while reference point making is on.
  bool may_make() const { return !m.reference || ref_point_making() == 0; }

  int16_t read(NMREC& rec, double* x, double* y, double* r) {
    // The input gets a copy of the name, so a.enm changes only through the steps that follow.
    uint8_t shown[81] = {};
    qor::pstr_set(shown, text_upto(a.enm, 40), 80);
    switch (m.input) {
      case Input::no_name: return NO_NAME_INPUT(ccb, line, column, shown, &rec, x, y, r);
      case Input::no_name_senc:
        return NO_NAME_INPUT_SENC(ccb, line, column, shown, &rec, x, y, r);
      case Input::new_no_name: return NEW_NO_NAME_INPUT(ccb, line, column, shown, &rec, x, y, r);
      case Input::form:
        return FORM_NO_NAME_INPUT(ccb, &form_flag(), line, column, shown, &rec, x, y, r);
      case Input::name_dake: return NAME_DAKE_INPUT(ccb, line, column, shown, &rec, x, y, r);
    }
    // No step in run() acts on 7, so the input would simply end.
    return 7;
  }

  // Judged by the present key, which a name from the message board may just have set to 0; a
  // member with not_typed_picked_ended then does not ask for an entity.
  bool board_entity_asked() const {
    switch (m.board_entity) {
      case BoardEntity::never: return false;
      case BoardEntity::always: return true;
      case BoardEntity::not_typed_picked_ended:
        return key != 0 && key != 6 && key != 7 && key != 8;
      case BoardEntity::not_ended: return key != 7 && key != 8;
    }
    return false;
  }

  // The name and figure pointer of a point the pick found.
  void take(int32_t fip, const uint8_t* name) {
    *a.fip = fip;
    set_name(a.enm, name);
    // Must follow both assignments, since it copies the first answer.
    second_copy();
    show();
  }

  Step pick_existing(double x, double y, double r, bool buzz) {
    int32_t mode = 1, fip = 0, eid = 0;
    uint8_t name[41] = {};
    bool found = false;
    SEK_XYR_EID(nullptr, edb, x, y, r, jk, &mode, &fip, &eid, name, &found);
    // A figure without an entity counts as nothing found, and the input is asked again.
    if (fip != 0 && eid != 0) {
      take(fip, name);
      return Step::done;
    }
    if (buzz) BUZZER(ccb);
    return Step::again;
  }

  // `not_chosen`: the key when the user chose none of the candidates;
  // `hand_on`: a pick that finds nothing goes to the pick operation and the
  // input is asked again.
  Step pick_or_make(double x, double y, double r, bool always, int16_t not_chosen = kNotChosen,
                    bool hand_on = false) {
    int32_t mode = 1, fip = 0, eid = 0;
    uint8_t name[41] = {};
    // `chosen` starts true because SEK_XYR_NEW_PNT gives no such answer; for found_only members
    // the found flag then decides alone.
    bool found = false, chosen = true;
    if (m.found_only)
      SEK_XYR_NEW_PNT(nullptr, edb, x, y, r, jk, &mode, &fip, &eid, name, &found);
    else
      SEK_XYR_NEW_PNT2(nullptr, edb, x, y, r, jk, &mode, &fip, &eid, name, &found, &chosen);
    const bool make = always || may_make();
    if (found && chosen) {
      // A place was found that has no point yet, such as a crossing, so one is made there. Where
      // points may not be made this is refused, except for found_only members.
      if (fip == 0) {
        if (!make && !m.found_only) {
          key = kRefused;
          return Step::done;
        }
        PUT_XYR_PEID(nullptr, x, y, 0, nullptr, &eid, &fip, name);
      }
      if (fip == 0) {
        key = kNoCrossing;
        return Step::done;
      }
      take(fip, name);
      return Step::done;
    }
    if (found) {
      key = not_chosen;
      return Step::done;
    }
    // Comes before the making of a point, so a pick on an empty place with pointer shape 3 creates
    // nothing. A crossing found above still gets its point.
    if (hand_on) {
      PICK_OPERATION_OUT();
      return Step::again;
    }
    if (!make) {
      key = kRefused;
      return Step::done;
    }
    eid = -1;
    EP_MAKE(edb, x, y, nullptr, &fip, name);
    take(fip, name);
    // Tells the caller that the point is new; it also replaces a 951.
    if (always) key = 6;
    return Step::done;
  }

  Step pick_line_ends(double x, double y, double r) {
    int32_t mode = 1, fip = 0, eid = 0;
    uint8_t name[41] = {};
    bool found = false;
    SEK_XYR_EID(nullptr, edb, x, y, r, jk, &mode, &fip, &eid, name, &found);
    if (fip != 0 && mode == 1) {
      take(fip, name);
      return Step::done;
    }
    // The search writes to mode, fip and eid, so all three are set afresh before looking for a
    // line with mode 5.
    mode = 5;
    fip = eid = 0;
    SEK_XYR_EID(nullptr, edb, x, y, r, jk, &mode, &fip, &eid, name, &found);
    SLN_REC line_rec{};
    int32_t n = fip;
    if (fip != 0 && mode == 5) RD_FDB_SLN(edb, &n, &line_rec);
    COD_REC near_point{}, far_point{};
    int32_t first = 0, second = 0;
    // The order of the tests matters: TRANS_FID is reached only for a line that was read and whose
    // two end points are both positive.
    if (fip == 0 || mode != 5 || n == 0 || line_rec.p1 <= 0 || line_rec.p2 <= 0 ||
        !appkit::TRANS_FID(static_cast<uint8_t*>(edb), line_rec.p1, line_rec.p2, x, y, r,
                             &near_point, &far_point, &first, &second)) {
      BUZZER(ccb);
      return Step::again;
    }
    int32_t jid = 0, oprc = 0;
    uint8_t n1[41] = {}, n2[41] = {};
    RDA_INF_FM_FIP(edb, 1, first, 0, &jid, n1, &oprc);
    RDA_INF_FM_FIP(edb, 1, second, 0, &jid, n2, &oprc);
    *a.fip = first;
    set_name(a.enm, n1);
    // Here the second answer is the other end of the line and not a copy, so second_copy() must
    // not be used.
    if (a.fip2) *a.fip2 = second;
    if (a.enm2) set_name(a.enm2, n2);
    show();
    return Step::done;
  }

  // The traverse check of the name: shown and 0 when accepted, else 33.
  Step checked() {
    // The check takes two names, first and last; a member without a second answer lends it this
    // buffer. Both begin as the same name, a range of one.
    uint8_t scratch[41] = {};
    uint8_t* last = a.enm2 ? a.enm2 : scratch;
    set_name(last, a.enm);
    if (!traverse_check(edb, *a.trv, read_sense, a.enm, last)) {
      key = kRefused;
      return Step::done;
    }
    // An accepted name answers 0 even when it came from a pick or from the table maintenance.
    key = 0;
    show();
    return Step::done;
  }

  Step pick_traverse(double x, double y, double r) {
    // Set beforehand, so a pick that finds nothing ends the input as refused and is not asked
    // again; checked() replaces it on success.
    key = kRefused;
    int32_t mode = 1, fip = 0, eid = 0;
    uint8_t name[41] = {};
    bool found = false;
    SEK_XYR_NEW_PNT(nullptr, edb, x, y, r, jk, &mode, &fip, &eid, name, &found);
    if (fip == 0) return Step::done;
    *a.fip = fip;
    set_name(a.enm, name);
    return checked();
  }

  // The pointer shape in use: 1 makes a point, 2 finds one or makes it,
  // 3 finds one or hands the pick to the pick operation.
  Step pick_form(double x, double y, double r) {
    int32_t shape = 0;
    GET_PCUR2(ccb, &shape);
    if (shape == 1) {
      int32_t fip = 0;
      uint8_t name[41] = {};
      EP_MAKE(edb, x, y, nullptr, &fip, name);
      take(fip, name);
      key = 6;
      return Step::done;
    }
    // Both shapes may make points. They differ on an empty place: shape 2 makes one there, shape 3
    // hands the pick on and asks again.
    if (shape == 2 || shape == 3) return pick_or_make(x, y, r, true, kFormNotChosen, shape == 3);
    return Step::again;
  }

  Step pick(double x, double y, double r) {
    switch (m.pick) {
      case Pick::none: return Step::done;
      case Pick::existing: return pick_existing(x, y, r, false);
      case Pick::existing_bz: return pick_existing(x, y, r, true);
      case Pick::ref_or_new: return pick_or_make(x, y, r, false);
      case Pick::new_always: return pick_or_make(x, y, r, true);
      case Pick::line_ends: return pick_line_ends(x, y, r);
      case Pick::traverse: return pick_traverse(x, y, r);
      case Pick::form: return pick_form(x, y, r);
    }
    return Step::done;
  }

  void fip_of_name() {
    int32_t jid = 0, kind = 0;
    RD_INF_FM_ENM(edb, jk, a.enm, &jid, &kind, a.fip);
  }

  Step point_service(NMREC& rec) {
    // First and last record are the same, so the registrar is asked for a range of one point.
    NMREC copy = rec;
    int32_t f1 = 0, f2 = 0;
    uint8_t accepted = 0;
    (m.registrar ? m.registrar : MNG_EPNM)(edb, 0, &rec, &copy, &f1, &f2, &accepted);
    if (!accepted) {
      key = kRefused;
      return Step::done;
    }
    *a.fip = f1;
    // An accepted answer without a figure pointer thus leaves an empty name, not the one from
    // before.
    clear_name(a.enm);
    if (f1 != 0) {
      int32_t jid = 0, oprc = 0;
      RDA_INF_FM_FIP(edb, 1, f1, 0, &jid, a.enm, &oprc);
    }
    second_copy();
    show();
    return Step::done;
  }

  Step typed(NMREC& rec) {
    int32_t rc = 0;
    switch (m.typed) {
      case Typed::none: return Step::done;
      case Typed::reserve: {
        NMREC copy = rec;
        bool done = false;
        RSV_EPNM(edb, &rec, &copy, &done);
        RCVR_ENM_FM_DAT(&rec, a.enm);
        // Looked up after the reservation, so that it reads what the name stands for by then.
        fip_of_name();
        second_copy();
        show();
        return Step::done;
      }
      case Typed::existing: {
        REF_ENM_FM_NMREC(edb, &rec, a.enm, &rc);
        // 255 asks again silently; any other failure sounds the buzzer first.
        if (rc == 255) return Step::again;
        if (rc != 0) {
          BUZZER(ccb);
          return Step::again;
        }
        int32_t jid = 0, kind = 0, ekind = 0, figure_kind = 0;
        RD_INF_FM_ENM(edb, jk, a.enm, &jid, &kind, a.fip);
        uint8_t name[41] = {};
        // The first lookup turns the name into the entity id, the second reads the figure pointer
        // by that id.
        RD_INF_FM_EID(edb, &jid, &ekind, name, &figure_kind, a.fip);
        second_copy();
        show();
        return Step::done;
      }
      case Typed::known: {
        GET_ENM_FM_NMREC(edb, 1, &rec, a.enm, &rc);
        if (rc != 0) return Step::again;
        show();
        int32_t jid = 0, kind = 0, fip = 0;
        RD_INF_FM_ENM(edb, jk, a.enm, &jid, &kind, &fip);
        // A new entity is registered with the figure pointer already in the answer, which is the
        // caller's own when zero_fip is off. For a known entity a.fip is left alone, as the lookup
        // uses a local one.
        if (jid == 0) WT_INF_EDB2(edb, &jid, jk, a.enm, fk, *a.fip, -1);
        return Step::done;
      }
      case Typed::entity_or_new: {
        GET_ENM_FM_NMREC(edb, 1, &rec, a.enm, &rc);
        // Unlike Typed::known, a failure here ends the input, with key 0 and nothing registered.
        if (rc != 0) {
          key = 0;
          return Step::done;
        }
        int32_t jid = 0, kind = 0, fip = 0;
        RD_INF_FM_ENM(edb, jk, a.enm, &jid, &kind, &fip);
        if (jid == 0) {
          // The new entity gets figure pointer 0, and a.fip is not touched.
          WT_INF_EDB2(edb, &jid, jk, a.enm, fk, 0, -1);
        } else {
          int32_t ekind = 0, figure_kind = 0;
          uint8_t name[41] = {};
          RD_INF_FM_EID(edb, &jid, &ekind, name, &figure_kind, a.fip);
        }
        show();
        return Step::done;
      }
      case Typed::point_service: return point_service(rec);
      case Typed::traverse:
        RCVR_ENM_FM_DAT(&rec, a.enm);
        // The name must be in a.enm by now, since checked() reads it from there.
        return checked();
    }
    return Step::done;
  }

  // The table-maintenance program names the point.
  Step maintenance(NMREC& rec) {
    // A kind that CHK_RDB_JKD turns down, or an empty name below, asks the input again.
    if (!CHK_RDB_JKD(jk)) return Step::again;
    uint8_t name[41] = {};
    MOT_RDB_JKN(edb, int16_t(jk), name);
    if (name[0] == 0) return Step::again;
    // From here on the name counts as typed, so -10001 does not reach the caller.
    key = 0;
    set_name(a.enm, name);
    if (m.typed == Typed::traverse) return checked();
    if (m.typed == Typed::point_service) {
      int32_t jid = 0, kind = 0, fip = 0;
      RD_INF_FM_ENM(edb, jk, a.enm, &jid, &kind, &fip);
      // Only a name without an entity goes to the registrar; a known one is just looked up below.
      if (jid == 0) {
        // The record still holds the last input, so number and name are taken from the chosen name
        // first.
        record_from(rec, a.enm);
        return point_service(rec);
      }
    }
    show();
    fip_of_name();
    second_copy();
    return Step::done;
  }

  Step range(NMREC& rec) {
    int32_t k = 0;
    uint8_t scratch[41] = {};
    // The dialogs write an end name even for members that have no second answer.
    uint8_t* end = a.enm2 ? a.enm2 : scratch;
    if (m.range == Range::ref_dialog)
      (m.ref_range ? m.ref_range : GET_REF_EPNM)(edb, 0, &rec, a.enm, end, &k);
    else if (m.range == Range::trv_dialog)
      GET_REF_ETNM(edb, a.trv->vertical, a.trv->second, a.trv->first, a.trv->shift, &rec, a.enm,
                   end, &k);
    else GET_EXT_EPNM(edb, &rec, a.enm, end, &k);
    // The key of the dialog becomes the answer, and the input ends whatever it is.
    key = int16_t(k);
    return Step::done;
  }

  // Each round fills a record, reads a key, lets the message board override it and hands it to one
  // step. A key that no step handles ends the input and is returned unchanged.
  int16_t run() {
    if (m.tool > 0) REF_QTOOLST(ccb, m.tool);
    if (m.cursor >= 0) CHG_CURSOL(ccb, uint8_t(m.cursor));
    if (m.pointer_shapes) CHG_PCUR(ccb, 3, 2, 1);
    if (m.zero_fip) *a.fip = 0;
    for (bool first = true;; first = false) {
      // Fresh in each round, so nothing of a rejected answer stays in the record; a.enm does carry
      // over and is shown again.
      NMREC rec{};
      int32_t mode = 0, sense = 0;
      SET_NONM_JSENSE(jk, &mode, &sense);
      rec.mode = int16_t(mode);
      rec.JK = int16_t(jk);
      rec.FK = int8_t(fk);
      rec.sense = int16_t(m.input == Input::no_name_senc ? a.sense_in : sense);
      // The names go on the board before the read and are fetched after it, so a name posted in
      // between can replace the answer.
      if (m.board_names && m.traverse) PUT_MBD_TPNT_NAME(a.trv->first, a.trv->second, a.enm);
      else if (m.board_names) PUT_MBD_ZPNT_NAME(a.enm);
      // Traverse members release the tool bar after every read, so it is set up again from the
      // second round on; the call before the loop serves the first.
      if (m.traverse && m.tool > 0 && !first) REF_QTOOLST(ccb, m.tool);
      double x = 0, y = 0, r = 0;
      key = read(rec, &x, &y, &r);
      if (m.traverse && m.tool > 0) REF_QTOOLED(ccb);
      read_sense = rec.sense;
      if (a.sense) *a.sense = rec.sense;
      if (m.board_names && m.traverse) {
        uint8_t n1[41] = {}, n2[41] = {}, posted[41] = {};
        // A posted name overrides whatever key was read and then takes the path of a typed one,
        // which is why the record is filled too.
        if (GET_MBD_TPNT_NAME(n1, n2, posted)) {
          key = 0;
          set_name(a.enm, posted);
          record_from(rec, posted);
        }
      } else if (m.board_names) {
        uint8_t posted[41] = {};
        if (GET_MBD_ZPNT_NAME(posted)) {
          key = 0;
          set_name(a.enm, posted);
          record_from(rec, posted);
        }
      }
      if (board_entity_asked()) {
        int32_t eid = 0, fip = 0;
        uint8_t posted[41] = {};
        // A posted entity is complete already: it skips the pick and typed steps, but still passes
        // the clean-up after the loop.
        if (GET_MBD_EID(edb, &eid, &fip, posted)) {
          key = 0;
          take(fip, posted);
          break;
        }
      }
      // 18 sets the flag and 0 clears it; other keys leave it for the next form input.
      if (m.input == Input::form && (key == 0 || key == 18)) form_flag() = key == 18;
      Step step = Step::done;
      if (key == 6 || key == 951) {
        if (m.pick == Pick::none) break;
        // The pick position is recorded before the step runs, even if the step then finds nothing.
        SET_READ_ZHY(ccb, x, y, r);
        step = pick(x, y, r);
      } else if (key == kMaintenance && m.maintenance) {
        step = maintenance(rec);
      } else if (key == 0 || (key == 18 && m.range != Range::ends)) {
        if (key == 18 && (m.range == Range::ref_dialog || m.range == Range::ext_dialog ||
                          m.range == Range::trv_dialog))
          step = range(rec);
        else if (m.typed != Typed::none)
          step = typed(rec);
      }
      if (step == Step::done) break;
    }
    // Traverse members have released the tool bar inside the loop already.
    if (m.tool > 0 && !m.traverse) REF_QTOOLED(ccb);
    if (m.end_cursor >= 0) CHG_CURSOL(ccb, uint8_t(m.end_cursor));
    return key;
  }
};

}  // namespace

// Replaces just the number and the name; mode, kinds and sense of the record stay.
void record_from(NMREC& rec, const uint8_t* enm) {
  int32_t number = 0;
  GET_NO_FM_ENAME(enm, &number);
  rec.number = number;
  uint8_t part[17] = {};
  GET_NM_FM_ENAME(enm, part);
  qor::pstr_set(rec.name, text_upto(part, 16), 80);
}

bool traverse_check(void* edb, const Traverse& trv, int16_t sense, uint8_t* first,
                    uint8_t* last) {
  // Starts as refused, so acceptance has to come from TRV_EPNM.
  uint8_t result = 0;
  TRV_EPNM(edb, trv.first, trv.second, trv.shift, sense, uint8_t(trv.vertical), first, last,
           &result);
  return result != 0;
}

// A single flag shared by all inputs, which is how one form input influences the next.
bool& form_flag() {
  static bool flag = false;
  return flag;
}

// The answer's fip and enm must be set, as the loop writes to them without a null test; a traverse
// member also needs trv.
int16_t run(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
            const Member& member, Answer& answer) {
  Loop loop{ccb, edb, line, column, jk, fk, member, answer};
  return loop.run();
}

}  // namespace appkit::uif
