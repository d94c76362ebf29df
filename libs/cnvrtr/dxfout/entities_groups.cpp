// Groups shared by every entity writer, and the transformations of the
// entity mode.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cnvtext/cnvtext.h"
#include "core/entry.h"
#include "dxf/dxfout_cond.h"
#include "dxfout/entities.h"
#include "dxfout/ltype.h"
#include "qcore/text.h"
#include "y4cad_ge/y4cad_ge.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace cnvrtr::dxfout {

namespace {

// Writes the DXF groups that entities have in common (kind name, handle, subclass marker, layer,
// colour, line type, coordinates, angles) and moves points, lengths and angles through the view of
// their layer. PUT_SRV_INIT sets the mode first; trans, trans_len and trans_ang then change a
// value only while coord_transforming holds, and the length and angle forms are both built on
// COORD_TRANS. The mode flags and the held layer names are file-wide state, so a change of either
// affects the writers called after it.
int32_t g_coord_mode = COORD_PAPER;
bool g_older = false;           // older product: the current view decides
bool g_non_coord_tran = false;  // NON_COORD_TRAN
bool g_class_sep = true;        // GCLASSSEPFLG

bool r13() { return GETDXFVERSION() > kAC1009; }

// Kind 6 changes its name with the version: from AC1014 on a polyline is one LWPOLYLINE, before
// that a POLYLINE with VERTEX entities behind it. marker() has to switch at the same version, or
// the name and the subclass would disagree.
const char* entity_name(int pkd) {
  switch (pkd) {
    case 1: return "POINT";
    case 2: return "LINE";
    case 3: return "ARC";
    case 4: return "CIRCLE";
    case 6: return GETDXFVERSION() >= kAC1014 ? "LWPOLYLINE" : "POLYLINE";
    case PKD_VERTEX: return "VERTEX";
    case 7: return "TEXT";
    case 8:
    case 9:
    case 19:
    case 25: return "INSERT";
    case 10: return "LEADER";
    case 11:
    case 12: return "DIMENSION";
    case 16: return "HATCH";
    case 17: return "SPLINE";
    case PKD_DAEN: return "ELLIPSE";
    default: return "";
  }
}

const char* marker(int pkd) {
  switch (pkd) {
    case 1: return "AcDbPoint";
    case 2: return "AcDbLine";
    case 3: return "AcDbArc";
    case 4: return "AcDbCircle";
    case 6: return GETDXFVERSION() >= kAC1014 ? "AcDbPolyline" : "AcDb2dPolyline";
    case PKD_VERTEX: return "AcDbVertex";
    case 7: return "AcDbText";
    case 8:
    case 9:
    case 19:
    case 25: return "AcDbBlockReference";
    case 10: return "AcDbLeader";
    case 11:
    case 12: return "AcDbDimension";
    case 16: return "AcDbHatch";
    case 17: return "AcDbSpline";
    case PKD_DAEN:
    case 26: return "AcDbEllipse";
    default: return "AcDbEntity";
  }
}

// The view whose transformation applies to a layer number.
int16_t view_of(uint8_t* dbcb, int lyno) {
  // Layer 0 shares the view of layer 1. Outside the older mode 0 gives view 1 and 5 gives view 5,
  // while -3 falls through to the current view.
  if (lyno == 0) lyno = 1;
  int16_t current = 0;
  if (g_older) {
    DB_ZUBAN_GET(dbcb, &current);
    return current;
  }
  if (lyno < 1) {
    DB_ZUBAN_GET(dbcb, &current);
    return current;
  }
  return int16_t(lyno);
}

std::string fixed_real(double v, int decimals) {
  std::string s;
  cnvtext::real_text(0, int16_t(decimals), v, s);
  if (s.size() > 80) s.resize(80);  // REAL_TO_STR's room; the text holds no blanks
  return s;
}

std::string cut15(const std::string& s) { return layer_name_cut(s); }

// The drawing's own layer names (REP_LAYER) by layer number. While a
// conversion holds them (hold_layer_names) each is asked once: the writer
// changes no layer.
struct OwnName {
  bool asked = false;
  bool found = false;
  std::string name;
};
bool g_hold_names = false;
std::vector<OwnName> g_own_names;

OwnName ask_layer_name(uint8_t* dbcb, int16_t n) {
  uint8_t name[17] = {};
  uint8_t block72[72] = {};
  int16_t v1 = 0, v2 = 0, st = -1;
  REP_LAYER(dbcb, n, name, &v1, &v2, block72, &st);
  // The buffer is a length byte and 16 characters, so the view is held to 16. `asked` comes back
  // true for a layer that was not found too.
  return {true, st == 0, std::string(qor::pstr_view(name).substr(0, 16))};
}

// The reference is good only until the next call: it points either to one static entry that is
// overwritten or into a vector that may move when it grows.
const OwnName& own_layer_name(uint8_t* dbcb, int16_t n) {
  // A negative number cannot index the store, so it is asked for each time even while names are
  // held.
  if (!g_hold_names || n < 0) {
    static OwnName asked;
    asked = ask_layer_name(dbcb, n);
    return asked;
  }
  const auto at = static_cast<size_t>(n);
  // Entries are filled on demand: asking for layer 7 first makes eight entries, seven of them
  // still with `asked` false.
  if (at >= g_own_names.size()) g_own_names.resize(at + 1);
  OwnName& o = g_own_names[at];
  if (!o.asked) o = ask_layer_name(dbcb, n);
  return o;
}

}  // namespace

// Clears NON_COORD_TRAN, so SET_NON_COORD_TRAN(true) has to come after this call to have an
// effect. The class separator flag and the held names are left as they are.
void PUT_SRV_INIT(int32_t coord_mode, int32_t& rtn) {
  (void)rtn;
  g_coord_mode = coord_mode;
  g_older = SYSTEMISVARNOK();
  g_non_coord_tran = false;
  HANZEN();
}

void SET_NON_COORD_TRAN(bool on) { g_non_coord_tran = on; }

// Switching in either direction empties the store, so names asked for one drawing are not given
// out for the next.
void hold_layer_names(bool on) {
  g_hold_names = on;
  g_own_names.clear();
}
void SETCLASSSEPFLAG(bool flg) { g_class_sep = flg; }
bool GETCLASSSEPFLAG() { return g_class_sep; }

bool coord_transforming() { return g_coord_mode == COORD_ENTITY && !g_non_coord_tran; }

void COORD_TRANS(uint8_t* dbcb, int lyno, int vfno, double& x, double& y) {
  (void)vfno;
  // X and Y start as the input point, so the point would stay where it is if TRNPE set neither.
  double X = x, Y = y;
  TRNPE(dbcb, view_of(dbcb, lyno), x, y, &X, &Y);
  x = X;
  y = Y;
}

void trans(uint8_t* dbcb, int lyno, int vfno, double& x, double& y) {
  if (coord_transforming()) COORD_TRANS(dbcb, lyno, vfno, x, y);
}
void trans_len(uint8_t* dbcb, int lyno, int vfno, double& len) {
  if (coord_transforming()) LENGTH_TRANS(dbcb, lyno, vfno, len);
}
void trans_ang(uint8_t* dbcb, int lyno, int vfno, double& ang) {
  if (coord_transforming()) ANGLE_TRANS(dbcb, lyno, vfno, ang);
}

// Moves (0, 0) and (len, 0) and measures between the results, so a shift in the view cancels out
// and its scale remains. With a view that doubles and shifts by (10, 0), a length of 5 gives (10,
// 0) and (20, 0), so 10. The result is never negative.
void LENGTH_TRANS(uint8_t* dbcb, int lyno, int vfno, double& len) {
  double x0 = 0, y0 = 0, x1 = len, y1 = 0;
  COORD_TRANS(dbcb, lyno, vfno, x0, y0);
  COORD_TRANS(dbcb, lyno, vfno, x1, y1);
  len = std::hypot(x1 - x0, y1 - y0);
}

// Takes the direction from the moved origin to a moved point 100 units away at `ang` (radians). A
// shift cancels out as in LENGTH_TRANS, while a rotation or mirroring in the view shows in the
// angle.
void ANGLE_TRANS(uint8_t* dbcb, int lyno, int vfno, double& ang) {
  double x0 = 0, y0 = 0, x1 = 100 * std::cos(ang), y1 = 100 * std::sin(ang);
  COORD_TRANS(dbcb, lyno, vfno, x0, y0);
  COORD_TRANS(dbcb, lyno, vfno, x1, y1);
  GM_LINE_ANGLE(x0, y0, x1, y1, &ang);
}

std::string layer_name_cut(const std::string& name) { return name.substr(0, qor::safe_cut(name, 15)); }

// The first case that fits wins: layer 0, the fixed number -9999, then the assigned name while
// GETVALIDFLG holds. The drawing's own name is asked for only after these, and only above AC1009.
std::string LAYNAME(uint8_t* dbcb, int layno) {
  const bool system = NUBEXTESSARASYSTEM();
  if (layno == 0) return cut15(r13() && system ? "補助層" : GETLAYERGASOUNAME(0));
  if (layno == -9999) return "0";
  if (GETVALIDFLG()) return cut15(GETLAYERGASOUNAME(layno));
  // "LAYERnnn" where the layer has no name of its own.
  auto made = [layno] {
    qor::PStr m;
    MAKELAYERGASOUNAME(int16_t(layno), m.raw());
    return m.str();
  };
  if (r13() && system) {
    // A negative layer number asks for the name of its absolute value: -5 asks for layer 5.
    const OwnName& own = own_layer_name(dbcb, int16_t(std::abs(layno)));
    // A layer that is found but has an empty name counts as unnamed and takes the made name.
    return cut15(own.found && !own.name.empty() ? own.name : made());
  }
  return cut15(system ? made() : GETLAYERGASOUNAME(layno));
}

// Opens an entity. The layer written next belongs under the AcDbEntity marker, so CLASSSEPPUT,
// which begins the kind's own part, must come after it.
void PKD_PUT(int pkd, int32_t& rtn) {
  put_str(rtn, 0, entity_name(pkd));
  HANDLENOPUT(rtn);
  if (r13()) put_str(rtn, 100, "AcDbEntity");
}

// AC1009 has no subclass markers, so nothing is written there. A vertex needs two markers in this
// order. Kind 0 falls to the default of marker() and gives AcDbEntity, which is what a SEQEND
// takes.
void CLASSSEPPUT(int pkd, int32_t& rtn) {
  if (!r13()) return;
  put_str(rtn, 100, marker(pkd));
  if (pkd == PKD_VERTEX) put_str(rtn, 100, "AcDb2dVertex");
}

void LAYNO_PUT(uint8_t* dbcb, int lay, int32_t& rtn) { put_str(rtn, 8, LAYNAME(dbcb, lay)); }

void PENNO_PUT(bool pen_md, int pen, int32_t& rtn) {
  // A negative pen outside pen mode stands for pen mode with its absolute value: (false, -7) is
  // looked up as (true, 7). Pen 0 skips the lookup and is written as colour 0.
  if (!pen_md && pen < 0) {
    pen_md = true;
    pen = -pen;
  }
  const int colour = pen > 0 ? GETPENCOLORNO(pen_md, pen) : 0;
  put_str(rtn, 62, std::to_string(colour));
}

void LNO_PUT(const ltype_rec& lt, int32_t& rtn) { put_str(rtn, 6, LTYPE_BUFF_PUT(lt)); }

void BLOCK_PUT(int kind, int no, int32_t& rtn) { put_str(rtn, 2, BLOCK_BUFF_PUT(kind, no)); }

void COORD_PUT(int gx, int gy, double x, double y, int32_t& rtn) {
  put_point(rtn, gx, gy, x, y);
}

void REAL_PUT(int gcd, double v, int32_t& rtn) { put_real(rtn, gcd, v); }

void ANGRAD_PUT(int gcd, double v, int32_t& rtn) { put_str(rtn, gcd, fixed_real(v, 9)); }

// Five decimals: the tangent vectors of a contour spline.
void VECTOR_PUT(int gcd, double v, int32_t& rtn) { put_str(rtn, gcd, fixed_real(v, 5)); }

}  // namespace cnvrtr::dxfout
