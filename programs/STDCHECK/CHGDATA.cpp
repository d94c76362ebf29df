// CHGDATA: the attribute change of picked elements through the element
// rewrite of the repair, one undo step a call.
#include "chgdata.h"

#include <cstring>

#include "dbsrv.h"
#include "dbsrv_chg.h"
#include "y4cad_de/atrsel.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// Applies new attributes to a picked element, to the members of a set, or in mode 2 to the element
// and those the pick reports after it. The same Change goes through each rewrite, so they share
// one break point flag and one result. An attribute of -1 is passed on as no change.
constexpr int16_t kSetKind = 13;

struct Change {
  int32_t layer, colour, paint, width, line_kind;
  bool break_point = false;
  bool changed = false;
};

// Rewrites one element when it can be reached and passes the user's
// attribute filter; the text height is kept.
void change_sub(uint8_t* dbcb, int32_t element, Change& c) {
  // The seek works on a copy, so the caller's position stays put.
  uint8_t copy[kDbcalDbcbSize];
  std::memcpy(copy, dbcb, sizeof copy);
  if (DB_SEEK(copy, element) != 0) return;
  bool subject = false, passes = false;
  ATRSEL_CHECK2(copy, element, &subject, &passes);
  if (!subject || !passes) return;
  bool done = false;
  DB_CHANGE_ATTR(copy, element, c.layer, c.colour, c.paint, c.width, c.line_kind, -1.0, &c.break_point, &done);
  // Only ever raised, so one rewritten element is enough to report a change.
  if (done) c.changed = true;
}

}  // namespace

namespace stdcheck {

void CHANGE_ATTRIB_DB(uint8_t* dbcb, int32_t element, int32_t mode, int32_t layer, int32_t colour,
                      int32_t width, int32_t line_kind, bool* changed) {
  *changed = false;
  Change c{layer, colour, -1, width, line_kind};
  if (colour != -1) {
    uint8_t rgbf[4], name[81];
    DB_REP_COLORINFO2(dbcb, int16_t(colour), rgbf, name);
    int16_t paint = -1;
    // The paint number is searched from the new colour's values; without a match it stays -1.
    if (DB_SEK_PAINTCOLOR(dbcb, rgbf, true, &paint)) c.paint = paint;
  }
  if (element == -1) return;
  uint8_t copy[kDbcalDbcbSize];
  std::memcpy(copy, dbcb, sizeof copy);
  if (DB_SEEK(copy, element) != 0) return;
  DBCAL_ELEMENT rec{};
  if (DB_READ_EX2(copy, &rec) != 0) return;
  if (rec.kind == kSetKind) {
    int32_t member = element;
    // The first call, with 1, starts from the set itself; those with 0 step on from the last
    // member.
    bool more = CADUTLSETPRIMREPORT(dbcb, 1, &member);
    while (more && member != -1) {
      change_sub(dbcb, member, c);
      more = CADUTLSETPRIMREPORT(dbcb, 0, &member);
    }
  } else if (mode == 2) {
    change_sub(dbcb, element, c);
    uint8_t pick[kDbcalDbcbSize];
    // This copy lives through the loop, since each PIC_NEXT_SP call continues from it.
    std::memcpy(pick, dbcb, sizeof pick);
    int32_t next = -1;
    PIC_NEXT_SP(pick, &next);
    while (next != -1) {
      change_sub(dbcb, next, c);
      PIC_NEXT_SP(pick, &next);
    }
  } else {
    change_sub(dbcb, element, c);
  }
  *changed = c.changed;
}

}  // namespace stdcheck
