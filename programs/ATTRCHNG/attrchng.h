// ATTRCHNG, the attribute change: the user chooses an element kind (line,
// string, mark, symbol, arrow, paint), sets new attribute values in the
// kind's screen, marks which of them are applied and selects the elements
// to rewrite. The last kind and the mark option are kept between runs under
// command number 2811.
//
// This header is the spine: the main module (ATTRCHNG), the kind menu
// (INPSRV) and the entries of the kind modules that the kind loop calls.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4conlib/y4conlib.h"

namespace attrchng {

// The command's control block (console window and drawing).
extern CMCB cmcb;

inline constexpr int32_t kCommandNo = 2811;

// Kind (mode) numbers; the same numbers select the kind's first screen.
inline constexpr int32_t kKindMenu = 0;
inline constexpr int32_t kKindLine = 1;
inline constexpr int32_t kKindString = 2;
inline constexpr int32_t kKindMark = 3;
inline constexpr int32_t kKindSymbol = 4;
inline constexpr int32_t kKindArrow = 5;
inline constexpr int32_t kKindPaint = 6;

// The state kept by the base system between runs.
struct QOR_PACKED CMD_STATE {
  int16_t last_kind;    // the kind preselected next time
  int16_t mark_option;  // 1 on, 0 off
};
QOR_RECORD(CMD_STATE, 4);
QOR_OFFSET(CMD_STATE, mark_option, 2);

// Main module state.
extern CMD_STATE cmd_state;
extern int32_t cur_kind;      // the kind being run
extern int32_t next_kind;     // the kind of the next pass of the loop
extern int32_t part_no;       // the part number of the start, 0 without
extern bool finish_needed;    // the last pass began in a kind screen
extern bool mark_option;
extern int32_t picked_id;     // element picked on the kind menu, -1 none

// The kind of the screen that an element of a primitive kind opens from
// the kind menu; 0 for a kind that has no attribute screen.
int32_t kind_of_primitive(int32_t primitive_kind);

}  // namespace attrchng

// The command's own start and end, apart from the other commands' of these
// names.
namespace attrchng {

void INIT(int32_t part_no);
void FINISH(void);

}  // namespace attrchng

extern "C" {

// ------------------------------------------------------------ ATTRCHNG
void ATTR_CHANGE_LOOP(void);

// --------------------------------------------------------------- INPSRV
// The kind menu (screen 0): a typed kind 1 to 6, a click on a kind row or
// a picked element chooses the next kind (done stays false); 5, 7, 8 end
// the command (done true).
void KIND_MENU_INPUT(CMCB* cmcb, int32_t* next_kind, int32_t* picked_id, bool* done);

// ----------------------------------------------------- the kind modules
// Each runs its kind's screen from start to end code; pid is the element
// picked on the kind menu (the source of the initial values) or -1.
void LINE_CHANGE(CMCB* cmcb, int32_t pid);
void STRING_CHANGE(CMCB* cmcb, int32_t pid);
void MARK_CHANGE(CMCB* cmcb, int32_t pid, bool* mark_option);
void SYMBOL_CHANGE(CMCB* cmcb, int32_t pid);
void ARROW_CHANGE(CMCB* cmcb, int32_t pid);
void PAINT_CHANGE(CMCB* cmcb, int32_t pid);
// The kind's current values into the drafting mode (and the mode display
// refreshed); paint has none.
void LINE_MODE_SAVE(CMCB* cmcb);
void STRING_MODE_SAVE(CMCB* cmcb);
void MARK_MODE_SAVE(CMCB* cmcb);
void SYMBOL_MODE_SAVE(CMCB* cmcb);
void ARROW_MODE_SAVE(CMCB* cmcb);
// Closes the font selection window when it is open (FONTSEL).
void FONT_SELECT_CLOSE(void);

}  // extern "C"
