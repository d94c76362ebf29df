/*
 * Gathers the group-code pairs of one DXF entity in a single shared state, numbers and texts in
 * slots chosen by the code's range, vertices in a point buffer. PARAM_BUFF_INIT empties the state,
 * a START function switches on a mode for the entity kind, and PARAM_BUFF_PUT offers each pair to
 * the modes that are on before it falls to the slots. After PARAM_BUFF_PUT_END the getters read
 * what was gathered. The state has no lock and holds one entity at a time, so one thread must do
 * all of this, and results must be used before the next reset.
 */
#include "dxfin/drawcalls.h"
#include "dxfin/params.h"

#include "dxfin/cut_lines.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <iterator>
#include <vector>

#include "cnvtext/cnvtext.h"
#include "core/cal_srv.h"
#include "cnvrtr/dxf_cond.h"
#include "core/logfile.h"
#include "dxfin/cut_lines.h"
#include "dxfin/hatch.h"
#include "dxfin/nurbs.h"
#include "dxfin/pairs.h"
#include "dxfin/tables.h"
#include "dxfin/transform.h"
#include "dxfin/values.h"
#include "qcore/text.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4cad_ge/y4cad_ge.h"

namespace cnvrtr::dxfin {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Size of the seen bits. The highest code with a slot is 1071, so setting its bit stays in range;
// a new slot range must stay below this too.
constexpr int32_t kCodeMax = 1080;

// The index in each array is the code minus the first code of its range: code 40 lies in real[30],
// code 1071 in xi[11]. A code outside these ranges has no slot.
struct Slots {
  std::string text[10];       // 0..9
  std::string xtext[10];      // 1000..1009
  double real[50] = {};       // 10..59
  double real140[8] = {};     // 140..147
  double real210[30] = {};    // 210..239
  double xreal[50] = {};      // 1010..1059
  int16_t i60[20] = {};       // 60..79
  int16_t i170[6] = {};       // 170..175
  int16_t xi[12] = {};        // 1060..1071
  int32_t i90[10] = {};       // 90..99
  // Codes that arrived as pairs and found a slot; this tells a value of 0 in the file from a code
  // that was absent.
  std::bitset<kCodeMax> seen;
  // The number slots written since the last reset (an entity writes a few
  // of its many): only those are emptied again, all of them once more
  // were written than the list holds.
  int16_t written[32] = {};
  // Counts on past the list's 32 entries, which is how reset knows that the list is incomplete.
  size_t nwritten = 0;

  // Needed after every write to a number slot: a write not noted here can outlive reset and show
  // up as a value of the next entity. A code written twice takes two entries.
  void wrote(int32_t code) {
    if (nwritten < std::size(written)) written[nwritten] = static_cast<int16_t>(code);
    ++nwritten;
  }

  // Every slot empty again; the texts keep their room (an entity's reset
  // costs no heap work).
  void reset() {
    for (std::string& t : text) t.clear();
    for (std::string& t : xtext) t.clear();
    // Exactly 32 writes still fit the list; with the 33rd, its code is missing from it and all
    // arrays are emptied instead.
    if (nwritten <= std::size(written)) {
      for (size_t k = 0; k < nwritten; ++k) zero(written[k]);
    } else {
      std::fill(std::begin(real), std::end(real), 0.0);
      std::fill(std::begin(real140), std::end(real140), 0.0);
      std::fill(std::begin(real210), std::end(real210), 0.0);
      std::fill(std::begin(xreal), std::end(xreal), 0.0);
      std::fill(std::begin(i60), std::end(i60), int16_t{0});
      std::fill(std::begin(i170), std::end(i170), int16_t{0});
      std::fill(std::begin(xi), std::end(xi), int16_t{0});
      std::fill(std::begin(i90), std::end(i90), 0);
    }
    nwritten = 0;
    seen.reset();
  }

 private:
  // These ranges must match real_slot, int_slot and the 90..99 case of store. A range added there
  // but not here would keep its old values after a short entity.
  void zero(int32_t c) {
    if (c >= 10 && c <= 59) real[c - 10] = 0.0;
    else if (c >= 140 && c <= 147) real140[c - 140] = 0.0;
    else if (c >= 210 && c <= 239) real210[c - 210] = 0.0;
    else if (c >= 1010 && c <= 1059) xreal[c - 1010] = 0.0;
    else if (c >= 60 && c <= 79) i60[c - 60] = 0;
    else if (c >= 170 && c <= 175) i170[c - 170] = 0;
    else if (c >= 1060 && c <= 1071) xi[c - 1060] = 0;
    else if (c >= 90 && c <= 99) i90[c - 90] = 0;
  }
};

// PARAM_BUFF_INIT resets the parts that belong to an entity. ginsert, tessara, the current layer,
// pen and font, and heap outlast it and change only through their own functions.
struct State {
  Slots s;
  bool vertex_on = false, lwpoly_on = false, mline_on = false, spline_on = false, leader_on = false,
       hatch_on = false, ltype_on = false, polymesh_on = false;
  // Indexed 1 to 3 for x, y and z, as k in vertex_collect.
  bool vflg[4] = {};
  dxf_point_rec vpnt{};
  bool vappended = false;  // the collected point went into the buffer
  std::vector<dxf_point_rec> pts;
  // Set once the full buffer has been logged, so that a long polyline gives one message and not
  // one for each refused point.
  bool pts_refused = false;
  // True once any of the groups 12, 22, 13 or 23 has come; PARAM_SPLINE_GET reports it, since the
  // vectors alone cannot tell zero from absent.
  bool spline_af = false;
  double svec[2] = {}, evec[2] = {};
  bool hook_dir = false, hook_line = false;
  double hook_wide = 0.0;
  LtypeEntry lt;
  bool mesh_flg[4] = {};
  int16_t mesh_face[4] = {-1, -1, -1, -1};
  int32_t ocs = 0, oce = 0, ucs = 0, uce = 0;
  bool ginsert = false, poly_obj = false, tessara = false;
  std::string cstr;
  std::string text3;  // the groups 3 of the entity joined (MTEXT continuation)
  // Bytes of the text in the file: group 1 and, for an MTEXT, all its
  // groups 3 (the slot keeps 255 of them).
  size_t text1_bytes = 0, text3_bytes = 0;
  int16_t cur_lay = 1, cur_pen = 1, cur_font = 0;
  bool heap = false;
};
State g;

// PARAM_TEXT returns a reference, so a code without a slot needs an empty string that outlives the
// call.
const std::string kEmpty;

// The pair whose value PARAM_BUFF_PUT is storing, when its number was read
// ahead (DxfPair::number_kind); the readers below take that number for
// its own value and read any other text.
const DxfPair* g_read = nullptr;

// Compares address and length, not content: the ready number counts only for the very view
// PARAM_BUFF_PUT was given. Kind 1 is a real, kind 2 an integer; when the kind asked for differs,
// the text is read again.
bool read_ahead(std::string_view data, uint8_t kind) {
  return g_read != nullptr && g_read->number_kind == kind && data.data() == g_read->value.data() &&
         data.size() == g_read->value.size();
}
double real_of(std::string_view data) { return read_ahead(data, 1) ? g_read->number : val_real(data); }
// The cast loses nothing for a value in range, as a double holds every 32-bit integer exactly.
int32_t int32_of(std::string_view data) {
  return read_ahead(data, 2) ? static_cast<int32_t>(g_read->number) : val_int32(data);
}
int16_t int_of(std::string_view data) { return static_cast<int16_t>(int32_of(data)); }

double* real_slot(int32_t c) {
  if (c >= 10 && c <= 59) return &g.s.real[c - 10];
  if (c >= 140 && c <= 147) return &g.s.real140[c - 140];
  if (c >= 210 && c <= 239) return &g.s.real210[c - 210];
  if (c >= 1010 && c <= 1059) return &g.s.xreal[c - 1010];
  return nullptr;
}
// The codes 90..99 are absent here because their slots are 32 bits wide; store and PARAM_INT32
// handle them themselves.
int16_t* int_slot(int32_t c) {
  if (c >= 60 && c <= 79) return &g.s.i60[c - 60];
  if (c >= 170 && c <= 175) return &g.s.i170[c - 170];
  if (c >= 1060 && c <= 1071) return &g.s.xi[c - 1060];
  return nullptr;
}
std::string* text_slot(int32_t c) {
  if (c >= 0 && c <= 9) return &g.s.text[c];
  if (c >= 1000 && c <= 1009) return &g.s.xtext[c - 1000];
  return nullptr;
}

// The last resort for a pair no mode took. A repeated code overwrites its slot, so the last value
// stands; group 3 is also joined in text3. Texts over 255 bytes are cut without splitting a
// double-byte character.
void store(int32_t code, std::string_view data) {
  if (code == 3) {
    // The length is tested before the append, so the text may pass 255 by one piece: with pieces
    // of 250 bytes the second is still added (500) and the third is not. MTEXT_TEXT_JOIN cuts the
    // result.
    if (g.text3.size() <= 255) g.text3 += data;
    // Counted even when the piece was no longer joined, so PARAM_TEXT_BYTES covers the whole text.
    g.text3_bytes += cut_line_bytes(data);
  }
  if (code == 1) g.text1_bytes = cut_line_bytes(data);
  if (std::string* t = text_slot(code)) {
    *t = data.size() > 255 ? data.substr(0, qor::safe_cut(data, 255, qor::LeadSet::Ext)) : data;
  } else if (double* r = real_slot(code)) {
    *r = real_of(data);
    g.s.wrote(code);
  } else if (int16_t* i = int_slot(code)) {
    *i = int_of(data);
    g.s.wrote(code);
  } else if (code >= 90 && code <= 99) {
    g.s.i90[code - 90] = int32_of(data);
    g.s.wrote(code);
  } else {
    // Leaves before the seen bit is set, so PARAM_HAS stays false for a code without a slot.
    return;
  }
  g.s.seen.set(static_cast<size_t>(code));
}

void vertex_clear() {
  g.vflg[1] = g.vflg[2] = g.vflg[3] = false;
  g.vpnt = dxf_point_rec{};
  g.vappended = false;
}

// Groups 10/20/30 (or 11/21/31) of one vertex; x and y complete it.
void vertex_collect(int32_t code, double v, double lw_z, bool lw) {
  // The tens digit names the axis: 10 and 11 give 1, 20 and 21 give 2, 30 and 31 give 3.
  const int k = (code / 10) % 10;  // 1 x, 2 y, 3 z
  if (k == 3) {
    // A vertex goes into the buffer as soon as x and y are in, so a z that follows must be written
    // to the point already there. For 10=5, 20=7, 30=2 the point (5, 7, 0) is put at group 20 and
    // group 30 then makes it (5, 7, 2). A z that comes first waits in vpnt.
    if (g.vappended) {
      POLY_POINT_BUFFER_ADD(v);
      g.vflg[3] = false;
    } else {
      g.vpnt.z = v;
      g.vflg[3] = true;
    }
    return;
  }
  // An x or y begins the next vertex; from here a z no longer belongs to the point put before.
  g.vappended = false;
  if (k == 1) g.vpnt.X = v;
  if (k == 2) g.vpnt.y = v;
  g.vflg[k] = true;
  if (g.vflg[1] && g.vflg[2]) {
    dxf_point_rec p = g.vpnt;
    // The elevation replaces z only when it differs from 0 by more than 1e-5.
    if (lw && std::fabs(lw_z) > 1e-5) p.z = lw_z;
    POLY_POINT_BUFFER_PUT(p);
    // Emptied so that the next vertex needs both its own x and y and inherits no z.
    g.vflg[1] = g.vflg[2] = g.vflg[3] = false;
    g.vpnt = dxf_point_rec{};
    g.vappended = true;
  }
}

// PARAM_BUFF_PUT_VERTEX_ON.
bool put_vertex_on(int32_t code, std::string_view data) {
  // True means the pair is used up; false passes it on to the other modes and the slots, as in the
  // other put functions below.
  switch (code) {
    // Swallowed, so that a vertex's layer does not overwrite the layer the polyline left in slot
    // 8.
    case 8:
      return true;
    case 10: case 20: case 30:
      vertex_collect(code, real_of(data), 0.0, false);
      return true;
    case 42: {
      // The bulge goes to the point put last, so it must follow its x and y; with no point yet it
      // is dropped.
      const int32_t n = POLY_POINT_BUFFER_MAX();
      if (n >= 1 && n <= kDxfPointMax) g.pts[static_cast<size_t>(n - 1)].bulige = real_of(data);
      return true;
    }
    case 70: {
      const int16_t f = int_of(data);
      const int32_t spoly = GETENTITIEDXFINJOKEN(_SPOLY);
      // In DXF, 1 and 8 mark vertices made by curve or spline fitting and 16 a control point of
      // the spline frame. _SPOLY 0 removes the control points, 1 the fitted vertices, so one of
      // the two sets remains. The point is already in the buffer, hence the removal from its end.
      if (f == 1 || f == 8 || f == 16) {
        if ((spoly == 0 && f == 16) || (spoly == 1 && (f == 1 || f == 8)))
          POLY_POINT_BUFFER_DEL(POLY_POINT_BUFFER_MAX());
        // A bulge describes the segment to the following vertex. That vertex has just been
        // removed, so the segment becomes straight.
        if (spoly == 1 && f == 1 && !g.pts.empty()) g.pts.back().bulige = 0.0;
      }
      // 128 alone marks a face record of a polyface mesh; a position vertex of the mesh carries 64
      // as well (192) and does not match.
      if (f == 128) g.polymesh_on = true;
      return true;
    }
    case 71: case 72: case 73: case 74:
      // Outside a face record these codes are ordinary values and go to the slots.
      if (!g.polymesh_on) return false;
      g.mesh_face[code - 71] = int_of(data);
      g.mesh_flg[code - 71] = true;
      // The face is handed over when the fourth index is in, whatever their order.
      if (g.mesh_flg[0] && g.mesh_flg[1] && g.mesh_flg[2] && g.mesh_flg[3]) {
        POINTBUFFERMESHPUT(g.mesh_face);
        for (bool& b : g.mesh_flg) b = false;
      }
      return true;
    default:
      return false;
  }
}

// PARAM_BUFF_PUT_LWPOLY_ON.
bool put_lwpoly_on(int32_t code, std::string_view data) {
  switch (code) {
    case 10: case 20:
      // Slot 38 is read at each coordinate, so the elevation counts only for vertices that come
      // after it.
      vertex_collect(code, real_of(data), PARAM_REAL(38), true);
      return true;
    case 42:
      // With _CPOLY set the bulge is ignored but still used up, so it does not reach slot 42
      // either.
      if (GETENTITIEDXFINJOKEN(_CPOLY) == 0 && !g.pts.empty()) g.pts.back().bulige = real_of(data);
      return true;
    default:
      return false;
  }
}

// PARAM_BUFF_PUT_MLINE_ON.
bool put_mline_on(int32_t code, std::string_view data) {
  // Only 11, 21 and 31 are vertices here; 10, 20 and 30 go on to the slots.
  if (code != 11 && code != 21 && code != 31) return false;
  vertex_collect(code, real_of(data), 0.0, false);
  return true;
}

// PARAM_BUFF_PUT_SPLINE_ON.
bool put_spline_on(int32_t code, std::string_view data) {
  switch (code) {
    case 10: case 20: case 30: case 40: case 41: {
      // Control points, knots and weights: the NURBS buffer.
      bool rtn = false;
      // When the NURBS side does not take the pair, rtn stays or becomes false and the value falls
      // to its slot.
      PARAM_BUFF_PUT_NURBS(code, data, &rtn);
      return rtn;
    }
    case 11: case 21: case 31:
      vertex_collect(code, real_of(data), 0.0, false);
      return true;
    case 12: g.svec[0] = real_of(data); g.spline_af = true; return true;
    case 22: g.svec[1] = real_of(data); g.spline_af = true; return true;
    case 13: g.evec[0] = real_of(data); g.spline_af = true; return true;
    case 23: g.evec[1] = real_of(data); g.spline_af = true; return true;
    default:
      return false;
  }
}

// PARAM_BUFF_PUT_LEADER_ON.
bool put_leader_on(int32_t code, std::string_view data) {
  switch (code) {
    case 10: case 20: case 30:
      vertex_collect(code, real_of(data), 0.0, false);
      return true;
    case 41: g.hook_wide = real_of(data); return true;
    case 74: g.hook_dir = int_of(data) == 1; return true;
    case 75: g.hook_line = int_of(data) == 1; return true;
    default:
      return false;
  }
}

// PARAM_BUFF_PUT_LTYPE_ON.
bool put_ltype_on(int32_t code, std::string_view data) {
  if (code == 2) {
    g.lt.name = data.size() > 80 ? data.substr(0, qor::safe_cut(data, 80, qor::LeadSet::Ext)) : data;
    return true;
  }
  if (code == 49) {
    ++g.lt.count;
    // The count runs on while only the first ten lengths are kept: twelve groups 49 give count 12
    // and ten lengths, so a reader must limit its index itself.
    if (g.lt.count <= 10) g.lt.len[g.lt.count - 1] = real_of(data);
    return true;
  }
  return false;
}

}  // namespace

// ------------------------------------------------------------------ run
void PARA_BUFF_HEAP_INIT(uint8_t* dbcb) {
  g.pts.clear();
  g.pts.reserve(static_cast<size_t>(kDxfPointBlock));
  TABLES_HEAP_INIT();
  g.heap = true;
  PARAM_CUR_MODE_READ(dbcb);
  INS_DIM_LAYINF_CLEAR();
}

void PARA_BUFF_HEAP_FINISH() {
  // Swapping with an empty vector gives the memory back; clear would keep it.
  std::vector<dxf_point_rec>().swap(g.pts);
  TABLES_HEAP_FINISH();
  g.heap = false;
}

void PARAM_CUR_MODE_READ(uint8_t* dbcb) {
  int32_t lay = 1, pen = 1, font = 0;
  GET_MODE_LAYER(dbcb, &lay);
  GET_MODE_PENNO(dbcb, &pen);
  if (GET_MODE_EXFONT_OK(dbcb))
    GET_MODE_EXFONT(dbcb, &font);
  else
    GET_MODE_FONT(dbcb, &font);
  g.cur_lay = static_cast<int16_t>(lay);
  g.cur_pen = static_cast<int16_t>(pen);
  g.cur_font = static_cast<int16_t>(font);
}

int16_t PARAM_CUR_LAY() { return g.cur_lay; }
int16_t PARAM_CUR_PEN() { return g.cur_pen; }
int16_t PARAM_CUR_FONT() { return g.cur_font; }

// ----------------------------------------------------------- per entity
void PARAM_BUFF_INIT() {
  // Must run before an entity's START function, because it switches every mode off again. The
  // buffers keep their memory for the next entity.
  g.s.reset();
  g.vertex_on = g.lwpoly_on = g.mline_on = g.spline_on = g.leader_on = g.hatch_on = g.ltype_on = false;
  g.polymesh_on = false;
  vertex_clear();
  for (bool& b : g.mesh_flg) b = false;
  for (int16_t& f : g.mesh_face) f = -1;
  POINTBUFFERMESHINIT();
  g.poly_obj = false;
  POLY_POINT_BUFFER_INIT();
  g.lt = LtypeEntry{};
  g.ocs = g.oce = g.ucs = g.uce = 0;
  g.spline_af = false;
  g.svec[0] = g.svec[1] = g.evec[0] = g.evec[1] = 0.0;
  g.hook_dir = g.hook_line = false;
  g.hook_wide = 0.0;
  g.cstr.clear();
  g.text3.clear();
  g.text1_bytes = g.text3_bytes = 0;
}

void PARAM_LTYPE_START() { g.ltype_on = true; }
void PARAM_VERTEX_START() {
  // Resets only what belongs to a single vertex. The points and slots gathered so far stay, so the
  // vertices of a polyline add up in one buffer.
  g.vertex_on = true;
  g.polymesh_on = false;
  vertex_clear();
  for (bool& b : g.mesh_flg) b = false;
  for (int16_t& f : g.mesh_face) f = -1;
}
void PARAM_LWPOLY_START() { g.lwpoly_on = true; }
void PARAM_MLINE_START() { g.mline_on = true; }
void PARAM_SPLINE_START() {
  // The NURBS data lies outside this state and PARAM_BUFF_INIT does not empty it, so it is done
  // here.
  g.spline_on = true;
  NURBS_INIT();
  NURBS_INIT_FOR_PARA();
}
void PARAM_LEADER_START() { g.leader_on = true; }
void PARAM_HATCH_START(bool insflg, bool arcchg) {
  g.hatch_on = true;
  vertex_clear();
  HATCH_COLLECT_START(insflg, arcchg);  // keeps the flags of the boundary
}

// With PARAM_BUFF_PUT_2 folded in.
void PARAM_BUFF_PUT(int32_t code, std::string_view data) {
  // The first mode that takes the pair ends the search. A START function does not switch other
  // modes off, so this order decides when two are on.
  if (g.vertex_on && put_vertex_on(code, data)) return;
  if (g.lwpoly_on && put_lwpoly_on(code, data)) return;
  if (g.mline_on && put_mline_on(code, data)) return;
  if (g.spline_on && put_spline_on(code, data)) return;
  if (g.leader_on && put_leader_on(code, data)) return;
  if (g.hatch_on && PARAM_BUFF_PUT_HATCH_ON(code, data)) return;
  if (g.ltype_on && put_ltype_on(code, data)) return;
  store(code, data);
}

void PARAM_BUFF_PUT(const DxfPair& p) {
  // Set for this one call only: the pair's room is used again for later texts, and a pointer left
  // behind could match one of them by address and length and supply an old number.
  g_read = p.number_kind != 0 ? &p : nullptr;
  PARAM_BUFF_PUT(p.code, p.value);
  g_read = nullptr;
}

void PARAM_BUFF_PUT_END() {
  if (g.hatch_on) HATCH_COLLECT_END();
}

// ---------------------------------------------------------------- slots
const std::string& PARAM_TEXT(int32_t code) {
  // The reference names the slot itself, so its content changes with the next reset or the next
  // pair of that code.
  const std::string* t = text_slot(code);
  return t != nullptr ? *t : kEmpty;
}
// 0 may mean given as 0, absent or without a slot; PARAM_HAS tells the first from the others.
double PARAM_REAL(int32_t code) {
  const double* r = real_slot(code);
  return r != nullptr ? *r : 0.0;
}
int16_t PARAM_INT(int32_t code) {
  const int16_t* i = int_slot(code);
  return i != nullptr ? *i : 0;
}
int32_t PARAM_INT32(int32_t code) { return code >= 90 && code <= 99 ? g.s.i90[code - 90] : 0; }
// Noted for reset but not in seen, so PARAM_HAS still answers for what came as a pair. The same
// holds for PARAM_INT_SET.
void PARAM_REAL_SET(int32_t code, double v) {
  if (double* r = real_slot(code)) {
    *r = v;
    g.s.wrote(code);
  }
}
void PARAM_INT_SET(int32_t code, int16_t v) {
  if (int16_t* i = int_slot(code)) {
    *i = v;
    g.s.wrote(code);
  }
}
void MTEXT_TEXT_JOIN() {
  if (g.text3.empty()) return;
  // An MTEXT gives its leading pieces in groups 3 and the rest in group 1, hence this order. With
  // 250 bytes of groups 3 and 100 of group 1, the cut leaves at most 5 bytes of group 1.
  const std::string all = g.text3 + g.s.text[1];
  g.s.text[1] = all.size() > 255 ? all.substr(0, qor::safe_cut(all, 255, qor::LeadSet::Ext)) : all;
  // Makes a second call do nothing; otherwise the pieces would be put in front twice. The byte
  // counts stay.
  g.text3.clear();
}
size_t PARAM_TEXT_BYTES() { return g.text1_bytes + g.text3_bytes; }

void PARAM_TEXT_SET(int32_t code, const std::string& v) {
  if (std::string* t = text_slot(code)) *t = v;
}
// The range is tested first because bitset::test throws for a position beyond its size.
bool PARAM_HAS(int32_t code) { return code >= 0 && code < kCodeMax && g.s.seen.test(static_cast<size_t>(code)); }

// -------------------------------------------------------------- getters
void COORDS_GET(double* x, double* y, double* z) {
  *x = PARAM_REAL(10);
  *y = PARAM_REAL(20);
  *z = PARAM_REAL(30);
}
void COORDE_GET(double* x, double* y, double* z) {
  *x = PARAM_REAL(11);
  *y = PARAM_REAL(21);
  *z = PARAM_REAL(31);
}
void SIZE_GET(double* siz) { *siz = PARAM_REAL(40); }
void ANGS_GET(double* rad) { *rad = PARAM_REAL(50) / 180.0 * kPi; }
void ANGE_GET(double* rad) { *rad = PARAM_REAL(51) / 180.0 * kPi; }
void TEXT_LINE_COLM_GET(int32_t* upper_s, int32_t* upper_e, int32_t* under_s, int32_t* under_e) {
  *upper_s = g.ocs;
  *upper_e = g.oce;
  *under_s = g.ucs;
  *under_e = g.uce;
}
void TEXT_LINE_COLM_SET(int32_t upper_s, int32_t upper_e, int32_t under_s, int32_t under_e) {
  g.ocs = upper_s;
  g.oce = upper_e;
  g.ucs = under_s;
  g.uce = under_e;
}
// An empty string is handed out as one blank, so the caller always gets at least one character.
void CSTRING_TEXT_GET(std::string* moji) { *moji = g.cstr.empty() ? std::string(" ") : g.cstr; }
void CSTRING_TEXT_SET(const std::string& moji) {
  g.cstr = moji.size() > 80 ? moji.substr(0, qor::safe_cut(moji, 80, qor::LeadSet::Ext)) : moji;
}
bool POLY_CLOSED() { return (PARAM_INT(70) & 1) != 0; }
bool TEXT_TATE() { return (PARAM_INT(70) & 4) != 0; }
// Narrower than PARAM_INT, which would also answer for 170..175 and 1060..1071.
int16_t GET_PARA60_79(int32_t ParaNo) { return ParaNo >= 60 && ParaNo <= 79 ? PARAM_INT(ParaNo) : 0; }
void ARC_ANG_CHANGE() {
  std::swap(g.s.real[50 - 10], g.s.real[51 - 10]);
  // Both are noted because the swap can fill a slot no pair wrote: with only group 50 in the file,
  // its angle now lies in 51 and would otherwise survive reset.
  g.s.wrote(50);
  g.s.wrote(51);
}
// SPLINE_ANGLE_GET.
void PARAM_SPLINE_GET(bool* SpFlg, double* Sang, double* Eang) {
  *SpFlg = g.spline_on && g.spline_af;
  *Sang = ATAN(g.svec[0], g.svec[1]);
  *Eang = ATAN(g.evec[0], g.evec[1]);
}
void PARAM_LEADER_HOOK(bool* hookdir, bool* hookline, double* hookwide) {
  *hookdir = g.hook_dir;
  *hookline = g.hook_line;
  *hookwide = g.hook_wide;
}
// Bits count from 0, so 5 has bits 0 and 2 on. The range test keeps the shift below the width of
// the integer, beyond which it is undefined.
bool BYTE_BIT_ON(int32_t bit_data, int32_t bit_count) {
  return bit_count >= 0 && bit_count < 32 && ((bit_data >> bit_count) & 1) != 0;
}
// Brings the angle into one turn with a margin of 1e-5 at both ends, so -pi/2 becomes 3pi/2 while
// 0 and a full turn both stay as they are. An infinity is left alone, as adding or taking turns
// would not change it and the loop would not end.
void ANGLEHOSEI(double* angle) {
  if (!std::isfinite(*angle)) return;
  *angle = few_turns(*angle, 2.0 * kPi);
  while (*angle <= -1e-5) *angle += 2.0 * kPi;
  while (*angle >= 2.0 * kPi + 1e-5) *angle -= 2.0 * kPi;
}
void NAME_SET(std::string* nam, int32_t len, const std::string& text) {
  // A negative length would become a huge one when cast to size_t and nothing would be cut.
  if (len < 0) len = 0;
  *nam = static_cast<int32_t>(text.size()) > len
             ? text.substr(0, qor::safe_cut(text, static_cast<size_t>(len), qor::LeadSet::Ext))
             : text;
}

// --------------------------------------------------------- point buffer
void POLY_POINT_BUFFER_INIT() {
  g.pts.clear();
  g.pts_refused = false;
}
// Also the index of the last point, as the functions below count from 1; 0 means the buffer is
// empty.
int32_t POLY_POINT_BUFFER_MAX() { return static_cast<int32_t>(g.pts.size()); }
bool POLY_POINT_BUFFER_PUT(const dxf_point_rec& rec) {
  if (static_cast<int32_t>(g.pts.size()) >= kDxfPointMax) {
    if (!g.pts_refused) {
      qor::PStr m("DXFの図形の点が30000点を超えました。超えた点は読み込みません。");
      draw::log(kDxfPointMax, m.raw());
      g.pts_refused = true;
    }
    return false;
  }
  g.pts.push_back(rec);
  return true;
}
bool POLY_POINT_BUFFER_ADD(double z) {
  if (g.pts.empty()) return false;
  g.pts.back().z = z;
  return true;
}
void POLY_POINT_BUFFER_GET(int32_t idx, dxf_point_rec* rec) {
  // An index out of range leaves the caller's record untouched.
  if (idx >= 1 && idx <= POLY_POINT_BUFFER_MAX()) *rec = g.pts[static_cast<size_t>(idx - 1)];
}
void POLY_POINT_BUFFER_CHG(int32_t idx, const dxf_point_rec& rec) {
  if (idx >= 1 && idx <= POLY_POINT_BUFFER_MAX()) g.pts[static_cast<size_t>(idx - 1)] = rec;
}
void POLY_POINT_BUFFER_DEL(int32_t idx) {
  // Later points move down by one index. On an empty buffer the index POLY_POINT_BUFFER_MAX gives
  // is 0 and nothing happens.
  if (idx >= 1 && idx <= POLY_POINT_BUFFER_MAX()) g.pts.erase(g.pts.begin() + (idx - 1));
}

bool POLY_ARCH_ARI() {
  // With _CPOLY set, bulges do not count, whatever the points hold.
  if (GETENTITIEDXFINJOKEN(_CPOLY) != 0) return false;
  for (const dxf_point_rec& p : g.pts)
    if (std::fabs(p.bulige) > 1e-5) return true;
  return false;
}
int16_t GET_POLY_TYPE() {
  // The mask 6 tests the polyline's curve-fit bit (2) and spline-fit bit (4): a closed spline
  // polyline has 5, and 5 & 6 is 4, so it is PKD_CONTA while _SPOLY is 0.
  if (GETENTITIEDXFINJOKEN(_SPOLY) == 0 && (PARAM_INT(70) & 6) != 0) return PKD_CONTA;
  return PKD_POLY;
}

// ---------------------------------------------------------------- flags
bool GINSERTFLG() { return g.ginsert; }
bool POLY_OBJ_FLG() { return g.poly_obj; }
void SET_POLY_OBJ_FLG(bool on) { g.poly_obj = on; }
bool POLYMESH_ON() { return g.polymesh_on; }
void SETTESSARAFLG() { g.tessara = true; }
bool GTESSARA_DXF_FLG() { return g.tessara; }
void CLEAR_TESSARA_FLG() { g.tessara = false; }

void BEGIN_INSERT_SHAPE() {
  // Reads the direction from the slots, so it must run while they still hold the insert's values,
  // before the next PARAM_BUFF_INIT.
  OCS_TRANS_SET(PARAM_REAL(210), PARAM_REAL(220), PARAM_REAL(230));
  g.ginsert = true;
}
void END_INSERT_SHAPE() {
  OCS_TRANS_OFF();
  g.ginsert = false;
}
void BEGIN_VERTEX_SHAPE() {
  // Inside an insert the insert's own transform is in force and must not be replaced by the
  // polyline's.
  if (g.ginsert) return;
  if (g.poly_obj)
    OCS_TRANS_SET(PARAM_REAL(210), PARAM_REAL(220), PARAM_REAL(230));
  else
    OCS_TRANS_OFF();
}
void END_VERTEX_SHAPE() { OCS_TRANS_OFF(); }

// Names the live entry, which the next PARAM_BUFF_INIT empties; a caller that needs it longer must
// copy it.
const LtypeEntry& PARAM_LTYPE_ENTRY() { return g.lt; }

}  // namespace cnvrtr::dxfin
