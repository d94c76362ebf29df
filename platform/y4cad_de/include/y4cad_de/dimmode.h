// The dimension mode record `dimmode` (464 bytes) and DIM_MODE_GET, which
// fills it from a drawing's mode information. The DXF input conditions keep
// the record byte for byte in their file, so its layout is fixed: booleans
// one byte (0 or 1), 16-bit integers, 8-byte reals, strings a length byte
// and room for 80 characters (81 bytes), all packed.
#pragma once

#include <cstdint>

#include "qcore/record.h"

struct QOR_PACKED DimArrowRec {
  int16_t dim_kind;
  int16_t arw_kind;
  double arw_size;
  double str_size;
  bool str_flg;
};
QOR_RECORD(DimArrowRec, 21);

struct QOR_PACKED LenUnitRec {
  bool flg;
  int16_t unit;
  bool large;
  int16_t figre;
};
QOR_RECORD(LenUnitRec, 6);

struct QOR_PACKED AngUnitRec {
  bool flg;
  int16_t unit;
  int16_t figre;
};
QOR_RECORD(AngUnitRec, 5);

struct QOR_PACKED DimStrRec {
  bool front_flg;
  uint8_t front_str[81];
  bool back_flg;
  uint8_t back_str[81];
};
QOR_RECORD(DimStrRec, 164);

// tick_rec, cent_rec and assist_rec: a flag and a size.
struct QOR_PACKED DimFlagSizeRec {
  bool flg;
  double size;
};
QOR_RECORD(DimFlagSizeRec, 9);

struct QOR_PACKED ErrorRec {
  bool plus_flg;
  uint8_t plus_str[81];
  bool mins_flg;
  uint8_t mins_str[81];
  double str_high;
};
QOR_RECORD(ErrorRec, 172);

struct QOR_PACKED DimMode1Rec {
  bool dimens_put;
  DimArrowRec dim_arrow_rec;
  bool direc;
  int16_t write_way;
  LenUnitRec len_unit_rec;
  double round;
  AngUnitRec ang_unit_rec;
  bool dim_zero;
  DimStrRec dim_str_rec;
  DimFlagSizeRec tick_rec;
  DimFlagSizeRec cent_rec;
  DimFlagSizeRec assist_rec;
  ErrorRec error_rec;
};
QOR_RECORD(DimMode1Rec, 408);
QOR_OFFSET(DimMode1Rec, direc, 22);
QOR_OFFSET(DimMode1Rec, round, 31);
QOR_OFFSET(DimMode1Rec, dim_zero, 44);
QOR_OFFSET(DimMode1Rec, tick_rec, 209);
QOR_OFFSET(DimMode1Rec, cent_rec, 218);
QOR_OFFSET(DimMode1Rec, assist_rec, 227);
QOR_OFFSET(DimMode1Rec, error_rec, 236);

struct QOR_PACKED DimMode2Rec {
  double length_l1;
  double length_l2;
  double length_l3;
  double length_l4;
  double length_l5;
  double length_s1;
  double length_s2;
};
QOR_RECORD(DimMode2Rec, 56);

struct QOR_PACKED dimmode {
  DimMode1Rec dim_mode1_rec;
  DimMode2Rec dim_mode2_rec;
};
QOR_RECORD(dimmode, 464);
QOR_OFFSET(dimmode, dim_mode2_rec, 408);

extern "C" {

// Fills every field of `mode` from the dimension settings at 768..893 of
// the drawing's mode information: tenths become units; a front or back text
// is on only when its flag byte is 1 and its length is above 0 (a length
// above 20 is taken as 20); the tolerance texts lose their trailing blanks
// and their flags are on for any byte but 0; the centre mark is on when
// the stored value is above 0, its size the value's magnitude / 10.
void DIM_MODE_GET(uint8_t* dbcb, dimmode* mode);

}  // extern "C"
