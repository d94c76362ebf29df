// Drawing output: the layer and attribute records of the primitives the
// library writes, the attribute and layer numbers they carry, and the
// writers of drawing primitives.
//
// Every primitive is appended to the drawing as the 8-byte header (kind,
// layer, view frame, attribute number; 16-bit each) and the kind's reals in
// drawing coordinates. Geometry is given in entity coordinates and turned
// into drawing coordinates when the entity/drawing switch (SET_EORZ) is 102.
// Records go by address and are copied on entry; texts are length-prefixed,
// at most 80 bytes (longer ones are cut, never inside a double-byte
// character).
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4appkit/records.h"

extern "C" {

// Layer definition: group number and name, layer number and name (names:
// a length byte and up to 16 characters).
struct QOR_PACKED LAY_DEF {
  int16_t group;
  uint8_t group_name[17];
  int16_t layer;
  uint8_t layer_name[17];
};
QOR_RECORD(LAY_DEF, 38);
QOR_OFFSET(LAY_DEF, layer, 19);
QOR_OFFSET(LAY_DEF, layer_name, 21);

struct QOR_PACKED PATR {  // point
  int16_t pen;
};
QOR_RECORD(PATR, 2);

struct QOR_PACKED LATR {  // line (and fill: the pen alone)
  int16_t pen;
  uint8_t kind;
  double r1;
  double r2;
  double r3;
};
QOR_RECORD(LATR, 27);
QOR_OFFSET(LATR, r1, 3);

struct QOR_PACKED MATR {  // mark
  int16_t pen;
  int16_t kind;
  double size;
};
QOR_RECORD(MATR, 12);

struct QOR_PACKED SATR {  // text; size is the character size used for placement
  int16_t v1;
  int16_t v2;
  double size;
};
QOR_RECORD(SATR, 12);

struct QOR_PACKED AATR {  // arrow
  int16_t v1;
  int16_t v2;
  double size;
};
QOR_RECORD(AATR, 12);

// ------------------------------------------------------------ attributes and layers
// The drawing's attribute number of a record. Each kind remembers its last
// record and answers a repeat without asking the drawing (sizes equal
// within 0.00001; points and fills by the pen; lines by pen and SAME_LATR).
int16_t GET_POINT_AID(uint8_t* dbcb, const PATR* rec);
int16_t GET_LINE_AID(uint8_t* dbcb, const LATR* rec);
int16_t GET_MARK_AID(uint8_t* dbcb, const MATR* rec);
int16_t GET_SYMBOL_AID(uint8_t* dbcb, const SATR* rec);
int16_t GET_ARW_AID(uint8_t* dbcb, const AATR* rec);
int16_t GET_FACE_AID(uint8_t* dbcb, const LATR* rec);
// Forget the remembered record of one kind: the next request asks the
// drawing whatever it holds (called when a drawing is linked).
void INIT_PAID(void);
void INIT_LAID(void);
void INIT_MARK(void);
void INIT_SYMB(void);
void INIT_ARW(void);
void INIT_FACE(void);
// Line kinds equal and the three reals equal within 0.00001; pens not compared.
bool SAME_LATR(const LATR* a, const LATR* b);

// Makes sure the layer and its group (0 to 10) exist under the record's
// names and answers its number; a new layer takes the drawing's mode
// value at 128.
int16_t GET_LAYNO(uint8_t* dbcb, const LAY_DEF* layer);
// The number of the last GET_LAYNO of the process (0 before the first).
int16_t CUR_LYNO(uint8_t* dbcb);
// The current view frame (CUR_VFNO).
int16_t GET_NOW_VFNO(uint8_t* dbcb);
// The scale record of the current view field: 1000 / X scale, 1000 / Y
// scale, rotation, entity origin X and Y, drawing origin X and Y. A view
// field with a zero scale (or none) answers the record of a frame that
// changes nothing: 1000, 1000 and zeros.
void GET_DB_MTRX(uint8_t* dbcb, double* m7);
// Entity to drawing in place when the entity/drawing switch is 102; the
// height of a point is kept. The layer record is not used.
void CHG_E_TO_Z_XYZ(uint8_t* dbcb, const LAY_DEF* layer, COD_REC* point);
void CHG_E_TO_Z_R(uint8_t* dbcb, const LAY_DEF* layer, double* length);

// ------------------------------------------------------------ primitives
void WRT_DB_PNT(uint8_t* dbcb, const LAY_DEF* lay, const PATR* atr, const COD_REC* p);
void WRT_DB_MARK(uint8_t* dbcb, const LAY_DEF* lay, const MATR* atr, const COD_REC* p);
void WRT_DB_LINE(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const COD_REC* s, const COD_REC* e);
// Arc through start, a point on it and end.
void WRT_DB_ARCH(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const COD_REC* s, const COD_REC* t,
                 const COD_REC* e);
// Arc by its ends and radius (major: the larger arc).
void WRT_DB_ARC2(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const COD_REC* s, const COD_REC* e,
                 uint8_t major, double r);
// Arc by its ends and centre; side picks the half on which the arc bulges.
void WRT_DB_ARC3(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const COD_REC* s, const COD_REC* e,
                 const COD_REC* centre, uint8_t side);
void WRT_DB_CIRC(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const COD_REC* centre, double r);
// Clothoid: parameter A, ends with radius and width, and the offset points.
void WRT_DB_QLN(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, double a, const COD_REC* s, double sr,
                double sw, const COD_REC* e, double er, double ew, const COD_REC* sp, const COD_REC* ep);
// Dimension line with arrows.
void WRT_DB_SZL(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const AATR* arw, const COD_REC* s,
                const COD_REC* e);
// Text from the base point towards the direction point, as long as its
// characters at the record's size; flag: kind -7.
void WRT_DB_SYMB(uint8_t* dbcb, const LAY_DEF* lay, const SATR* atr, double dir, const COD_REC* base,
                 const COD_REC* toward, uint8_t flag, const uint8_t* text);
// Text placed against the line from the base point to the direction point
// (code 0 to 8: below, middle, on; start, centred; end turned back).
void WRT_DB_IMGE(uint8_t* dbcb, const LAY_DEF* lay, const SATR* atr, uint8_t code, const COD_REC* base,
                 const COD_REC* toward, uint8_t flag, const uint8_t* text);
// Centred text at a point; flag: kind -8.
void WRT_DB_CSYM(uint8_t* dbcb, const LAY_DEF* lay, const SATR* atr, double angle, const COD_REC* p,
                 uint8_t flag, const uint8_t* text);

// Polylines in pieces: start (layer, attributes, first point), one middle
// call per point, end (last point). PCL carries an arrow attribute, RLN a
// fill attribute. The start appends a new element at the drawing's end.
void WRTS_DB_PCL(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const AATR* arw, const COD_REC* p);
void WRTM_DB_PCL(uint8_t* dbcb, const COD_REC* p);
void WRTE_DB_PCL(uint8_t* dbcb, const COD_REC* p);
void WRTS_DB_RLN(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const COD_REC* p);
void WRTM_DB_RLN(uint8_t* dbcb, const COD_REC* p);
void WRTE_DB_RLN(uint8_t* dbcb, const COD_REC* p);

// Sets: every element appended between the two calls becomes a member of
// the set that END_DB_GROUP appends (name up to 16, message up to 40
// characters, blank padded).
void STT_DB_GROUP(uint8_t* dbcb, const uint8_t* name, const uint8_t* msg);
void END_DB_GROUP(uint8_t* dbcb);
// Deletes an element; a set with its members, sets inside it included (a
// set reached again on the way is not walked twice).
void DEL_PRM_ID(uint8_t* dbcb, int32_t id);

}  // extern "C"
