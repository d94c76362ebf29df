// The layer catalogue: TIERTOOL's working table of the layers of one drawing
// (the work drawing), one 72-byte entry per listed layer with its mark.
// Entries 1 to 500 stay in memory, the rest go to a work file of 72-byte
// records. Modules LAYBUFF (the store and the sort), BUFFWORK (loading and
// marking), LAYEXIST, LAYACCS (the layer query), LAYARRAY (the sort array)
// and MIX_ACCS (the extended mode-information file "MODEINFX.BIN").
#pragma once

#include <cstddef>
#include <cstdint>

#include "qcore/record.h"

extern "C" {

// One catalogue entry, also the record of the overflow work file. Texts are
// length-prefixed code page 932 (length byte, then 30 bytes).
struct QOR_PACKED lay_rec {
  int16_t state;        // WORK_OBJ_LAY 1 = marked, NON_WORK_LAY 2 = not marked
  int32_t lay_no;       // HOJYO_LAYNO 0 for the auxiliary-layer entry
  uint8_t lay_nm[31];   // cut to 22 bytes
  int16_t grp_no;
  int16_t clr_no;
  uint8_t note[31];     // cut to 27 bytes
};
QOR_RECORD(lay_rec, 72);
QOR_OFFSET(lay_rec, lay_no, 2);
QOR_OFFSET(lay_rec, lay_nm, 6);
QOR_OFFSET(lay_rec, grp_no, 37);
QOR_OFFSET(lay_rec, clr_no, 39);
QOR_OFFSET(lay_rec, note, 41);

// A layer's placement record as the drawing-database interface keeps it.
struct QOR_PACKED LAYTRNS {
  double x0, y0, SXF, SYF, A, SXR, SYR, dx, dy;
};
QOR_RECORD(LAYTRNS, 72);

// One 128-byte record of "MODEINFX.BIN"; page 0 carries the raster switch.
struct QOR_PACKED exmrec {
  uint8_t head[20];     // dummy, paint_dsp, senter_pic, zoom_ritu, pan_ritu
  int16_t raster_dsp;   // 0 raster layers shown, 1 hidden
  uint8_t rest[106];    // paste_lay, exstr_temp, exstr_str, exstr_copy, exstr_drag
};
QOR_RECORD(exmrec, 128);
QOR_OFFSET(exmrec, raster_dsp, 20);

// ------------------------------------------------------------ LAYBUFF
void CATALOG_BUFFER_INIT(void);
void CATALOG_BUFFER_FINISH(void);
void GET_LAY_CATALOG(int32_t count, lay_rec* rec, bool cancel);
void PUT_LAY_CATALOG(int32_t count, const lay_rec* rec, bool start);
void GET_LAY_STATE(int32_t count, int32_t* state);
void PUT_LAY_STATE(int32_t count, int32_t state);
void SORT_LAYER(uint8_t Sort_Style, bool UpSort_On);

// ------------------------------------------------------------ BUFFWORK
void BUFF_WORK_INIT(void);
// DBNAME: zero-terminated; "********" is the command's own drawing.
void ZUMEN_OPEN(const char* DBNAME);
void ZUMEN_CLOSE(void);
void LAY_BUFF_CLEAR(void);
void LAY_BUFF_SETTING(const char* DBNAME);
void INC_LAY_STATE(int32_t count);
void ALL_LAY_DISP_SET(bool all_on);
void SETLAYCOUNTRANGE(bool start, int32_t count);
void RANGE_LAY_DISP_SET(void);
int32_t LAYCOUNT_TO_LAYNO(int32_t count);
int32_t LAYNO_TO_LAYCOUNT(int32_t layno);
int16_t WHAT_IS_LAY_STATE(int32_t layno);
void LASTER_LAY_DISP_SET(bool disp);
void EX_MODE_RASTER_CHANGE(bool disp);

// ------------------------------------------------------------ LAYEXIST
bool LAY_EXIST(int32_t layno);

// ------------------------------------------------------------ LAYACCS
// laynam and note: 256-byte length-prefixed outputs.
void LAYERACCESSGET(uint8_t* dbcb, int32_t layno, uint8_t* laynam, int16_t* clrNo, int16_t* grpno,
                    int16_t* kei, LAYTRNS* trns, uint8_t* note, int16_t* disp, int32_t* rtn);

// ------------------------------------------------------------ LAYARRAY
void LAYARRAYINIT(void);
void LAYARRAYFINI(void);
void LAYARRAYCLEAR(void);
int32_t LAYARRAYCOUNT(void);
void LAYARRAYPUTDATA(const lay_rec* data);
void LAYARRAYGETDATA(lay_rec* data, int32_t cnt);
void LAYARRAYSWPDATA(int32_t cnt1, int32_t cnt2);
void LAYARRAYSORTDATA(uint8_t style, bool upsort);
// 2 equal (or both empty), 1 ST1 sorts after, 3 ST1 sorts before.
int32_t COMP_STRING(const uint8_t* ST1, const uint8_t* ST2);

// ------------------------------------------------------------ MIX_ACCS
// fnm: 256-byte length-prefixed suite path.
void EXMODEINFFILENAME(uint8_t* fnm);
void EXMODEINFFILENAME2(uint8_t* fnm);
void EXMODEEMPTYRECORD(exmrec* rec);
void EXMODEENPTYFILE(void);
void EXMODEGET(int32_t pageno, exmrec* rec);
void EXMODEPUT(int32_t pageno, const exmrec* rec);

}  // extern "C"

namespace tiertool {

inline constexpr int16_t WORK_OBJ_LAY = 1;
inline constexpr int16_t NON_WORK_LAY = 2;
inline constexpr int32_t HOJYO_LAYNO = 0;
inline constexpr int32_t MEMO_MAX = 500;
inline constexpr int32_t NOT_DEL_LAY_NO = 1;

// Sort types.
inline constexpr uint8_t So_LayNo = 0;
inline constexpr uint8_t So_LayNm = 1;
inline constexpr uint8_t So_LayGrpNo = 2;
inline constexpr uint8_t So_Note = 3;

// The number of catalogue entries (entry 1 is the auxiliary layer).
extern int32_t MAX_LAY_COUNT;
// The work drawing's control block, and 0 when it is the command's own
// drawing, 1 when it was opened by name (only then is it closed again).
extern uint8_t COMDBCB[284];
extern int32_t COMMODE;

}  // namespace tiertool
