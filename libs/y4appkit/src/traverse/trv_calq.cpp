// The traverse point entry: the walk over the sighted points of a traverse
// (request 10 of the point service), the names and entities of the points
// it steps through, and the field-book tables it keeps open.
#include <cstring>
#include <string>

#include "traverse/fieldbook_cutin.h"
#include "entities/mojsrv.h"
#include "qcore/text.h"
#include "traverse/traverse_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/entities.h"
#include "y4appkit/enames.h"
#include "y4appkit/lookups.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/survey.h"

namespace appkit {

namespace {

// Walks from the first to the last sighted name and asks in the cut-in window for each point whose
// angles are not yet in the tables. The two table blocks are shared by the whole module and by the
// single-point input through the accessors, so every request has to run between TRV_OPEN and
// TRV_CLOSE. TRV_INPUT works on its own copies of the names, lets NONM_UPDWN advance them, and
// writes the sighted names back at the end.
RDB_TABLE_BLOCK g_dist{}, g_angle{};

std::string_view name_of(const uint8_t* p) { return qor::pstr_view(p); }

// Cuts to 40 bytes, so a target needs 41 with the length byte.
void set_name(uint8_t* p, std::string_view s) { qor::pstr_set(p, s.substr(0, qor::safe_cut(s, 40)), 40); }

}  // namespace

RDB_TABLE_BLOCK* trv_angle_table() { return &g_angle; }
RDB_TABLE_BLOCK* trv_distance_table() { return &g_dist; }

void TRV_OPEN() { STT_TRV_DATA(&g_dist, &g_angle); }
void TRV_CLOSE() { END_TRV_DATA(&g_dist, &g_angle); }

// True only when the horizontal angle is stored. A point with just a distance (answer 2) counts as
// missing, and the walk asks for it.
bool YACHO_GET(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, int32_t vertical_kind,
               const uint8_t* instrument, const uint8_t* backsight, const uint8_t* sighted) {
  double h = 0, v = 0, s = 0, hd = 0;
  int32_t answer = -1;
  REP_TRV_DATA(dist, angle, instrument, backsight, sighted, &h, &v, &s, &hd, vertical_kind,
               &answer);
  return answer == 0 || answer == 1;
}

bool NM_NULL(const uint8_t* name) {
  uint8_t part[256] = {};
  GET_NM_FM_ENAME(name, part);
  return part[0] == 0;
}

// Keeps the number of the sighted name and gives it a name part stepped from the previous one.
// Going from number 12 to 11 steps the part down with DOW_NAME; 12 to 13, or an equal number,
// steps it up with NXT_NAME.
void NM_CNT(const uint8_t* previous, uint8_t* sighted) {
  int32_t prev_no = 0, no = 0;
  GET_NO_FM_ENAME(previous, &prev_no);
  GET_NO_FM_ENAME(sighted, &no);
  uint8_t part[256] = {};
  GET_NM_FM_ENAME(previous, part);
  if (prev_no > no) DOW_NAME(part);
  else NXT_NAME(part);
  MAKE_ENM_FM_NUMNAM(1, no, part, sighted);
}

// Only looks the name up; nothing is registered here. RESERVE_ENAME does the writing.
bool RSV_ENM(void* edb, const uint8_t* name, int32_t kind) {
  int32_t id = 0, fk = 0, fip = 0;
  RD_INF_FM_ENM(edb, kind, name, &id, &fk, &fip);
  return id > 0;
}

void RESERVE_ENAME(void* edb, const uint8_t* name, int32_t kind) {
  int32_t id = 0, fk = 0, fip = 0;
  // The lookup comes first so that an entity already there is written back with its own fip; a new
  // one gets 0.
  RD_INF_FM_ENM(edb, kind, name, &id, &fk, &fip);
  WT_INF_EDB2(edb, &id, kind, name, 1, fip, -1);
}

// Replaces the name part only. The number is taken from the new name, and the old name's number is
// not looked at.
void RNM_ENAME(void* edb, const uint8_t* old_name, const uint8_t* new_name) {
  int32_t number = 0;
  GET_NO_FM_ENAME(new_name, &number);
  uint8_t old_part[256] = {}, new_part[256] = {};
  GET_NM_FM_ENAME(old_name, old_part);
  GET_NM_FM_ENAME(new_name, new_part);
  RENAME_EDB(edb, kTraverseKind, 1, number, old_part, new_part);
}

bool SAME_NO(const uint8_t* a, const uint8_t* b) {
  int32_t na = 0, nb = 0;
  GET_NO_FM_ENAME(a, &na);
  GET_NO_FM_ENAME(b, &nb);
  return na == nb;
}

void DISP_NORM(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
               double* angle) {
  // Written as a negated test so that a NaN leaves here too, as do zero and negative angles, all
  // unchanged.
  if (!(*angle > 0.00001)) return;
  RAD_NORM(angle);
  ANG_MAR(0, 1, angle);
  UDSP_ANG(ccb, line, column, width, decimals, *angle);
}

// The return value means the walk is over: true when CNT_ENM could not step any further.
bool NONM_UPDWN(void* edb, int32_t mode, bool shift, uint8_t* instrument, uint8_t* backsight,
                uint8_t* sighted, const uint8_t* last) {
  uint8_t old[41] = {};
  set_name(old, name_of(sighted));
  const bool stepped = CNT_ENM(mode, 1, sighted, last);
  // The first seven bytes are the six-character number and '#', so only a length above 7 has a
  // name part. The number is replaced and the text from the eighth byte on is kept.
  if (stepped && mode == 0 && !RSV_ENM(edb, sighted, kTraverseKind) && sighted[0] > 7) {
    // A new point of a named run takes the next free number.
    uint8_t fresh[256] = {}, number[256] = {};
    GET_NEW_JOBNM(kTraverseKind, 1, fresh);
    mojsrv::INTSTR(edbsrv::ENM_TO_NUM(fresh), 6, number);
    std::string t(name_of(number));
    t += '#';
    t += name_of(sighted).substr(7);
    set_name(sighted, t);
  }
  if (mode == 2 && NM_NULL(sighted) && !NM_NULL(old)) NM_CNT(old, sighted);
  if (shift) {
    // The back-sight must take the instrument before the instrument is overwritten. With
    // instrument A sighting B, the next set-up is instrument B with back-sight A.
    set_name(backsight, name_of(instrument));
    set_name(instrument, name_of(old));
  }
  return !stepped;
}

void TRV_INPUT(const TrvArgs& a) {
  *a.result = 0;
  uint8_t inst[41] = {}, back[41] = {}, x[41] = {}, last[41] = {};
  set_name(inst, name_of(a.instrument));
  set_name(back, name_of(a.backsight));
  set_name(x, name_of(a.first_sighted));
  set_name(last, name_of(a.last_sighted));
  // Decided once, before the window can change a name. It also tells the window whether the names
  // may be edited.
  const bool single = name_of(x) == name_of(last);
  bool started = false, ended = false;
  while (!ended) {
    // One point with angles is enough for result 1, and a later cancel does not take it back.
    if (YACHO_GET(&g_dist, &g_angle, a.vertical_kind, inst, back, x)) {
      *a.result = 1;
    } else {
      // The window opens at the first missing point and is then reused; a walk with every angle
      // stored never shows it.
      if (!started) {
        int32_t rc = 0;
        YDB_CUTIN_STT(&g_angle, &g_dist, 0, 0, &rc);
        started = true;
        // Without its list order the window was not opened: nothing to ask.
        if (rc != 0) break;
      }
      if (!RSV_ENM(a.edb, x, kTraverseKind)) RESERVE_ENAME(a.edb, x, kTraverseKind);
      else if (SAME_NO(x, last)) RNM_ENAME(a.edb, last, x);
      // The window may change the name in place, so the old one is kept to rename the entity
      // afterwards.
      uint8_t before[41] = {};
      set_name(before, name_of(x));
      int32_t answer = 0;
      YDB_CUTIN_MDL(single, inst, back, x, &answer);
      if (name_of(x) != name_of(before)) RNM_ENAME(a.edb, before, x);
      if (answer == 0) *a.result = 1;
      else ended = true;
    }
    if (ended) break;
    if (single) {
      set_name(last, name_of(x));
      break;
    }
    ended = NONM_UPDWN(a.edb, a.mode, a.shift != 0, inst, back, x, last);
  }
  if (started) YDB_CUTIN_END();
  // After a walk the first name is the point where it stopped, not where it began.
  set_name(a.first_sighted, name_of(x));
  set_name(a.last_sighted, name_of(last));
}

}  // namespace appkit
