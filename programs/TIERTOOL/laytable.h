// The layer table window: the console window in which the layer catalogue
// is listed and marked. Modules DISPLAY (the window, its heading and input
// line), CTLGDISP (the catalogue lines, scrolling and hit boxes), CONSRV
// (console routines at a place), VCSCR (the screen buffer) and RELSTR
// (number and angle texts). Every routine works on the command's console
// block. Texts are length-prefixed code page 932 unless said otherwise.
#pragma once

#include <cstdint>

#include "cmdtmpl/consrv.h"  // DISP_STR, DISP_LONG_STR, DISP_INTEGER, DISP_TITLE, DEF_COLOR, PTN_CUR_SET
#include "y4conlib/y4conlib.h"

// The layer editor's own console window, apart from the other commands' of
// these names.
namespace tiertool {

void DISP_SCREEN_INIT(void);
void DISP_SCREEN_FINISH(void);

}  // namespace tiertool

extern "C" {

// ------------------------------------------------------------ DISPLAY
void GUID_CHG(void);
void WORK_WINDOW_OPEN(void);
void DISP_WORK_LAYER(int32_t layno, int32_t inp_kind);
void DISPRANGEGUIDE(int32_t inp_kind);

// ------------------------------------------------------------ CTLGDISP
int32_t GET_WINDOW_H(void);
void DISP_CATALOG_INIT(void);
void DISP_CATALOG(int32_t start_line, int32_t w);
void DISP_CATALOG_REFRESH(int32_t chg_code);
void DISP_TOP_CHANGE(int32_t chg_code);
void DISP_LAY_STATE(int32_t count, int32_t state);
void LAY_CATALOG_RVS(int32_t layno);
void DISP_LAY_ST(int32_t layno);
int32_t HITPOS_TO_LAYCOUNT(int32_t code);
bool HIT_TO_INFO(int32_t code);
int32_t HITINFO_TO_LAYNO(int32_t code);
// ST: 256-byte length-prefixed output.
void MAKE_LAY_ST(uint8_t* ST, int32_t lay_count);
void CTLG_ERS_ST(uint8_t* ST);

// ------------------------------------------------------------ CONSRV
// Besides the template's DISP_STR, DISP_LONG_STR (texts of up to 255
// bytes), DISP_INTEGER, DISP_TITLE and DEF_COLOR (the colour string at a
// place; cmdtmpl/consrv.h): plain byte texts, reals in fields, the integer
// fields and the numbered error display.
// `nochr` bytes of a plain byte text.
void DISP_LONG_STR2(CCB* ccb, int32_t lin, int32_t clm, const void* longst, int32_t nochr);
void DISP_REAL(CCB* ccb, int32_t line, int32_t colm, int32_t SEI, int32_t SYO, double rel);
// Reads an integer of KETA digits; the ending key to rtn, the picked point
// to READ_X, READ_Y, READ_R. The integer is stored only when rtn is 0.
void GET_INTEGER(CCB* ccb, int32_t line, int32_t colm, int32_t KETA, int32_t* value, int32_t* rtn);
void GET_HALF_INT(CCB* ccb, int32_t line, int32_t colm, int32_t KETA, int32_t* value, int32_t* rtn);
void ERROR(CCB* ccb, int32_t err_kind);
void DISP_ROTATE_ANGLE(CCB* ccb, int32_t line, int32_t colm, double angle);

// ------------------------------------------------------------ VCSCR
void VCS_INIT(void);
void VCS_CLEAR(void);
void VCS_WRITE(const uint8_t* ST);
void VCS_ATR_WRITE(const uint8_t* ST);
void VCS_DISP(CCB* ccb, int32_t line, int32_t colm);

// ------------------------------------------------------------ RELSTR
// stg: 256-byte length-prefixed output.
void RELSTR(double rel, int32_t sei, int32_t syo, int32_t knd, uint8_t* stg);
void ANGSTR(double radang, uint8_t* stg);

}  // extern "C"

namespace tiertool {

// The point read with the last GET_INTEGER.
extern double READ_X, READ_Y, READ_R;

// Places of the shared hit-box array.
inline constexpr int CTLG_HIT = 3;
inline constexpr int INFO_HIT = 4;
inline constexpr int GUID_HIT = 5;
extern int16_t HIT_BOX[6];

}  // namespace tiertool
