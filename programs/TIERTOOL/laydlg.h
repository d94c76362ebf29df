// The layer table dialogue: the screen in which the user marks the layers
// an edit operation works on. Modules INITFNSH (start and end, the
// display-item word kept between runs), MAININP (the dialogue loop and the
// sort) and INPUTSUB (layer number, pick and range input).
#pragma once

#include <cstdint>

// The command's own start and end, apart from the other commands' of these
// names.
namespace tiertool {

void INIT(void);
void FINISH(int32_t layno, bool cancel);

}  // namespace tiertool

extern "C" {

// ------------------------------------------------------------ INITFNSH
// DB_NAME: zero-terminated; "********" is the command's own drawing.
void INIT_SUB(const char* DB_NAME);
void FINISH_SUB(int32_t layno, bool cancel);
void GET_DISP_FLAGS(uint16_t* flags);
void SET_DISP_FLAGS(uint16_t flags);

// ------------------------------------------------------------ MAININP
void INPUT_WORK(uint8_t* zdbcb, int32_t* work_layno, bool* cancel_flag);
bool GET_BIKO_MODE(void);
// s: 3-byte length-prefixed output ("▲", "▼" or two blanks).
void CNK_SANKAKU(uint8_t wk, uint8_t* s);
void SORT_MODE_SET(uint8_t wk);
void SORT_PROC(void);
void CON_HIT_ALLOW(bool allow);

// ------------------------------------------------------------ INPUTSUB
int32_t GETINPKIND(void);
void SETINPKIND(void);
void INP_WORK_LAYNO(int32_t* work_layno, int32_t* rtn);
void INPUTRANGE(int32_t count);
bool PICK_LAYNO(int32_t* layno);
void GET_WORK_LAYNO(int32_t* layno);

}  // extern "C"

namespace tiertool {

// Display-item bits of the stored word.
enum LAYDSPITM : int {
  LAYDSPITM_GROUP = 0,
  LAYDSPITM_NOTE = 1,
  LAYDSPITM_VERNEW = 2,
  LAYDSPITM_SRTNO = 3,
  LAYDSPITM_SRTNAM = 4,
  LAYDSPITM_SRTGRP = 5,
  LAYDSPITM_UPSORT = 6,
  LAYDSPITM_BIKO = 7,
};
inline constexpr uint16_t bit(LAYDSPITM item) { return uint16_t(1u << item); }

// INP_KIND values.
inline constexpr int32_t NOT_RANGE = 1;
inline constexpr int32_t START_LAY = 2;
inline constexpr int32_t FINISH_LAY = 3;

// Console error numbers of the dialogue.
inline constexpr int32_t LAY_NO_1_ERR = 202;
inline constexpr int32_t LAY_NOT_DEF_ERROR = 231;

// Codes of the dialogue's keys, hit boxes and popup items.
inline constexpr int32_t NON_Function = 0;
inline constexpr int32_t READ_KEY = 6;
inline constexpr int32_t CANCEL = 7;
inline constexpr int32_t JIKOUHO = 29;
inline constexpr int32_t MAEKOUHO = 30;
inline constexpr int32_t ALL_DISP = -201;
inline constexpr int32_t ALL_NONDISP = -202;
inline constexpr int32_t RANGE_INP = -203;
inline constexpr int32_t DSPITEM_INP = -204;
inline constexpr int32_t OUTTEXT_INP = -205;
inline constexpr int32_t FUN_START_LAY = -300;
inline constexpr int32_t FUN_FINISH_LAY = -301;
inline constexpr int32_t NO_SORT = -401;
inline constexpr int32_t NAME_SORT = -402;
inline constexpr int32_t GRP_SORT = -403;
inline constexpr int32_t BIKO_CHG = -404;
inline constexpr int32_t WINDOW_SIZE_CHANGE = -999;

// The dialogue's state as the window modules read it.
extern uint8_t Sort_Style;
extern bool UpSort_On;
extern bool BIKO_MODE;
extern bool DEKA;
extern int32_t INP_KIND;

}  // namespace tiertool
