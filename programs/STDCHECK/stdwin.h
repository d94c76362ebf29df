// The command's windows: the spine (STDCHECK), the standard-drawing edit
// window (CHGLAYDG), the add-standard-layers window (ADDLAYDG), the element
// picking and rectangles (PICKSRV, RAB_SRV), the inputs (INP_SRV), the
// check dialog (CHKDLG), its message window (ERRMSG), the correction list
// (LISTMAIN), the per-kind correction dialogs (SUBDLG) and the paper and
// origin dialogs (EDITDLG). They work on the command's drawing, the
// framework's DBCB; each window keeps its own console block.
#pragma once
#include <cstdint>
#include <string>

#include "chkmain.h"
#include "buffsrv.h"
#include "y4conlib/y4conlib.h"

extern "C" {

// ------------------------------------------------------------ spine
void COM_INIT(void);
void COM_MAIN(void);
void COM_TERM(void);

// ------------------------------------------------------------ edit window
inline constexpr int32_t kEditLeft = 500, kEditCheck = 501;
void CHANGELAYERINIT(void);
void CHANGELAYERFINI(void);
int32_t CHANGELAYER(void);

// ------------------------------------------------------------ add window
void ADDLAYERINIT(void);
void ADDLAYERFINI(void);
// 0 when layers were created, -1 otherwise.
int32_t ADDLAYER(void);

// ------------------------------------------------------------ picking
// (PTN_CUR_SET and the element field: picksrv.h)

// ------------------------------------------------------------ rectangles
// (RABER_DRAG_INIT/FINISH and RABER_RECT_START/END: cmdtmpl/pick.h)
void DRAG_RECT_START(uint8_t* dbcb, double w, double h);
void DRAG_RECT_END(uint8_t* dbcb);
void VO_RECT_START(uint8_t* dbcb, double x, double y, double h, double w);
void VO_RECT_END(uint8_t* dbcb);

// ------------------------------------------------------------ inputs
// The template's area window on the window's console and the command's
// drawing; code 6 when both corners were given.
void STD_PICK_AREA_POSITION(CCB* ccb, uint8_t* dbcb, bool first_given, double* x0, double* y0,
                            double* x1, double* y1, int32_t* code);
// Codes: colour 200 typed / 201 picked, width 210 / 211, kind 220 / 221.
void INPUT_CLR_NO(CCB* ccb, uint8_t* dbcb, int32_t row, int32_t column, int32_t digits, int32_t* colour,
                  int32_t* code);
void INPUT_LWD_NO(CCB* ccb, uint8_t* dbcb, int32_t row, int32_t column, int32_t digits, int32_t* width,
                  int32_t* code);
void INPUT_LKD_NO(CCB* ccb, uint8_t* dbcb, int32_t row, int32_t column, int32_t digits, int32_t* kind,
                  int32_t* code);
void INP_INT_PICK(CCB* ccb, uint8_t* dbcb, int32_t pattern, int32_t row, int32_t column, int32_t minimum,
                  int32_t maximum, int32_t digits, uint32_t kinds, int32_t* value, int32_t* element,
                  int32_t* code);
void INPUT_PICK(CCB* ccb, uint8_t* dbcb, int32_t row, int32_t column, double* x, double* y, double* r,
                int32_t* code);
void INP_BASE_XY(CCB* ccb, uint8_t* dbcb, int32_t row, int32_t column1, int32_t column2, bool second,
                 bool to_world, double* x, double* y, int32_t* code);

// ------------------------------------------------------------ check side
void CHECKMAIN(void);
void CHECKDIALOGINIT(void);
void CHECKDIALOGFINI(void);
bool CHECKDIALOGWAKE(void);
void DISP_ERROR_INI(void);
void DISP_ERROR_FIN(void);
bool DISP_ERROR_MSG(int16_t result);
void LIST_MAIN_INIT(void);
void LIST_MAIN_FINI(void);
bool LIST_MAIN_WAKE(uint8_t* dbcb, STANDARD_SELECTION selection, int32_t kind);
void SUB_DIALOG_INIT(void);
void SUB_DIALOG_FINI(void);
bool SUB_DIALOG_WAKE(uint8_t* dbcb, CHECK_RESULT* record, STANDARD_SELECTION selection, bool* redraw_all);
void EDIT_DIALOG_INIT(void);
void EDIT_DIALOG_FINI(void);
bool EDIT_PAPER_WAKE(void);
bool EDIT_AREA_WAKE(void);

}  // extern "C"

namespace stdcheck {

// Window texts: the code page 932 bytes of a user-defined character, and
// a run of it.
std::string gaiji(uint16_t code, int times = 1);
// The user-defined character `k` (1..18) of the command's set.
std::string command_gaiji(int k);
// Writes the colour rows, then the text rows, from row 0 (the two line
// buffers of the console modules).
void put_rows(CCB* ccb, const std::string* texts, const std::string* colours, int rows);
// Closes a window of the command when it is open: its hit boxes, the
// window, the flag.
void close_console(CCB* ccb, bool* open);
// A text fitted to n bytes (cut on a character boundary, blanks after).
std::string fitted(std::string_view text, int n);
std::string padded_int(int32_t value, int width, char fill = ' ');
void show(CCB* ccb, int32_t row, int32_t column, std::string_view text);
void show_colour(CCB* ccb, int32_t row, int32_t column, std::string_view text, int32_t colour);
// The line the command's last run leaves for the terminal at the process's
// end (in the terminal's encoding; empty when it has nothing to say): that
// none of the drawing's layers is a layer of the standard.
const std::string& end_note();

}  // namespace stdcheck
