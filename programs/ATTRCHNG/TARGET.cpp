// Target selection at the element row of a kind screen: a pick, an area or
// the elements of the last undo step, filtered by the screen's category
// and the object-selection conditions, into the pick buffer; the next
// candidate at the last pick position and the step undo.
#include "target.h"

#include "attr_srv.h"
#include "cmdtmpl/codes.h"
#include "cmdtmpl/consrv.h"
#include "cmdtmpl/db_srv.h"
#include "cmdtmpl/pick.h"
#include "inp_srv.h"
#include "y4cad_de/atrsel.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace attrchng {

// Gives a bit mask with one bit per element kind. An unknown category yields 0, which leaves only
// sets acceptable to kind_allowed().
PrimKinds target_kinds(int32_t category) {
  switch (category) {
    case kTargetLine: return kinds_of({2, 3, 4, 5, 6, 10, 11, 12, 15, 17, 18, 26, 27, 30, 31});
    case kTargetString: return kinds_of({7, 8});
    case kTargetMark: return kinds_of({9});
    case kTargetSymbol: return kinds_of({19});
    case kTargetArrow: return kinds_of({10, 11, 12, 31});
    case kTargetPaint: return kinds_of({16, 29});
    case kTargetSpecialLine: return kinds_of({2});
    default: return 0;
  }
}

int32_t target_error(int32_t category) {
  switch (category) {
    case kTargetLine: return 102;
    case kTargetString: return 107;
    case kTargetMark: return 109;
    case kTargetSymbol: return 119;
    case kTargetArrow: return 133;
    case kTargetPaint: return 116;
    default: return 100;
  }
}

}  // namespace attrchng

namespace {

using namespace attrchng;

constexpr int32_t kSetKind = 13;
constexpr int32_t kPickState = -1000;
constexpr int32_t kAreaState = -651;
constexpr int32_t kSourcePick = 1;
constexpr int32_t kSourceArea = 2;
constexpr int32_t kSourceUndo = 3;
// A pick made with pick cursor 6 takes these kinds.
constexpr PrimKinds kCursor6Kinds =
    kinds_of({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 26, 27, 29, 30, 31});

// The kinds the current pick takes, and the first element of that pick.
PrimKinds g_allowed = 0;
int32_t g_category = 0;
int32_t g_first = -1;
// The element last offered. NEXT_CANDIDATE moves it on while g_first stays, and a negative value
// means there is nothing to step from.
int32_t g_current = -1;

bool kind_allowed(int32_t kind) {
  // Sets pass in every category, since PRMID_BUFF_PUT replaces them by their members. The range
  // test must precede the shift, because shifting by a negative amount is undefined.
  return kind == kSetKind || (kind >= 0 && kind <= 31 && (g_allowed & (PrimKinds{1} << kind)));
}

int16_t kind_of(uint8_t* dbcb, int32_t pid) {
  int16_t length = 0, kind = 0, layer = 0, vfno = 0;
  uint8_t deleted = 0, written = 0;
  REP_PRM_STATUS(dbcb, pid, &length, &deleted, &written, &kind, &layer, &vfno);
  return kind;
}

// Called back during a pick and reads g_allowed at that moment, so the mask must be set before the
// pick starts.
bool accepts(uint8_t* dbcb, int32_t pid) { return kind_allowed(kind_of(dbcb, pid)); }

// A fill whose paint pattern is negative is no target of the paint screen.
bool negative_fill(uint8_t* dbcb, int32_t pid) {
  FillValues fill;
  // The pattern is examined only after read_fill succeeds; an element it cannot read as a fill is
  // not rejected here.
  return read_fill(dbcb, pid, &fill) && fill.pattern < 0;
}

void use_pick_program(int32_t row, int32_t column) {
  cmdtmpl::PickProgram p;
  p.accepts = accepts;
  p.next_code = 29;
  p.pick_line = row;
  p.pick_column = column;
  cmdtmpl::set_pick_program(p);
}

}  // namespace

extern "C" {

void TARGET_CATEGORY_SET(int32_t category) {
  g_category = category;
  g_allowed = target_kinds(category);
}

void TARGET_PICK_READ(CMCB* cmcb, int32_t row, int32_t column, int32_t* code, double* x,
                      double* y, double* r) {
  CCB* ccb = &cmcb->ccb;
  CURSOR_KIND_SET(cmcb, 2);
  CON_SHIFT_READ_OP(ccb, 0);
  CON_SET_PICK_OP(ccb, 1);
  CON_LOCATE(ccb, row, column);
  GET_FUNCTION(ccb);
  *code = CON_RTN2(ccb, x, y, r);
}

// Adds to the block the caller has opened with PRMID_BUFF_START. found reports that an element
// passed the object selection, even if the buffer did not take it, so callers check the buffer
// count as well.
void COLLECT_TARGETS(CMCB* cmcb, int32_t source, int32_t first_id, bool* found) {
  uint8_t* dbcb = cmcb->dbcb;
  *found = false;
  const bool area = source == kSourceArea;
  int32_t id = first_id;
  if (source == kSourceUndo) {
    UNDO_LIST_GET(dbcb, &id);
    if (id == -2) id = -1;
  }
  while (id >= 0) {
    bool accepted = false;
    ATRSEL_CHECK(dbcb, id, &accepted);
    if (accepted) {
      bool put = false;
      PRMID_BUFF_PUT(dbcb, area, id, &put);
      *found = true;
    }
    if (area) {
      // An area continues with its next element and an undo list with its next entry, while a
      // single pick ends after one.
      PIC_NEXT_SP(dbcb, &id);
    } else if (source == kSourceUndo) {
      UNDO_LIST_GET(dbcb, &id);
      if (id == -2) id = -1;
    } else {
      id = -1;
    }
  }
}

void UNDO_POP(CMCB* cmcb) {
  PRMID_BUFF_INIT();
  PRMID_BUFF_START();
  uint8_t* dbcb = cmcb->dbcb;
  int32_t id = -1;
  UNDO_LIST_GET(dbcb, &id);
  while (id >= 0) {
    bool put = false;
    // Unlike COLLECT_TARGETS, this puts the listed elements without checking them against the
    // object selection.
    PRMID_BUFF_PUT(dbcb, false, id, &put);
    UNDO_LIST_GET(dbcb, &id);
  }
  PRMID_BUFF_END();
}

// Loops until there is something to report: code 0 after a selection or an undo list has gone into
// the buffer, otherwise the console code that ended the input. Errors are shown here and the input
// starts again.
void TARGET_INPUT(CMCB* cmcb, int32_t category, int32_t row, int32_t column, int32_t* code) {
  CCB* ccb = &cmcb->ccb;
  uint8_t* dbcb = cmcb->dbcb;
  TARGET_CATEGORY_SET(category);
  use_pick_program(row, column);
  int32_t state = kPickState;
  bool area_started = false;
  for (;;) {
    double x = 0, y = 0, r = 0, x1 = 0, y1 = 0;
    int32_t c = cmdtmpl::kCancel;
    // Restored on every round because a pick with cursor 6 widens the mask for that pick alone.
    g_allowed = target_kinds(category);
    if (state == kPickState) {
      TARGET_PICK_READ(cmcb, row, column, &c, &x, &y, &r);
    } else {
      PICK_AREA_POSITION(cmcb, area_started, &x, &y, &x1, &y1, &c);
      // The flag holds for one read only: it tells the area input that the click which began the
      // area has already been made.
      area_started = false;
    }
    switch (c) {
      case cmdtmpl::kEnter:
      case cmdtmpl::kPick: {
        int32_t id = -1;
        int32_t source = kSourcePick;
        if (state == kPickState && c == cmdtmpl::kPick) {
          int32_t pattern = 0;
          GET_PCUR(ccb, &pattern);
          if (pattern == 6) g_allowed = kCursor6Kinds;
          PICK_PRIMITIVE_SET(cmcb, x, y, r, &id);
          // Starting point for NEXT_CANDIDATE. If the pick finds nothing, both become -1 and that
          // function does nothing; an area leaves them as they were.
          g_first = g_current = id;
        } else if (state == kAreaState) {
          source = kSourceArea;
          AREA_PRIMITIVE_SET(cmcb, x, y, x1, y1, &id);
        }
        if (id >= 0 && category == kTargetPaint && negative_fill(dbcb, id)) id = -1;
        bool found = false;
        if (id >= 0) {
          PRMID_BUFF_INIT();
          PRMID_BUFF_START();
          COLLECT_TARGETS(cmcb, source, id, &found);
          PRMID_BUFF_END();
          state = kPickState;
          // Counts the primitives to change, not the elements picked, so one set with many members
          // can exceed the limit by itself.
          const int32_t count = PRMID_BUFF_CNT();
          if (count > kSelectionMax) {
            // Too many to change: nothing of this selection is kept.
            PRMID_BUFF_INIT();
            ERROR_DISP(ccb, 154);
            break;
          }
          if (count >= 1) {
            *code = 0;
            return;
          }
        }
        // Reached when nothing was hit and also when everything hit was filtered out; the message
        // number depends on the category.
        ERROR_DISP(ccb, target_error(category));
        state = kPickState;
        break;
      }
      case cmdtmpl::kAccept:
      case cmdtmpl::kCancel:
      case cmdtmpl::kEnd:
        // During an area these codes only return to picking; a second one is needed to leave the
        // row.
        if (state == kPickState) {
          *code = c;
          return;
        }
        state = kPickState;
        break;
      case cmdtmpl::kMenuArea:
        state = kAreaState;
        area_started = false;
        break;
      case cmdtmpl::kAreaPick:
        // Ignored when an area is already being entered, so its state is not restarted.
        if (state == kPickState) {
          state = kAreaState;
          area_started = true;
        }
        break;
      case cmdtmpl::kUndoList:
        UNDO_POP(cmcb);
        *code = 0;
        return;
      default:
        *code = c;
        return;
    }
  }
}

// Replaces the last picked element by the next one at the same position. When there is none, done
// stays false and neither the buffer nor the database is touched.
void NEXT_CANDIDATE(CMCB* cmcb, bool* done) {
  *done = false;
  if (g_current < 0) return;
  uint8_t* dbcb = cmcb->dbcb;
  const int32_t start = g_current;
  int32_t candidate = -1, kind = 0;
  CADUTLPICKNEXT(dbcb, start, &candidate, &kind);
  int32_t next = -1;
  // The candidates form a ring, so meeting the start again means no other fits. The guard ends the
  // search if the ring never returns there.
  for (int32_t guard = 0; candidate >= 0 && guard < 100000; ++guard) {
    if (candidate == start) break;  // round without another candidate
    // The first picked element is accepted whatever the mask says, so stepping can come round to
    // it again.
    if (candidate == g_first || kind_allowed(kind)) {
      next = candidate;
      break;
    }
    CADUTLPICKNEXT(dbcb, candidate, &candidate, &kind);
  }
  if (next < 0) return;
  g_current = next;
  // Takes back the last step before the new element is collected, so only the element now offered
  // ends up changed.
  DATA_BASE_STEP_RECOVER(dbcb);
  PRMID_BUFF_INIT();
  PRMID_BUFF_START();
  bool put = false;
  PRMID_BUFF_PUT(dbcb, false, next, &put);
  PRMID_BUFF_END();
  *done = true;
}

void STEP_UNDO(CMCB* cmcb) { DATA_BASE_STEP_RECOVER(cmcb->dbcb); }

}  // extern "C"
