// The DXF reader's layer, colour, line-kind and font tables: the input
// conditions ("DXFIN.XXX") loaded into working tables at the start of the
// "TABLES" section, the "LTYPE", "LAYER" and "STYLE" entries of the DXF
// file added to them, and the lookups that give every converted primitive
// its drawing layer, pen, line kind and font. Also the layer, colour and
// line type of an "INSERT" or "DIMENSION" while its block is expanded
// (BYBLOCK), and the header variables the reader uses.
//
// Names are compared byte for byte after cutting them to their table width
// (layers 32, line types and styles 16); only style names are upper-cased.
// Names keep their inner blanks ("A B" and "AB" are two layers).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cnvrtr/dxf_cond.h"
#include "core/shape.h"

namespace cnvrtr::dxfin {

// Line kinds (lno of ltype_rec).
inline constexpr int16_t TENSEN = 1, HASEN = 2, TEN1SEN = 3, TEN2SEN = 4, TEN3SEN = 5, LFREE = 6;
inline constexpr int32_t LNO_MAX = 999, LAY_MAX = 1000, FON_MAX = 100;

struct LnoEntry {
  std::string lnam;  // DXF line-type name, up to 16 bytes
  int16_t lno = 0;
  uint8_t segcnt = 0;
  double segs[10] = {};
};
struct LayEntry {
  std::string Gasou;   // DXF layer name, up to 32 bytes
  int16_t layno = -1;  // drawing layer number; -1 not yet assigned
  std::string laynam;  // drawing layer name, up to 16 bytes
  std::string lnam;    // the layer's line-type name, up to 16 bytes
  int16_t Pen = 1;     // the layer's DXF colour (negative: switched off)
  int16_t disp = 1;    // 1 shown, 2 not shown
};
struct FonEntry {
  int16_t font = -1;
  std::string fonnam;  // upper case, up to 16 bytes
  double HScl = 1.0, AScl = 1.0;
  bool tate = false, isTateFnt = false;
};

// Table kinds of the "TABLES" section.
enum TableKind : int32_t { TBL_LTYPE = 0, TBL_LAYER = 1, TBL_STYLE = 2, TABLE_OTHER = 3 };
// Header variables kept.
enum HeaderKind : int32_t {
  EXTMIN = 0, EXTMAX = 1, LIMMAX = 2, LIMMIN = 3, DIMASZ = 4, DIMEXE = 5, ANGDIR = 6,
  DIMTXT = 7, ACADVER = 8, HEADER_OTHER = 9
};

// ------------------------------------------------------ load and build
// Allocation with the parameter buffer's heap (PARA_BUFF_HEAP_INIT).
void TABLES_HEAP_INIT();
void TABLES_HEAP_FINISH();
// Loads the input conditions: line kinds, pens, dimension settings, hatch
// pattern, conversion switches, short-primitive filter, fonts.
void DXFINJOKENSET(uint8_t* dbcb);
void TABLES_BUFF_INIT();
// Files the table entry collected in the parameter buffer.
void TABLE_BUFF_PUT(uint8_t* dbcb, bool tqd_prtout_flg, int32_t table);
// End of "TABLES": layer "0" last, then drawing numbers for every layer the
// conditions did not map.
void GASOU0ARINOSYORI();
// What the layer table could not keep, for the log: the DXF layers whose
// names were cut to a drawing layer's 16 bytes, and the drawing layer
// names that two or more drawing layers came to share (name, layers).
inline constexpr size_t kLayerNameBytes = 16;
int32_t LAYER_NAMES_CUT();
std::vector<std::pair<std::string, int32_t>> LAYER_NAMES_ALIKE();

// BYBLOCK state of an expanded "INSERT" or "DIMENSION" (groups 8, 62, 6 of
// the parameter buffer).
void INS_DIM_LAYINF_SET();
void INS_DIM_LAYINF_CLEAR();

void HEADERS_BUFF_INIT();
void HEADER_BUFF_PUT(int32_t header);
void GET_HEADER_BUFF_INF(int32_t coord, double* xmin, double* ymin, double* xmax, double* ymax,
                         bool* ang_flg);

// -------------------------------------------------------------- lookups
// Layer number and pen (paint colour when `paint`) of the current entity.
// Colour BYLAYER (0, absent or 256) takes the layer's colour; a switched-off
// layer's negative colour counts by its absolute value.
void LAYPEN_GET(bool paint, int16_t* Lay, int16_t* Pen);
// Line kind of the current entity on drawing layer `layno`.
void LKIND_GET(int32_t pkd, int16_t layno, ltype_rec* lt);
// Line kind of a line-type name (the solid line when unknown).
void LTYPE_GET(ltype_rec* lt, const std::string& name);
// Font of a style name ("" is "STANDARD"); unknown: CUR_FONT, 1.0, 1.0.
void FONT_GET(const std::string& nam, int16_t* font, double* Hs, double* As, bool* tate,
              bool* isTateFnt);
int16_t LAYNO_GET(const std::string& name);  // -1 when unknown
int32_t SARCHLAYERNOTBLNO(int16_t layno);    // table entry, 0 when none
int32_t LKNDSTYLEID(const std::string& name);
int32_t FONTSTYLEID(const std::string& name);
bool LAYNOARI(int16_t Lay);
int16_t NEXTLAYNOGET();
int32_t GET_BUFF_LAYER_COUNT();
void GET_BUFF_LAYER(int32_t cnt, int16_t* layno, std::string* LayNm, int16_t* disp);
void GET_BUFF_BYLAYER(int32_t cnt, int16_t* Pen);
// Conversion switch of an entity group (dxfin::ChgGroup).
int32_t GETENTITIEDXFINJOKEN(int32_t kind);
void GETDIMENSIONDXFINJOKEN(dimmode* dm);
int16_t GET_HATCH_PATTERN();

// Table contents (tests and the layer writer).
int32_t LNO_CNT();
const LnoEntry& LNO_ENTRY(int32_t i);  // 1..LNO_CNT
const LayEntry& LAY_ENTRY(int32_t i);  // 1..GET_BUFF_LAYER_COUNT
int32_t FON_CNT();
const FonEntry& FON_ENTRY(int32_t i);  // 1..FON_CNT
// The pen-colour table (DXF colour 1..256).
const PenTbl& PEN_ENTRY(int32_t colour);

}  // namespace cnvrtr::dxfin
