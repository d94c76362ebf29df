// Keyed inputs of points, traverse points, entities, distances, angles and
// figure picks: the prompt colour and the interactive routine, the owner of
// the figure pointer that came back, and the picks of a wanted figure kind.
#include <cstring>

#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/message_board.h"
#include "y4appkit/pick_lists.h"
#include "y4appkit/point_input.h"

namespace {

constexpr int32_t kPromptColour = 4;
constexpr int32_t kRefused = 33;

// A traverse name handed on as a copy cut to 40 characters.
struct Name40 {
  uint8_t p[41] = {};
  explicit Name40(const uint8_t* from) { qor::pstr_set(p, qor::pstr_view(from), 40); }
};

// The entity that owns the figure pointer, when one came back.
void owner_of(void* edb, int32_t fk, int32_t fip, int32_t* eid) {
  if (fip == 0) return;
  int32_t oprc = 0;
  uint8_t name[41] = {};
  RDA_INF_FM_FIP(edb, fk, fip, CVT_JKD_FM_FKD(fk), eid, name, &oprc);
}

// The figure of the wanted kind under the last read point: the pick's own
// answer when no kind is wanted, else the first entry of that kind in the
// pick list. False when there is none.
bool figure_at(CCB* ccb, void* edb, int32_t* fk, int32_t* fip, int32_t* eid) {
  COD_REC at{};
  double radius = 0;
  GET_READ_ZHY(ccb, &at, &radius);
  const int32_t wanted = *fk;
  int32_t mode = wanted, f = 0, e = 0;
  const int32_t jk = wanted == 0 || wanted == 1 || wanted == 5 ? wanted : CVT_JKD_FM_FKD(wanted);
  uint8_t name[41] = {};
  bool found = false;
  SEK_XYR_EID(nullptr, edb, at.x, at.y, radius, jk, &mode, &f, &e, name, &found);
  if (!found) return false;
  if (wanted == 0) {
    if (f == 0) return false;
    *fk = mode;
    *fip = f;
    *eid = e;
    return true;
  }
  const int32_t count = MAX_REC_PRM_LST();
  for (int32_t i = 1; i <= count; ++i) {
    int32_t kind = 0, p = 0, j = 0, id = 0;
    GET_PRM_LST(i, &kind, &p, &j, &id);
    if (kind == wanted) {
      *fip = p;
      *eid = id;
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" {

void KEY_REF_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t, int32_t* eid,
                  int32_t* fip, uint8_t* enm, int32_t* key) {
  *eid = -1;
  SET_CDSP_COLOR(ccb, kPromptColour);
  *key = UIF_REF_SPNT(ccb, edb, line, column, fip, enm);
}

void KEY_REF_RPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t, int32_t* sense,
                  uint8_t* enm, uint8_t* enm2, int32_t* key) {
  SET_CDSP_COLOR(ccb, kPromptColour);
  *key = UIF_REF_RPNT(ccb, edb, line, column, sense, enm, enm2);
}

void KEY_REF_2CD(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* fip, uint8_t* enm,
                 int32_t* fip2, uint8_t* enm2, int32_t* key) {
  SET_CDSP_COLOR(ccb, kPromptColour);
  *key = UIF_REF_2CD(ccb, edb, line, column, fip, enm, fip2, enm2);
}

void KEY_EXT_2CD(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* fip, uint8_t* enm,
                 int32_t* fip2, uint8_t* enm2, int32_t* key) {
  SET_CDSP_COLOR(ccb, kPromptColour);
  *key = UIF_EXT_2CD(ccb, edb, line, column, fip, enm, fip2, enm2);
}

void KEY_REF_STRV(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t vertical,
                  const uint8_t* second, const uint8_t* first, uint8_t* enm, int32_t* key) {
  SET_CDSP_COLOR(ccb, kPromptColour);
  const Name40 s(second), f(first);
  *key = UIF_REF_STRV(ccb, edb, line, column, vertical, s.p, f.p, enm);
}

void KEY_REF_RTRV(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t vertical,
                  const uint8_t* second, const uint8_t* first, uint8_t shift, int32_t* sense,
                  uint8_t* enm, uint8_t* enm2, int32_t* key) {
  SET_CDSP_COLOR(ccb, kPromptColour);
  const Name40 s(second), f(first);
  *key = UIF_REF_RTRV(ccb, edb, line, column, vertical, s.p, f.p, shift, sense, enm, enm2);
}

void KEY_EXT_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t, bool point_cursor,
                  int32_t* eid, int32_t* fip, uint8_t* enm, int32_t* key) {
  JCI_OLD_ENM(ccb, edb, point_cursor ? 1 : 2, line, column, CVT_JKD_FM_FKD(1), 1, fip, enm, key);
  owner_of(edb, 1, *fip, eid);
}

void KEY_ESNM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
              int32_t* eid, int32_t* fip, uint8_t* enm, int32_t* key) {
  const uint8_t cursor = fk == 1 || fk == 3 ? 1 : fk == 41 ? 3 : 2;
  JCI_OLD_ENM(ccb, edb, cursor, line, column, jk, fk, fip, enm, key);
  owner_of(edb, fk, *fip, eid);
}

void KEY_EXT_RPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t, int32_t* sense,
                  uint8_t* enm, uint8_t* enm2, int32_t* key) {
  JCI_EXT_RPNT(ccb, edb, line, column, 1, sense, enm, enm2, key);
}

void KEY_EIDNM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t fk, int32_t operation,
               int32_t* eid, int32_t* fip, uint8_t* enm, uint8_t* state, int32_t* key) {
  JCI_EIDNM(ccb, edb, line, column, CVT_JKD_FM_FKD(fk), fk, operation, eid, fip, enm, key);
  *state = *eid != -1 ? 3 : 0;
}

void KEY_EREAL(CCB* ccb, void* edb, int32_t decimals, int32_t width, int32_t line, int32_t column,
               int32_t* eid, double* value, int32_t* key) {
  *eid = -1;
  SET_CDSP_COLOR(ccb, kPromptColour);
  *key = UIF_EREAL(ccb, edb, decimals, width, line, column, value);
}

void KEY_EREAL2(CCB* ccb, void* edb, int32_t decimals, int32_t width, int32_t line,
                int32_t column, int32_t* eid, double* value, int32_t* key) {
  *eid = -1;
  SET_CDSP_COLOR(ccb, kPromptColour);
  *key = UIF_EREAL2(ccb, edb, decimals, width, line, column, value);
}

void KEY_EDMS(CCB* ccb, int32_t unused, int32_t decimals, int32_t width, int32_t kind,
              int32_t line, int32_t column, int32_t* eid, double* angle, int32_t* key) {
  *eid = -1;
  SET_CDSP_COLOR(ccb, kPromptColour);
  *key = UIF_EDMS(ccb, unused, decimals, width, kind, line, column, angle);
}

void KEY_EID_PIC(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* fk, int32_t* eid,
                 int32_t* fip, int32_t* key) {
  *fip = 0;
  const bool point = *fk == 1;
  if (point) REF_QTOOLST(ccb, 1);
  CHG_CURSOL(ccb, point ? 1 : 2);
  *eid = -1;
  *key = UIF_FUNC(ccb, line, column);
  if (point) REF_QTOOLED(ccb);
  if (*key != 7 && *key != 8) {
    int32_t e = 0, f = 0;
    uint8_t name[41] = {};
    if (GET_MBD_EID(edb, &e, &f, name)) {
      *eid = e;
      *fip = f;
      *key = 6;
      return;
    }
  }
  if (*key != 6 && *key != 951) return;
  if (!figure_at(ccb, edb, fk, fip, eid)) {
    BUZZER(ccb);
    *key = kRefused;
  }
}

void KEY_FIP_PIC(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t fk, int32_t* fip,
                 int32_t* key) {
  CHG_CURSOL(ccb, 2);
  for (;;) {
    *key = UIF_FUNC(ccb, line, column);
    if (*key != 6 && *key != 951) return;
    int32_t kind = fk, eid = 0;
    if (fk != 0 && figure_at(ccb, edb, &kind, fip, &eid)) return;
  }
}

}  // extern "C"
