// The primitive record `shape` that every converter module exchanges with
// the drawing-database interface: 157 packed bytes, a variant record whose
// first 16-bit word is the primitive kind. Two declarations exist: `shape`
// (the single-arrow layout of the plain read and write calls, 24 variants)
// and `shape2` (the full layout of the expanded read call, 27 variants,
// two-arrow dimensions). Bytes behind a shorter variant carry no meaning.
// Lengths are paper millimetres, angles radians, texts code page 932.
#pragma once

#include <cstdint>

#include "qcore/record.h"

namespace cnvrtr {

// ------------------------------------------------------------------ kinds
inline constexpr int32_t PKD_Other = 0, PKD_Point = 1, PKD_Line = 2, PKD_Arch = 3, PKD_Circle = 4,
                         PKD_PNTCRC = 5, PKD_POLY = 6, PKD_STRING = 7, PKD_Symbol = 7, PKD_CSTRING = 8,
                         PKD_CSymbol = 8, PKD_MARK = 9, PKD_PCLine = 10, PKD_SZLine = 11, PKD_CSZLine = 12,
                         PKD_SETPRM = 13, PKD_DEFPRM = 14, PKD_SPLine = 15, PKD_FILL = 16, PKD_CONTA = 17,
                         PKD_CLOTHOID = 18, PKD_USymbol = 19, PKD_BITMAP = 20, PKD_INSERT = 25,
                         PKD_ELLIPSE = 26, PKD_BEZIER = 27, PKD_BLOCK = 28, PKD_FILL2 = 29, PKD_ARCH2 = 30,
                         PKD_ARCDIM2 = 31;

// String base points: left, centre, right with bottom, centre, top.
inline constexpr uint8_t BPNT_LB = 0, BPNT_CB = 1, BPNT_RB = 2, BPNT_LC = 3, BPNT_CC = 4, BPNT_RC = 5,
                         BPNT_LT = 6, BPNT_CT = 7, BPNT_RT = 8;

inline constexpr int16_t NON_Clip = -1, RECT_Clip = 0, CIRC_Clip = 1;
inline constexpr int32_t AT_POINT = 1, AT_LINE = 2, AT_FACE = 3, AT_SYMBOL = 4, AT_MARK = 5, AT_ARROW = 6;
inline constexpr int32_t BND_OTHER = 0, BND_LINE = 1, BND_ARC = 2, BND_CIRCLE = 3, BND_POLY = 4, BND_BEZIER = 5,
                         BND_OVALARC = 6, BND_ALLHEAD = 100, BND_HEAD = 101;
inline constexpr int32_t PAT_OTHER = 0, PAT_FILL = 1, PAT_HATCH = 2, PAT_BLOCK = 3;
inline constexpr int32_t EXPNTAG_EXLAYNO = -1, EXPNTAG_DIMLPNT = -2, EXPNTAG_EXNAME = -3, EXPNTAG_CNTNAME = -4,
                         EXPNTAG_SXFDATA = -5, EXPNTAG_EXPPAT = -6, EXPNTAG_DMCODE = -7, EXPNTAG_DMDATA = -8;
inline constexpr int32_t EXTYPE_OTHER = 0, EXTYPE_COLOR = 1, EXTYPE_PEN = 2, EXTYPE_NAME = 3, EXTYPE_LAYER = 4,
                         EXTYPE_LAYGRP = 5, EXTYPE_LINE = 6, EXTYPE_WIDTH = 7, EXTYPE_STR = 8, EXTYPE_FONT = 9,
                         EXTYPE_SPLINE = 10, EXTYPE_PATTERN = 11, EXTYPE_FILLBND = 12, EXTYPE_INSERT = 13,
                         EXTYPE_LINK = 14, EXTYPE_ANY = 99;
// EX_MAX_SEGMENT equals the length of ltype_rec::segs, and EX_MAX_NAME_LEN the 256-byte name
// fields that shape_io.cpp fills. Those fields keep a closing zero there, so at most 255 bytes of
// a name are written.
inline constexpr int32_t EX_MAX_HATCHLINE = 4, EX_MAX_WIDTH = 16, EX_MAX_LAYGRP = 256, EX_MAX_PEN = 9999,
                         EX_MAX_COLOR = 256, EX_MAX_NAME_LEN = 256, EX_MAX_SEGMENT = 10;
inline constexpr double EX_MAX_SLANT = 1.4835298642, EX_MIN_SLANT = -1.4835298642;  // 85 degrees
// Breakdown selection flags of DB_PRM_BREAKDOWN_MASK.
inline constexpr int32_t PBD_PARTS = 1, PBD_DIMENS = 2, PBD_DRGLIN = 4, PBD_HATCH = 8;
inline constexpr int32_t JISSEN = 0;      // solid line
inline constexpr double ZERO = 0.00001;   // the converters' tolerance of reals
inline constexpr int32_t MAXDATA = 2048, GET_REST_SIZE = 2048, CLOTH_PITCH = 6;

// ------------------------------------------------------------- line type
struct QOR_PACKED ltype_rec {
  int16_t lno;     // line-type number
  // shape_io.cpp copies the count and all ten lengths unchecked in both directions, so whoever
  // fills the record must keep the count within the array.
  uint8_t segcnt;  // dash segments in use, 0 to 10
  // Packing puts this array at the odd offset 3. Access it through the record or with memcpy; a
  // plain float pointer to it would be misaligned.
  float segs[10];  // dash and gap lengths
  // The number belongs to the name table of one drawing. Before a record is written to another
  // drawing, the name needs a number from that drawing's table. Zero or less is written as an
  // empty name.
  int16_t namNo;   // number of the line type's name
};
QOR_RECORD(ltype_rec, 45);
QOR_OFFSET(ltype_rec, segs, 3);
QOR_OFFSET(ltype_rec, namNo, 43);

// The solid line: every field zero.
inline void JISSEN_SET(ltype_rec* lt) { *lt = ltype_rec{}; }

// The last field has no semicolon, because the place of use supplies it. shape_io.cpp copies the
// first three words for every kind, but the pen only for kinds that have one: set_rec, reppic_rec,
// pasteimg_rec and block_rec hold other data at offset 6.
#define CNVRTR_HEAD \
  int16_t pkd;      \
  int16_t layno;    \
  int16_t vfno;     \
  int16_t penno
#define CNVRTR_HEAD_LT \
  CNVRTR_HEAD;         \
  ltype_rec ltype

// ------------------------------------------------- variants of both layouts
struct QOR_PACKED point_rec { CNVRTR_HEAD; double X, y; };
struct QOR_PACKED line_rec { CNVRTR_HEAD_LT; double xs, ys, xe, ye; };
struct QOR_PACKED arc_rec { CNVRTR_HEAD_LT; double xs, ys, xt, yt, xe, ye; };
struct QOR_PACKED circle_rec { CNVRTR_HEAD_LT; double X, y, R; };
struct QOR_PACKED pcircle_rec { CNVRTR_HEAD_LT; int16_t inkno, ppat; double X, y, R; };
// The record holds no vertices; the points follow the fixed part in the drawing and are moved by
// separate calls.
struct QOR_PACKED poly_rec { CNVRTR_HEAD_LT; int16_t inkno, ppat; };
struct QOR_PACKED string_rec {
  CNVRTR_HEAD;
  int16_t font;
  double size, ratio;
  // Only a flag survives reading: a slant of 0.1 is read as true and written back as 0.26, so a
  // read and write pair does not keep the angle.
  bool italic;
  // One of the BPNT values, counted as row * 3 + column: BPNT_RC is 1 * 3 + 2 = 5. The interface
  // holds 32 bits here, of which reading keeps the low byte.
  uint8_t basepnt;
  double sx, sy, ex, ey, dir;
};
// There is no ratio, slant or base point here. Writing supplies a ratio of 1.0 and leaves the
// other two zero, so X follows size directly.
struct QOR_PACKED cstring_rec { CNVRTR_HEAD; int16_t font; double size, X, y, ang; };
struct QOR_PACKED mark_rec { CNVRTR_HEAD; int16_t mkno; double size, X, y; };
struct QOR_PACKED dragline_rec { CNVRTR_HEAD_LT; int16_t arwk, arwp; double arws; };
// Has room for one arrow. Reading takes the first arrow of the interface record and then the
// points, which stand 12 bytes further on there when the kind is negative, since such a record
// keeps both arrows.
struct QOR_PACKED measure_rec { CNVRTR_HEAD_LT; int16_t arwk, arwp; double arws, xs, ys, xe, ye; };
struct QOR_PACKED ameasure_rec { CNVRTR_HEAD_LT; int16_t arwk, arwp; double arws, xs, ys, xt, yt, xe, ye; };
// set_kind stands where other variants have the layer number, so code that handles any kind must
// check pkd before it uses layno.
struct QOR_PACKED set_rec { int16_t pkd, set_kind; char set_name[16]; char set_msg[40]; };
struct QOR_PACKED reppic_rec { int16_t pkd, layno, vfno; char pic_name[16]; double X, y, rot, zoom; };
struct QOR_PACKED spline_rec { CNVRTR_HEAD_LT; int16_t inkno, ppat, kaihei; double angs, ange; };
struct QOR_PACKED fill_rec { CNVRTR_HEAD_LT; int16_t inkno, ppat; };
// Adds no data of its own. Its length of 0 in line_bytes still marks a line kind, whereas -1 there
// means a kind without a line type.
struct QOR_PACKED conta_rec { CNVRTR_HEAD_LT; };
// The longest variant: 53 bytes plus 13 doubles of 8 bytes make 157, which fixes the size of both
// unions.
struct QOR_PACKED clothoid_rec {
  CNVRTR_HEAD_LT;
  double param, sx, sy, sr, sw, ex, ey, er, ew, spx, spy, epx, epy;
};
// The size comes before the symbol number, the reverse of mark_rec, so the two records cannot
// stand in for each other although both start with the same head.
struct QOR_PACKED usymbol_rec { CNVRTR_HEAD; double size; int16_t symno; double X, y, ang; };
struct QOR_PACKED clip_rect { int32_t x0, y0, w, h; double ang; };
struct QOR_PACKED clip_circ { int32_t x0, y0, r0; };
// The union takes the 24 bytes of the rectangle even for a circle, which uses 12 of them, so the
// fields behind a clip_rec stay in place whatever its kind.
struct QOR_PACKED clip_rec {
  int16_t clip_kind;
  union QOR_PACKED {
    clip_rect rect;
    clip_circ circ;
  };
};
// Has neither pen nor line type: dx begins at offset 6, where other variants keep penno.
struct QOR_PACKED pasteimg_rec {
  int16_t pkd, layno, vfno;
  int32_t dx, dy;
  clip_rec clip;
  bool mono;
  uint8_t R, G, B;
  double sclh, sclw, ang;
};
struct QOR_PACKED insert_rec { CNVRTR_HEAD; int16_t kind; bool isDefClr; int32_t defid; double X, y, ang, sclx, scly; };
struct QOR_PACKED ellipse_rec { CNVRTR_HEAD_LT; double X, y, rx, ry, ang, angs, ange; bool dir; };
struct QOR_PACKED bezier_rec { CNVRTR_HEAD_LT; int32_t count; bool open; int32_t reserve; };
// namNo takes the place of the layer number. The interface has a 256-byte name text there, so
// shape_io.cpp converts this field after its common copy of the first six bytes, which would
// otherwise leave raw text or a bare number in it.
struct QOR_PACKED block_rec { int16_t pkd, namNo; int32_t prmcnt; double rx, ry, rw, rh; };

// ------------------------------------------------ variants of the full layout
// Dimensions with a start and an end arrow: everything behind the arrows
// stands 12 bytes further than in the single-arrow layout.
#define CNVRTR_ARROWS2  \
  int16_t aknds, aposs; \
  double asizs;         \
  int16_t aknde, apose; \
  double asize
// The two arrows take 24 bytes, so xs stands at 53 + 24 = 77 instead of 65. A record filled
// through shape must not be read as shape2 for this kind.
struct QOR_PACKED measure2_rec { CNVRTR_HEAD_LT; CNVRTR_ARROWS2; double xs, ys, xe, ye; };
struct QOR_PACKED ameasure2_rec { CNVRTR_HEAD_LT; CNVRTR_ARROWS2; double xs, ys, xt, yt, xe, ye; };
struct QOR_PACKED fill2_rec { CNVRTR_HEAD_LT; int16_t inkno, ppat; double x0, y0; int32_t areaid; };
struct QOR_PACKED arc2_rec { CNVRTR_HEAD_LT; double X, y, R, angs, ange; bool dir; };
struct QOR_PACKED adim2_rec { CNVRTR_HEAD_LT; CNVRTR_ARROWS2; double X, y, R, angs, ange; bool dir; };

#undef CNVRTR_HEAD
#undef CNVRTR_HEAD_LT
#undef CNVRTR_ARROWS2

// shape_io.cpp clears exactly this many bytes before it fills a record. A longer variant would
// need a larger value here and in the size checks of both unions.
inline constexpr int kShapeSize = 157;

// The single-arrow layout (plain read and write calls).
union QOR_PACKED shape {
  // Shares its bytes with pkd of every variant. The value can be negative for a hidden element,
  // and shape_io.cpp takes the absolute value modulo 50, so -11 and 61 both count as PKD_SZLine. A
  // direct comparison with a PKD constant misses such values.
  int16_t prm_kind;
  point_rec point;
  line_rec line;
  arc_rec arc;
  circle_rec circle;
  pcircle_rec pcircle;
  poly_rec poly;
  string_rec str;
  cstring_rec cstr;
  mark_rec mark;
  dragline_rec dragline;
  measure_rec measure;
  ameasure_rec ameasure;
  set_rec set;
  reppic_rec reppic;
  spline_rec spline;
  fill_rec fill;
  conta_rec conta;
  clothoid_rec clothoid;
  usymbol_rec usymbol;
  pasteimg_rec pasteimg;
  insert_rec insert;
  ellipse_rec ellipse;
  bezier_rec bezier;
  block_rec block;
  uint8_t bytes[kShapeSize];
};

// The full layout (expanded read call, text-exchange reader).
union QOR_PACKED shape2 {
  int16_t prm_kind;
  point_rec point;
  line_rec line;
  arc_rec arc;
  circle_rec circle;
  pcircle_rec pcircle;
  poly_rec poly;
  string_rec str;
  cstring_rec cstr;
  mark_rec mark;
  dragline_rec dragline;
  // Same member name as in shape but a different type, so code written for both unions compiles
  // with either and gets the matching offsets.
  measure2_rec measure;
  ameasure2_rec ameasure;
  set_rec set;
  reppic_rec reppic;
  spline_rec spline;
  fill_rec fill;
  conta_rec conta;
  clothoid_rec clothoid;
  usymbol_rec usymbol;
  pasteimg_rec pasteimg;
  insert_rec insert;
  ellipse_rec ellipse;
  bezier_rec bezier;
  block_rec block;
  // This and the next two variants exist only in the full layout.
  fill2_rec fill2;
  arc2_rec arc2;
  adim2_rec adim2;
  uint8_t bytes[kShapeSize];
};

// ------------------------------------------------------------ the layouts
QOR_RECORD(shape, 157);
QOR_RECORD(shape2, 157);
// shape_io.cpp addresses the records by byte offsets and lengths, not by member names. A number
// changed below needs the matching change there.
QOR_RECORD(point_rec, 24);
QOR_OFFSET(point_rec, X, 8);
QOR_OFFSET(point_rec, y, 16);
QOR_RECORD(line_rec, 85);
QOR_OFFSET(line_rec, ltype, 8);
QOR_OFFSET(line_rec, xs, 53);
QOR_OFFSET(line_rec, ye, 77);
QOR_RECORD(arc_rec, 101);
QOR_OFFSET(arc_rec, xt, 69);
QOR_OFFSET(arc_rec, ye, 93);
QOR_RECORD(circle_rec, 77);
QOR_OFFSET(circle_rec, R, 69);
QOR_RECORD(pcircle_rec, 81);
QOR_OFFSET(pcircle_rec, ppat, 55);
QOR_OFFSET(pcircle_rec, X, 57);
QOR_OFFSET(pcircle_rec, R, 73);
QOR_RECORD(poly_rec, 57);
QOR_OFFSET(poly_rec, inkno, 53);
QOR_RECORD(string_rec, 68);
QOR_OFFSET(string_rec, font, 8);
QOR_OFFSET(string_rec, size, 10);
QOR_OFFSET(string_rec, ratio, 18);
// The run from the pen to the ratio, 2 + 2 + 8 + 8 bytes from offset 6, ends here and is copied in
// one piece; italic and basepnt are converted singly.
QOR_OFFSET(string_rec, italic, 26);
QOR_OFFSET(string_rec, basepnt, 27);
QOR_OFFSET(string_rec, sx, 28);
QOR_OFFSET(string_rec, ey, 52);
QOR_OFFSET(string_rec, dir, 60);
QOR_RECORD(cstring_rec, 42);
QOR_OFFSET(cstring_rec, X, 18);
QOR_OFFSET(cstring_rec, ang, 34);
QOR_RECORD(mark_rec, 34);
QOR_OFFSET(mark_rec, mkno, 8);
QOR_OFFSET(mark_rec, y, 26);
QOR_RECORD(dragline_rec, 65);
QOR_OFFSET(dragline_rec, arwk, 53);
QOR_OFFSET(dragline_rec, arws, 57);
QOR_RECORD(measure_rec, 97);
QOR_OFFSET(measure_rec, xs, 65);
QOR_OFFSET(measure_rec, ye, 89);
QOR_RECORD(ameasure_rec, 113);
QOR_OFFSET(ameasure_rec, xs, 65);
QOR_OFFSET(ameasure_rec, xt, 81);
QOR_OFFSET(ameasure_rec, ye, 105);
QOR_RECORD(set_rec, 60);
QOR_OFFSET(set_rec, set_name, 4);
QOR_OFFSET(set_rec, set_msg, 20);
QOR_RECORD(reppic_rec, 54);
QOR_OFFSET(reppic_rec, pic_name, 6);
QOR_OFFSET(reppic_rec, X, 22);
QOR_OFFSET(reppic_rec, zoom, 46);
QOR_RECORD(spline_rec, 75);
QOR_OFFSET(spline_rec, kaihei, 57);
QOR_OFFSET(spline_rec, angs, 59);
QOR_OFFSET(spline_rec, ange, 67);
QOR_RECORD(fill_rec, 57);
QOR_OFFSET(fill_rec, ppat, 55);
QOR_RECORD(conta_rec, 53);
QOR_RECORD(clothoid_rec, 157);
QOR_OFFSET(clothoid_rec, param, 53);
QOR_OFFSET(clothoid_rec, sx, 61);
QOR_OFFSET(clothoid_rec, ex, 93);
QOR_OFFSET(clothoid_rec, ew, 117);
QOR_OFFSET(clothoid_rec, spx, 125);
QOR_OFFSET(clothoid_rec, epy, 149);
QOR_RECORD(usymbol_rec, 42);
QOR_OFFSET(usymbol_rec, size, 8);
QOR_OFFSET(usymbol_rec, symno, 16);
QOR_OFFSET(usymbol_rec, X, 18);
QOR_OFFSET(usymbol_rec, ang, 34);
QOR_RECORD(clip_rect, 24);
QOR_RECORD(clip_circ, 12);
QOR_RECORD(clip_rec, 26);
QOR_RECORD(pasteimg_rec, 68);
QOR_OFFSET(pasteimg_rec, dx, 6);
QOR_OFFSET(pasteimg_rec, dy, 10);
QOR_OFFSET(pasteimg_rec, clip, 14);
QOR_OFFSET(pasteimg_rec, mono, 40);
QOR_OFFSET(pasteimg_rec, R, 41);
QOR_OFFSET(pasteimg_rec, B, 43);
QOR_OFFSET(pasteimg_rec, sclh, 44);
QOR_OFFSET(pasteimg_rec, sclw, 52);
QOR_OFFSET(pasteimg_rec, ang, 60);
QOR_RECORD(insert_rec, 55);
QOR_OFFSET(insert_rec, kind, 8);
QOR_OFFSET(insert_rec, isDefClr, 10);
QOR_OFFSET(insert_rec, defid, 11);
// 8 bytes of head, 2 of kind, 1 of flag and 4 of defid give 15, so the doubles that follow are all
// misaligned.
QOR_OFFSET(insert_rec, X, 15);
QOR_OFFSET(insert_rec, scly, 47);
QOR_RECORD(ellipse_rec, 110);
QOR_OFFSET(ellipse_rec, ang, 85);
QOR_OFFSET(ellipse_rec, ange, 101);
QOR_OFFSET(ellipse_rec, dir, 109);
QOR_RECORD(bezier_rec, 62);
QOR_OFFSET(bezier_rec, count, 53);
QOR_OFFSET(bezier_rec, open, 57);
QOR_OFFSET(bezier_rec, reserve, 58);
QOR_RECORD(block_rec, 40);
QOR_OFFSET(block_rec, namNo, 2);
QOR_OFFSET(block_rec, prmcnt, 4);
QOR_OFFSET(block_rec, rx, 8);
QOR_OFFSET(block_rec, rh, 32);
QOR_RECORD(measure2_rec, 109);
QOR_OFFSET(measure2_rec, aknds, 53);
QOR_OFFSET(measure2_rec, asizs, 57);
QOR_OFFSET(measure2_rec, aknde, 65);
QOR_OFFSET(measure2_rec, apose, 67);
QOR_OFFSET(measure2_rec, asize, 69);
// One arrow is 2 + 2 + 8 = 12 bytes: the first starts at 53, the second at 65, the points at 77.
QOR_OFFSET(measure2_rec, xs, 77);
QOR_OFFSET(measure2_rec, ye, 101);
QOR_RECORD(ameasure2_rec, 125);
QOR_OFFSET(ameasure2_rec, xs, 77);
QOR_OFFSET(ameasure2_rec, xt, 93);
QOR_OFFSET(ameasure2_rec, ye, 117);
QOR_RECORD(fill2_rec, 77);
QOR_OFFSET(fill2_rec, x0, 57);
QOR_OFFSET(fill2_rec, y0, 65);
QOR_OFFSET(fill2_rec, areaid, 73);
QOR_RECORD(arc2_rec, 94);
QOR_OFFSET(arc2_rec, R, 69);
QOR_OFFSET(arc2_rec, ange, 85);
QOR_OFFSET(arc2_rec, dir, 93);
QOR_RECORD(adim2_rec, 118);
QOR_OFFSET(adim2_rec, asize, 69);
QOR_OFFSET(adim2_rec, X, 77);
QOR_OFFSET(adim2_rec, ange, 109);
// Five doubles from 77 end at 117, and the one-byte direction closes the record at 118.
QOR_OFFSET(adim2_rec, dir, 117);

}  // namespace cnvrtr
