// Common modules that the task programs compile in (static library
// `taskwin`): console windows and fields, error and message windows, the
// input and display routines of the command programs, the Windows glue for
// debug output and zero-terminated text, double-byte-safe text cutting and
// file names, angle input, direction point and line crossing.
//
// The console modules of libs/conmods are built twice: declared here under the
// programs' names, and into Y4APPKIT under the names of conmods/cs_mods.h
// (OMSG here is CS_O_MSG there).
// The folder/name split and the byte-kind tests they stand on are the
// converter core's (cnvtext/cnvtext.h); STFORMAT is the console library's.
// Calls into the drawing-database interface, the primitive and geometry
// libraries, the font dialog and the unit text go through
// taskwin/outside.h.
#pragma once

#include <cstdint>

#include "cnvtext/cnvtext.h"
#include "taskwin/outside.h"
#include "y4conlib/y4conlib.h"

extern "C" {

// ------------------------------------------- console window modules
// (Y4APPKIT's names of the same routines in conmods/cs_mods.h)

void OPNCLS(uint8_t flag);  // CS_DB_MODE
// CS_OPN, CS_CLS: a window of lines by columns (rounded up to even); the
// title cut to columns - 4 bytes.
void OCON_OPEN(CCB* ccb, int32_t lines, int32_t columns, const uint8_t* title80);
void OCON_CLOSE(CCB* ccb);
void OMSG(CCB* ccb, int32_t line, int32_t column, const uint8_t* text80);
void OMSG2(CCB* ccb, int32_t line, int32_t column, const uint8_t* text80, int32_t colour);
void OMSG_ATTR(CCB* ccb, int32_t line, int32_t column, const uint8_t* text80, int32_t attribute);
void OINT(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value);
void OREL(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals, double value);
void OINT2(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value, int32_t colour);
void OINT2_ATR(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value,
               int32_t attribute);
void OREL2(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals, double value,
           int32_t colour);
void OREL2_ATR(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
               double value, int32_t attribute);
void IINT(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t* value, int32_t* status);
void IREL(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals, double* value,
          int32_t* status);
void IFUN(CCB* ccb, int32_t line, int32_t column, int32_t* status);
void I_SCAN(CCB* ccb, int32_t* status);
// The colour block (BUFFER, DSP_CLR_SET, DSP_CLR_STT) and the message block
// (DSP_MSG_INT, DSP_MSG_SET, DSP_MSG_STT), as CS_CLRSET_* and CS_MSGSET_*.
void BUFFER(CCB* ccb);
void DSP_CLR_SET(CCB* ccb, const uint8_t* line80);
void DSP_CLR_STT(CCB* ccb, int32_t start_line);
void DSP_MSG_INT(CCB* ccb);
void DSP_MSG_SET(CCB* ccb, const uint8_t* line80);
void DSP_MSG_STT(CCB* ccb, int32_t start_line);
// The same two blocks under the names other programs give them.
void BUFFER_STR_SET(CCB* ccb, const uint8_t* line80);   // DSP_CLR_SET
void BUFFER_COLOR_OUT(CCB* ccb, int32_t start_line);    // DSP_CLR_STT
void BUFFER_NEW2(CCB* ccb);                             // DSP_MSG_INT
void BUFFER_STR_SET2(CCB* ccb, const uint8_t* line80);  // DSP_MSG_SET
void BUFFER_STR_OUT(CCB* ccb, int32_t start_line);      // DSP_MSG_STT
// Text field of `width` cells (at most 80): the typed text, fitted to the
// width with blanks unless `unformatted`; status 5 gives width blanks and
// status 0 unless `unformatted`; a pick takes the text of a string element
// while the mode flag is 1.
void IMSG(CCB* ccb, int32_t line, int32_t column, int32_t width, bool unformatted,
          uint8_t* text80, int32_t* status);
// The text of a string element (kind 7 or 8) picked at (x, y).
bool ST_CHK(uint8_t* dbcb, double x, double y, double radius, uint8_t* text80);

// --------------------------------------------- error and message windows

void ERRWND(const uint8_t* message255);  // CS_ERR_WND, with KEY_FLUSH
bool ERRWND2(const uint8_t* message255);  // CS_FUN_WND
// A message window that stays open until MSGWND_CLOSE.
void MSGWND(const uint8_t* message255);
void MSGWND_CLOSE(void);

// ----------------------------- input and display of the command programs

// A set of primitive kinds 0 to 31: bit k for kind k.
typedef uint32_t PrimKinds;

void SET_POP(CCB* ccb, const uint8_t* label80, int32_t code);
void HIT_ANY(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t lines, int32_t columns,
             int32_t code);
void HIT_PICK(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t code);
void HIT_BUT(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t code);
void READ_PRM(uint8_t* dbcb, PrimKinds kinds, double x, double y, double radius,
              int32_t* element, bool* found);
void INPUT_I(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t* value, double* x,
             double* y, double* radius, int32_t* status);
void INPUT_R(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals, int32_t mode,
             double* value, double* x, double* y, double* radius, int32_t* status);
void INP_RDXY(CMCB* cmcb, int32_t line, int32_t column, double* x, double* y, int32_t* status);
void PIC_CORD(CMCB* cmcb, double x, double y, double radius, double* x_out, double* y_out);
void INP_STR80(CMCB* cmcb, int32_t line, int32_t column, int32_t max_length, int32_t shown,
               uint8_t* text80, int32_t* status);
void INP_STR256(CMCB* cmcb, int32_t line, int32_t column, int32_t max_length, int32_t shown,
                uint8_t* text255, int32_t* status);
void INP_STR2(CCB* ccb, int32_t shown, int32_t* length, uint8_t* text);  // does nothing
void INP_LEN(CMCB* cmcb, int32_t line, int32_t column, int32_t mode, double* length,
             int32_t* status);
void INP_PRM(CMCB* cmcb, int32_t line, int32_t column, PrimKinds kinds, int32_t error_number,
             int32_t* element, SHAPREC* shape, double* x, double* y, double* radius,
             int32_t* status);
bool CALLGETFNT(uint8_t* name1, uint8_t* name2);
void DSPLY_I(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value);
void DSPLY_R(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
             int32_t mode, double value);
void DIS_ANG(CCB* ccb, int32_t line, int32_t column, bool direction, double angle);
void DIS_ABXY(CCB* ccb, int32_t line, int32_t column, int32_t unused, double x, double y);
void DIS_LEN(CCB* ccb, int32_t line, int32_t column, double length);
void OUNT(CCB* ccb, int32_t line, int32_t column, int32_t unit);

// Font names of the font dialog (module Y4GF_PAS of the attribute-change
// programs): 0 when a font was chosen; both names empty otherwise.
int32_t CALLGETFNT_PAS(int32_t owner_window, uint8_t* name1, uint8_t* name2);

// -------------------------------------------------------- Windows glue

// Debug output: one line to the trace file named by QOR_DEBUG_TRACE (a host
// path, appended, UTF-8), else to standard error.
void W32SOUTPUTDEBUGSTRING(const uint8_t* text255);
void _StringtoAsciiz(char* buffer256, const uint8_t* text255);
void _AsciiztoString(uint8_t* text255, const char* z, int32_t limit);
bool _IsZenkakuLeft(uint8_t c);
int32_t _Pos2(const uint8_t* text255, uint8_t c);
void CUTCOPY(uint8_t* piece255, uint8_t* text255, int32_t start, int32_t count);
void _SEP_PATHNAME(const uint8_t* file255, uint8_t* folder255, uint8_t* name255);
void _GET_PATHNAME(uint8_t* folder255, const uint8_t* file255);
void _GET_FILENAME(uint8_t* name255, const uint8_t* file255);
void _GET_FILEEXT(uint8_t* ext255, const uint8_t* file255);

// ----------------------------------------- text cutting of the programs
// (BAISTCUT, FNAMESEP and the long split LONGFNAMESEP are the converter
// core's, cnvtext/cnvtext.h; these use lead-byte set 0x80-0x9F, 0xE0-0xFD)

void BAISTLEFT(const uint8_t* text255, int32_t count, uint8_t* result255);
void BAITRIM(const uint8_t* chars, int32_t* length);
void BAIFIT(const uint8_t* text255, int32_t width, uint8_t* result80);
void TAILADD(int32_t width, uint8_t fill, uint8_t* text80);

// ------------------------------------- angle input and line crossing

void INP_ANG(CMCB* cmcb, int32_t line, int32_t column, uint8_t direction, int32_t sign_rule,
             double* angle, int32_t* key);
void VECTER(double x0, double y0, double angle, double distance, double* x, double* y);
void DBCRSPNT(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
              double y4, double* x, double* y, double* t, double* s, bool* found);

}  // extern "C"
