// Interactive value inputs (an angle, a distance typed, handed over or
// measured on a picked straight line, through either real field), the JCI
// wrappers in the prompt colour, and the guides of list frames and survey
// coordinates.
#include <cstring>
#include <string>

#include "clients/appkit_clients.h"
#include "console/console_internal.h"
#include "entities/enames_internal.h"
#include "console/input_internal.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/message_board.h"
#include "y4appkit/pick_lists.h"
#include "y4appkit/point_input.h"

namespace {

// Set by the JCI wrappers before each input they start. They don't set the earlier colour back
// afterwards.
constexpr int32_t kPromptColour = 4;
constexpr int32_t kLineFigure = 5;

// The length of the straight line under the last read point, under the
// calculation conditions; false when the pick finds none (an arc, a line
// whose end points are missing, nothing).
bool picked_line_length(CCB* ccb, void* edb, double* length) {
  COD_REC at{};
  double radius = 0;
  GET_READ_ZHY(ccb, &at, &radius);
  int32_t mode = kLineFigure, fip = 0, eid = 0;
  uint8_t name[41] = {};
  // Only found is used from this search. The line itself is taken from the pick list read below.
  bool found = false;
  SEK_XYR_EID(nullptr, edb, at.x, at.y, radius, 0, &mode, &fip, &eid, name, &found);
  if (!found) return false;
  const int32_t count = MAX_REC_PRM_LST();
  // The pick list counts from 1. The first entry of kind 5 decides: with kinds 1, 5, 5 the second
  // entry is used, and if it proves unsuitable the function returns false without trying the
  // third.
  for (int32_t i = 1; i <= count; ++i) {
    int32_t fk = 0, line = 0, jk = 0, id = 0;
    GET_PRM_LST(i, &fk, &line, &jk, &id);
    if (fk != kLineFigure) continue;
    SLN_REC rec{};
    // The read takes the record number by pointer and signals failure by leaving 0 there, so a
    // copy is passed and tested afterwards.
    int32_t n = line;
    RD_FDB_SLN(edb, &n, &rec);
    if (n == 0 || rec.kind != 0) return false;
    COD_REC s{}, e{};
    int32_t ns = rec.p1, ne = rec.p2;
    RD_FDB_PNT(edb, &ns, &s);
    RD_FDB_PNT(edb, &ne, &e);
    // Tested before the calculation, so *length is untouched whenever false is returned.
    if (ns <= 0 || ne <= 0) return false;
    double direction = 0;
    appkit::CALC_LARECSUB(s.x, s.y, e.x, e.y, length, &direction);
    return true;
  }
  return false;
}

using RealField = int16_t (*)(CCB*, int32_t, int32_t, int32_t, int32_t, double*);

// A distance read with the field given (UIF_REAL or UIF_REAL2): a length
// handed over wins, a pick measures the straight line under it, any other
// pick asks again.
int16_t distance(RealField field, CCB* ccb, void* edb, int32_t decimals, int32_t width,
                 int32_t line, int32_t column, double* value) {
  // Paired with REF_QTOOLED after the loop. The loop is left only by break, so that the tool is
  // always ended; a return inside it would skip that.
  REF_QTOOLST(ccb, 2);
  CHG_CURSOL(ccb, 2);
  int16_t key = 0;
  for (;;) {
    key = field(ccb, line, column, width, decimals, value);
    double handed = 0;
    uint8_t flag = 0;
    // Asked after every return of the field and before the key is looked at, so a handed-over
    // length wins whatever key ended the field.
    GET_MESSAGE_LENGTH(&handed, &flag);
    if (flag & 1) {
      *value = handed;
      // Key 0 replaces the key that ended the field, and the value is redrawn because it didn't
      // come from typing.
      key = 0;
      UDSP_REAL(ccb, line, column, width, decimals, handed);
      break;
    }
    // Keys 6 and 951 are handled as picks. Any other key ends the input and is returned with the
    // value as the field left it.
    if (key != 6 && key != 951) break;
    double length = 0;
    // When no straight line is found, nothing is stored and the loop runs the field again.
    if (picked_line_length(ccb, edb, &length)) {
      *value = length;
      key = 0;
      UDSP_REAL(ccb, line, column, width, decimals, length);
      break;
    }
  }
  REF_QTOOLED(ccb);
  return key;
}

}  // namespace

extern "C" {

// The kind selects the tool, the field and the display routine together. Kind 1 uses tool 4 with
// UIF_ANG; kind 7 is reported as a bad value, starts no tool, and still reads through UIF_ANG.
int16_t UIF_EDMS(CCB* ccb, int32_t, int32_t decimals, int32_t width, int32_t kind, int32_t line,
                 int32_t column, double* angle) {
  if (kind >= 0 && kind <= 2) {
    REF_QTOOLST(ccb, kind == 0 ? 3 : kind == 1 ? 4 : 5);
  } else {
    appkit::report_bad_value("角度種別", kind);
  }
  CHG_CURSOL(ccb, 2);
  int16_t key = kind == 0   ? UIF_KAITEN(ccb, line, column, width, decimals, angle)
                : kind == 2 ? UIF_HOUKOU(ccb, line, column, width, decimals, angle)
                            : UIF_ANG(ccb, line, column, width, decimals, angle);
  double handed = 0;
  uint8_t flag = 0;
  GETM_ANG(&handed, &flag);
  // A handed-over angle replaces the typed one and turns the key into 0. There is no loop as in
  // distance, so a pick key goes back to the caller.
  if (flag & 1) {
    *angle = handed;
    key = 0;
    if (kind == 0) UDSP_KAITEN(ccb, line, column, width, decimals, handed);
    else if (kind == 2) UDSP_HOUKOU(ccb, line, column, width, decimals, handed);
    else UDSP_ANG(ccb, line, column, width, decimals, handed);
  }
  // Must repeat the condition that started the tool, so that a tool is ended only if one was
  // begun.
  if (kind >= 0 && kind <= 2) REF_QTOOLED(ccb);
  return key;
}

int16_t UIF_EREAL(CCB* ccb, void* edb, int32_t decimals, int32_t width, int32_t line,
                  int32_t column, double* value) {
  return distance(UIF_REAL, ccb, edb, decimals, width, line, column, value);
}

int16_t UIF_EREAL2(CCB* ccb, void* edb, int32_t decimals, int32_t width, int32_t line,
                   int32_t column, double* value) {
  return distance(UIF_REAL2, ccb, edb, decimals, width, line, column, value);
}

// ------------------------------------------------------------- wrappers

void JCI_EXT_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t* fip,
                  uint8_t* enm, int32_t* key) {
  SET_CDSP_COLOR(ccb, kPromptColour);
  *key = UIF_EXT_SPNT(ccb, edb, line, column, jk, fip, enm);
}

void JCI_OLD_ENM(CCB* ccb, void* edb, uint8_t cursor, int32_t line, int32_t column, int32_t jk,
                 int32_t fk, int32_t* fip, uint8_t* enm, int32_t* key) {
  SET_CDSP_COLOR(ccb, kPromptColour);
  *key = UIF_OLD_ENM(ccb, edb, cursor, line, column, jk, fk, fip, enm);
}

void JCI_NEW_ENM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
                 int32_t* fip, uint8_t* enm, int32_t* key) {
  SET_CDSP_COLOR(ccb, kPromptColour);
  *key = UIF_NEW_ENM(ccb, edb, line, column, jk, fk, fip, enm);
}

void JCI_EXT_ENM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
                 int32_t* fip, uint8_t* enm, int32_t* key) {
  SET_CDSP_COLOR(ccb, kPromptColour);
  *key = UIF_EXT_ENM(ccb, edb, line, column, jk, fk, fip, enm);
}

void JCI_EXT_RPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t* sense,
                  uint8_t* enm, uint8_t* enm2, int32_t* key) {
  SET_CDSP_COLOR(ccb, kPromptColour);
  *key = UIF_EXT_RPNT(ccb, edb, line, column, jk, sense, enm, enm2);
}

void JCI_REF_ENM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
                 int32_t* fip, uint8_t* enm, int32_t* key) {
  // Kinds 1 and 3 get cursor 1, the rest 2. The colour and the key are both handled by
  // JCI_OLD_ENM.
  JCI_OLD_ENM(ccb, edb, fk == 1 || fk == 3 ? 1 : 2, line, column, jk, fk, fip, enm, key);
}

// Asks for an entity and also resolves its id. The loop repeats only when the entity's operation
// record doesn't suit; every other outcome reaches the return at the end of the first pass.
void JCI_EIDNM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
               int32_t operation, int32_t* eid, int32_t* fip, uint8_t* enm, int32_t* key) {
  for (;;) {
    SET_CDSP_COLOR(ccb, kPromptColour);
    *key = UIF_NEW_ENM(ccb, edb, line, column, jk, fk, fip, enm);
    if ((*key == 0 || *key == 6 || *key == 951) && *fip != 0) {
      int32_t found = 0, oprc = 0;
      uint8_t name[41] = {};
      RDA_INF_FM_FIP(edb, fk, *fip, 0, &found, name, &oprc);
      // Checked only if the caller brought no id and named an operation. With *eid = 0 and
      // operation = 3, an entity recorded under 5 gives the message and a new prompt; with *eid =
      // 12 it is accepted unchecked. *eid is written only after this test, so a retry is checked
      // again.
      if (found > 0 && *eid <= 0 && operation > 0) {
        // The operation record of the entity must be an element record
        // (kind 0 or 1) of the caller's operation kind.
        uint8_t record[42] = {};
        appkit::GET_OPRC_ID(appkit::kept_ocb(), found, record);
        const bool suits = record[0] <= 1 && qor::ld_i16(record + 1) == operation;
        if (!suits) {
          const qor::PStr text("データ種別が違うので、訂正できません");
          APERROR(31, text.raw());
          continue;
        }
      }
      if (found > 0) *eid = found;
    }
    // No figure gives -1. A figure whose id wasn't found leaves the caller's *eid as it was.
    if (*fip == 0) *eid = -1;
    return;
  }
}

// ------------------------------------------------------------- guides

void CDSP_LST_GUIDE(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t rows) {
  // The frame characters are two columns wide, so an odd width can't be drawn and is ignored, as
  // is a negative one.
  if (width % 2 != 0 || width < 0) return;
  const int32_t w = width / 4;
  auto frame = [](int32_t n) {
    std::string s;
    for (int32_t i = 0; i < n; ++i) s += "─";
    return s;
  };
  // Keeps the corner above the side bar at column + width. Width 20 gives w = 5 and after = 4, so
  // ten characters fill 20 columns before the corner; width 22 gives 5 and 5, so eleven fill 22.
  const int32_t after = width % 4 == 2 ? w : w - 1;
  const qor::PStr top(frame(w) + "▲" + frame(after) + "┐");
  const qor::PStr bottom(frame(w) + "▼" + frame(after) + "┘");
  const qor::PStr side("│");
  CDSP_STR(ccb, 1, line, column, top.raw());
  for (int32_t i = 1; i <= rows; ++i) CDSP_STR(ccb, 1, line + i, column + width, side.raw());
  // The sides take lines line + 1 to line + rows, so the whole frame covers rows + 2 lines.
  CDSP_STR(ccb, 1, line + rows + 1, column, bottom.raw());
}

void CDSP_SVY_XY_GUIDE(CCB* ccb, int32_t line, int32_t column, uint8_t kind) {
  const qor::PStr mark("◆");
  CDSP_STR(ccb, 2, line, column, mark.raw());
  const char* text = kind == 0   ? "線◆:"
                     : kind == 1 ? "P=X[            ]Y[            ]"
                     : kind == 2 ? " 点 [                      ]"
                                 : nullptr;
  // For a kind above 2 only the mark, already drawn, appears.
  if (!text) return;
  const qor::PStr guide(text);
  // Starts two columns on, just past the double-width mark.
  CDSP_STR(ccb, 3, line, column + 2, guide.raw());
}

}  // extern "C"
