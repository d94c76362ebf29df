// The fields of the cut (module INP_SRV): the object field, which collects
// picks, areas and the undo list as groups of the selection buffer, the
// cutting-line field, which takes one cutting element into the
// cutting-line store, the next candidate and back skip, and step undo.
#include <cstdlib>

#include "cmdtmpl/cmdtmpl.h"
#include "cmdtmpl/pick.h"
#include "cutter.h"
#include "cutter_main.h"
#include "pidbuf.h"
#include "qcore/record.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace cutter {

namespace {

constexpr int32_t kNothingHere = 132;   // nothing acceptable at the pick
constexpr int32_t kAllSelected = 302;   // everything found was selected already
constexpr int32_t kBufferFull = 154;
constexpr int32_t kUndoNothing = 100;   // the undo list added nothing

// Element kinds taken as the cutting element.
constexpr int16_t kLine = 2, kArc = 3, kCircle = 4, kPoly = 6, kPolyCurve = 10, kDimLine = 11;

// Data of the line kinds in the element record: behind the attributes,
// behind both arrows for a dimension line.
constexpr int kLineData = 307;
// Both offsets are odd, so the doubles behind them are unaligned and are loaded through
// qor::ld_f64. The second point of a dimension line starts at 331 + 8 * 2 = 347.
constexpr int kDimData = 331;

bool cutting_kind(int16_t kind) {
  return kind == kLine || kind == kArc || kind == kCircle || kind == kPoly || kind == kPolyCurve ||
         kind == kDimLine;
}

// The kind is the 16-bit number in the first two bytes of the record. A failed seek gives 0, which
// cutting_kind rejects, so an element that can't be reached is passed over.
int16_t element_kind(uint8_t* dbcb, int32_t pid) {
  int16_t kind = 0;
  if (DB_SEEK(dbcb, pid) != 0) return 0;
  uint8_t b[2] = {};
  DB_GET(dbcb, b, 2);
  kind = qor::ld_i16(b);
  return kind;
}

// The cutting element into the cutting-line store, replacing what was
// there.
void put_cutting_line(uint8_t* dbcb, int32_t pid, int16_t kind) {
  DBCAL_ELEMENT rec{};
  DB_SEEK(dbcb, pid);
  DB_READ_EX2(dbcb, &rec);
  const uint8_t* raw = reinterpret_cast<const uint8_t*>(&rec);
  auto real = [&](int offset, int i) { return qor::ld_f64(raw + offset + 8 * i); };
  switch (kind) {
    case kLine:
      BOUNDARY_BUFFER_PUT(bound_line(real(kLineData, 0), real(kLineData, 1), real(kLineData, 2),
                                     real(kLineData, 3)),
                          true);
      break;
    case kDimLine:
      BOUNDARY_BUFFER_PUT(
          bound_line(real(kDimData, 0), real(kDimData, 1), real(kDimData, 2), real(kDimData, 3)), true);
      break;
    case kArc:
      BOUNDARY_BUFFER_PUT(bound_arc(real(kLineData, 0), real(kLineData, 1), real(kLineData, 2),
                                    real(kLineData, 3), real(kLineData, 4), real(kLineData, 5)),
                          true);
      break;
    case kCircle:
      BOUNDARY_BUFFER_PUT(bound_circle(real(kLineData, 0), real(kLineData, 1), real(kLineData, 2)), true);
      break;
    case kPoly:
    case kPolyCurve: {
      // One straight record per segment.
      double px = 0, py = 0, x = 0, y = 0;
      // first is true for the opening segment only, so the later ones add to it. Points P1, P2, P3
      // give P1-P2 with true and P2-P3 with false; the first point alone gives no record.
      bool first = true, have_prev = false;
      while (DB_COORD_READ(dbcb, &x, &y) == 0) {
        if (have_prev) {
          BOUNDARY_BUFFER_PUT(bound_line(px, py, x, y), first);
          first = false;
        }
        px = x, py = y, have_prev = true;
      }
      break;
    }
    default: break;
  }
}

// A group made of one element (a next candidate).
void one_element_group(uint8_t* dbcb, int32_t pid) {
  bool ok = false, room = true;
  PRMID_BUFF_START(dbcb, &ok);
  if (!ok) {
    // PRMID_BUFF_START opens the highlight output before it checks for a free group, so the
    // failing path has to close it too.
    ID_DIRECT_BDSP_END(dbcb);
    return;
  }
  PRMID_BUFF_PUT(dbcb, 0, pid, &room);
  PRMID_BUFF_END(dbcb);
}

void drop_selection(uint8_t* dbcb) {
  VO_PRM_DISPLAY(dbcb, false);
  PRMID_BUFF_INIT();
}

}  // namespace

// The pick of a field: the object field at line 0, the cutting-line
// field at line 1, the cursor at column 10.
void PICK_PRIMITIVE_POSITION(CMCB* cmcb, int32_t kind, double* x, double* y, double* r, int32_t* code) {
  CCB* ccb = &cmcb->ccb;
  PTN_CUR_SET(ccb, 2);
  CON_SHIFT_READ_OP(ccb, 0);
  CON_SET_PICK_OP(ccb, 0);
  CON_LOCATE(ccb, kind == ORD_PIC2 ? 1 : 0, 10);
  GET_FUNCTION(ccb);
  *code = CON_RTN2(ccb, x, y, r);
}

// Stays in the object field until a code has to go to the main loop. kind is the local state:
// ORD_PIC1 for a single pick, kMenuArea for an area. Each pick or area becomes one group, kept
// only if it added an element.
void INPUT_PRIMITIVE_GET(CMCB* cmcb, int16_t mode, int32_t* code) {
  using namespace cmdtmpl;
  uint8_t* dbcb = cmcb->dbcb;
  CCB* ccb = &cmcb->ccb;
  int32_t kind = ORD_PIC1;
  bool def_xy = false;
  for (;;) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, r = 0;
    int32_t c = kCancel;
    if (kind == ORD_PIC1)
      cutter::PICK_PRIMITIVE_POSITION(cmcb, kind, &x0, &y0, &r, &c);
    else
      PICK_AREA_POSITION(cmcb, def_xy, &x0, &y0, &x1, &y1, &c);
    switch (c) {
      case kEnter:
      case kPick: {
        // In MODE_NEW the old selection goes before the pick is evaluated, so a pick that finds
        // nothing leaves it empty. PICK_PRIMITIVE_SET then meets no selected candidate, and so
        // takes none out.
        if (mode == MODE_NEW) drop_selection(dbcb);
        int32_t pid = -1, first = -1;
        bool removed = false, area = false;
        if (kind == ORD_PIC1 && c == kPick) {
          PICK_PRIMITIVE_SET(cmcb, x0, y0, r, &first, &pid, &removed);
        } else if (kind == kMenuArea) {
          area = true;
          AREA_PRIMITIVE_SET(cmcb, x0, y0, x1, y1, &pid);
        }
        // Taken before the group opens, to tell later whether it added anything. An element taken
        // out keeps its place as -1, so it doesn't lower this count.
        const int before = PRMID_BUFF_CNT();
        bool leave = false;
        if (pid != -1) {
          CROSS_FLG_INIT();
          bool ok = false, room = true;
          PRMID_BUFF_START(dbcb, &ok);
          if (!ok) {
            ID_DIRECT_BDSP_END(dbcb);
            ERROR_DISP(ccb, kBufferFull);
          } else {
            PRMID_DRAG_PUT(area, x0, y0, x1, y1);
            if (!area) {
              PRMID_BUFF_PUT(dbcb, 0, pid, &room);
            } else {
              // PRMID_BUFF_PUT sets room to true at the start of each call, so the walk has to
              // stop at the first false or a later call could hide it.
              for (int32_t p = pid; p != -1 && room; PIC_NEXT_SP(dbcb, &p)) PRMID_BUFF_PUT(dbcb, 0, p, &room);
            }
            PRMID_BUFF_END(dbcb);
            if (!room) {
              // The whole group goes, including the elements that did fit: with 5 selected before,
              // the count is 5 again.
              PRMID_BUFF_BACKSKIP(dbcb);
              ERROR_DISP(ccb, kBufferFull);
            } else if (PRMID_BUFF_CNT() > before) {
              // In MODE_NEW one successful group ends the field; otherwise picks go on adding
              // groups until another code leaves it.
              leave = mode == MODE_NEW;
              VO_RECT_DISPLAY(dbcb, PRMID_INDEX_CNT(), true);
            } else {
              // True when an element not yet selected failed the attribute check, even if others
              // in the area were selected already.
              const bool refused = PRMID_BUFF_ATTFLG();
              PRMID_BUFF_BACKSKIP(dbcb);
              ERROR_DISP(ccb, refused ? kNothingHere : kAllSelected);
            }
          }
        } else if (!removed) {
          // A pick that took a selected element out also has pid -1, but it did its work and gets
          // no message.
          ERROR_DISP(ccb, kNothingHere);
        }
        kind = ORD_PIC1;
        if (leave) {
          *code = kPick;
          return;
        }
        break;
      }
      case kAccept:
      case kCancel:
      case kEnd:
        // During an area these codes only go back to the single pick; the field itself is left
        // from there.
        if (kind == ORD_PIC1) {
          *code = c;
          return;
        }
        kind = ORD_PIC1;
        break;
      case kMenuArea:
        def_xy = false;
        kind = kMenuArea;
        break;
      case kAreaPick:
        if (kind == ORD_PIC1) {
          def_xy = true;
          kind = kMenuArea;
        }
        break;
      case kUndoList: UNDO_POP(cmcb, mode); break;
      default: *code = c; return;
    }
  }
}

void INPUT_CUTTER_LINE(CMCB* cmcb, int32_t* code) {
  uint8_t* dbcb = cmcb->dbcb;
  for (;;) {
    double x = 0, y = 0, r = 0;
    int32_t c = cmdtmpl::kCancel;
    cutter::PICK_PRIMITIVE_POSITION(cmcb, ORD_PIC2, &x, &y, &r, &c);
    if (c != cmdtmpl::kPick) {
      *code = c;
      return;
    }
    int32_t pid = -1;
    PIC_PRM(dbcb, x, y, r, &pid);
    // Assigned inside the loop condition, so when the walk stops on an element, kind belongs to
    // that pid.
    int16_t kind = 0;
    while (pid != -1 && !cutting_kind(kind = element_kind(dbcb, pid))) PIC_NEXT_SP(dbcb, &pid);
    if (pid == -1) {
      ERROR_DISP(&cmcb->ccb, kNothingHere);
      continue;
    }
    put_cutting_line(dbcb, pid, kind);
    *code = cmdtmpl::kPick;
    return;
  }
}

void INPUT_PRIMITIVE_CHANG(CMCB* cmcb, int32_t code) {
  uint8_t* dbcb = cmcb->dbcb;
  if (code == cmdtmpl::kMenuNextCutter) {
    int32_t pid = -1;
    double x = 0, y = 0, r = 0;
    // Fetched before anything is dropped, so the selection stays when there is no candidate.
    // Otherwise the candidate replaces the last group: of groups A and B, B goes and A stays.
    MOVE_PRIMITIVE_NEXT(cmcb, &pid, &x, &y, &r);
    if (pid == -1) return;
    PRMID_BUFF_BACKSKIP(dbcb);
    one_element_group(dbcb, pid);
  } else if (code == cmdtmpl::kMenuBackSkip) {
    PRMID_BUFF_BACKSKIP(dbcb);
  }
}

void DISPOS_STEP_UNDO(CMCB* cmcb, bool* done) { DATA_BASE_STEP_RECOVER2(cmcb->dbcb, done); }

void UNDO_POP(CMCB* cmcb, int16_t mode) {
  uint8_t* dbcb = cmcb->dbcb;
  CCB* ccb = &cmcb->ccb;
  int32_t pid = -1;
  UNDO_LIST_GET(dbcb, &pid);
  // Either value ends the list. Returning before drop_selection keeps the selection when the list
  // is empty, even in MODE_NEW.
  if (pid == -1 || pid == -2) return;
  if (mode == MODE_NEW) drop_selection(dbcb);
  const int before = PRMID_BUFF_CNT();
  bool ok = false, room = true;
  PRMID_BUFF_START(dbcb, &ok);
  if (!ok) {
    ID_DIRECT_BDSP_END(dbcb);
    ERROR_DISP(ccb, kBufferFull);
    return;
  }
  PRMID_DRAG_PUT(false, 0, 0, 0, 0);
  while (pid != -1 && pid != -2) {
    PRMID_BUFF_PUT(dbcb, 0, pid, &room);
    if (!room) break;
    UNDO_LIST_GET(dbcb, &pid);
  }
  // Needed on the full path too: it closes the highlight output before PRMID_BUFF_BACKSKIP opens
  // its own.
  PRMID_BUFF_END(dbcb);
  if (!room) {
    PRMID_BUFF_BACKSKIP(dbcb);
    ERROR_DISP(ccb, kBufferFull);
  } else if (PRMID_BUFF_CNT() == before) {
    // An empty group left here would use up one of the PID_GROUP_MAX places and one back skip.
    PRMID_BUFF_BACKSKIP(dbcb);
    ERROR_DISP(ccb, kUndoNothing);
  } else {
    VO_RECT_DISPLAY(dbcb, PRMID_INDEX_CNT(), true);
  }
}

}  // namespace cutter
