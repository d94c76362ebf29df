// User-symbol and plot-mark blocks.
#include "dxfout/symblocks.h"

#include <cstring>

#include "dxfout/entities.h"
#include "dxfout/output.h"
#include "qcore/text.h"
#include "symbseat/symbseat.h"
#include "y4shaped/develop.h"

namespace cnvrtr::dxfout {

namespace {

// The open symbol sheet, meaningful only while g_open is true. The reading position also lives
// behind it, since SYMBSEATGETPRM is given no symbol number or index.
SEAT_CURSOR g_seat{};  // SEATDIR
bool g_open = false;

bool r13() { return GETDXFVERSION() > kAC1009; }

// At most 16 bytes of the name. "QOR-SYMBOL12" has 12 bytes and stays whole.
std::string cut16(const std::string& s) { return s.substr(0, qor::safe_cut(s, 16)); }

// Opens a block. The base point comes as text, so a caller can give either a fixed "0.0" or a
// value formatted by real_str. The name goes out twice, under 2 and 3, cut the same way so that
// both agree.
void frame_head(const std::string& name, const std::string& x, const std::string& y, int32_t& rtn) {
  put_str(rtn, 0, "BLOCK");
  HANDLENOPUT(rtn);
  if (r13()) put_str(rtn, 100, "AcDbEntity");
  put_str(rtn, 8, "0");
  if (r13()) put_str(rtn, 100, "AcDbBlockBegin");
  put_str(rtn, 2, cut16(name));
  put_int(rtn, 70, 64);
  put_str(rtn, 10, x);
  put_str(rtn, 20, y);
  put_str(rtn, 30, "0.0");
  put_str(rtn, 3, cut16(name));
}

// Closes what frame_head opened. ENDBLK takes a handle of its own, so above version 12 the frame
// alone uses two.
void frame_tail(int32_t& rtn) {
  put_str(rtn, 0, "ENDBLK");
  HANDLENOPUT(rtn);
  if (r13()) put_str(rtn, 100, "AcDbEntity");
  put_str(rtn, 8, "0");
  if (r13()) put_str(rtn, 100, "AcDbBlockEnd");
}

// The head every figure of a block carries: layer -9999 ("0"), view 0,
// pen 0 (BYBLOCK), the solid line.
template <class Rec>
Rec figure(int16_t pkd) {
  Rec r{};
  r.pkd = pkd;
  r.layno = -9999;
  r.vfno = 0;
  r.penno = 0;
  return r;
}

void point(uint8_t* dbcb, double x, double y, int32_t& rtn) {
  auto r = figure<point_rec>(1);
  r.X = x, r.y = y;
  PKD_POINT_PUT(dbcb, r, rtn);
}
void line(uint8_t* dbcb, double xs, double ys, double xe, double ye, int32_t& rtn) {
  auto r = figure<line_rec>(2);
  r.xs = xs, r.ys = ys, r.xe = xe, r.ye = ye;
  PKD_LINE_PUT(dbcb, r, rtn);
}
void circle(uint8_t* dbcb, double x, double y, double rad, int32_t& rtn) {
  auto r = figure<circle_rec>(4);
  r.X = x, r.y = y, r.R = rad;
  PKD_CIRCLE_PUT(dbcb, r, rtn);
}

// While a block is written nothing is transformed and a TEXT is closed
// with one marker only.
struct InBlock {
  InBlock() { SET_NON_COORD_TRAN(true); }
  // Runs on every return, the early ones included. It sets fixed values instead of restoring
  // earlier ones, so two guards must not be nested.
  ~InBlock() {
    SET_NON_COORD_TRAN(false);
    SETCLASSSEPFLAG(true);
  }
};

}  // namespace

void USYMBOL_INIT() {
  // An open sheet is closed first, because SYMBSEAT fills the same g_seat again.
  if (g_open) USYMBOL_FINISH();
  const qor::PStr sheet("********");
  SYMBSEAT(&g_seat, sheet.raw(), 0);
  g_open = true;
}

void USYMBOL_FINISH() {
  if (g_open) SYMBSEATEND(&g_seat);
  g_open = false;
}

bool USYMBOL_FOUND(int symbno) {
  if (!g_open) return false;
  uint8_t name[17] = {};
  double bx = 0, by = 0;
  // `err` starts at 1, so the symbol counts as found only when the call itself sets 0.
  int16_t count = 0, err = 1;
  SYMBSEATFOUND(&g_seat, int16_t(symbno), name, &bx, &by, &count, &err);
  return err == 0;
}

bool PLOTMARK_FOUND(int mkno) {
  // The mark being developed is held by the library, as MARK_DEVP_RTN gets no number. Calling this
  // inside the loop of PLOTMARK_BLOCK_PUT would disturb the mark written there.
  MARK_DEVP_DEF(mkno, 1.0, 0.0, 0.0);
  uint8_t fig[kMarkFigSize] = {};
  bool more = false;
  MARK_DEVP_RTN(fig, &more);
  return more;
}

void BLOCK_ENTITIES_PUT_INIT() { USYMBOL_INIT(); }
void BLOCK_ENTITIES_PUT_FINISH() { USYMBOL_FINISH(); }

void USYMBOL_BLOCK_PUT(uint8_t* dbcb, const std::string& name, int symbno, int32_t& rtn) {
  if (!g_open) return;
  InBlock guard;
  uint8_t symnm[17] = {};
  double bx = 0, by = 0;
  int16_t count = 0, err = 1;
  // Selects the symbol and tells how many figures follow. The loop must then call SYMBSEATGETPRM
  // exactly `count` times, with no other look-up on g_seat in between.
  SYMBSEATFOUND(&g_seat, int16_t(symbno), symnm, &bx, &by, &count, &err);
  if (err != 0) return;
  // Set only once the symbol is known to exist; the guard turns it back on at the end.
  SETCLASSSEPFLAG(false);
  frame_head(name, real_str(bx), real_str(by), rtn);
  for (int16_t i = 0; i < count; ++i) {
    PRM_REC p{};
    SYMBSEATGETPRM(&g_seat, &p);
    float v[6];
    // The six floats start at byte 2 of the record and are copied out as bytes. A line uses four
    // of them, a circle three, an arc all six.
    std::memcpy(v, reinterpret_cast<const uint8_t*>(&p) + 2, sizeof v);
    switch (p.prm_kind) {
      case 1: point(dbcb, v[0], v[1], rtn); break;
      case 2: line(dbcb, v[0], v[1], v[2], v[3], rtn); break;
      case 3: {
        auto a = figure<arc_rec>(3);
        a.xs = v[0], a.ys = v[1], a.xt = v[2], a.yt = v[3], a.xe = v[4], a.ye = v[5];
        PKD_ARC_PUT(dbcb, a, rtn);
        break;
      }
      case 4: circle(dbcb, v[0], v[1], v[2], rtn); break;
      // A figure of another kind writes nothing, but it has been read, so the next one still comes
      // in its turn.
      default: break;
    }
  }
  frame_tail(rtn);
}

void PLOTMARK_BLOCK_PUT(uint8_t* dbcb, const std::string& name, int mkno, int32_t& rtn) {
  InBlock guard;
  MARK_DEVP_DEF(mkno, 1.0, 0.0, 0.0);
  uint8_t fig[kMarkFigSize] = {};
  bool more = false;
  // The first figure is fetched before the head is written, so a mark without figures leaves no
  // empty BLOCK. From here on `more` means that `fig` holds a figure still to be written.
  MARK_DEVP_RTN(fig, &more);
  if (!more) return;
  SETCLASSSEPFLAG(false);
  frame_head(name, "0.0", "0.0", rtn);
  while (more) {
    int16_t kind = 0;
    double v[4];
    std::memcpy(&kind, fig, 2);
    // The layout is a two-byte kind followed by four doubles from byte 2. That offset is not
    // aligned for a double, hence memcpy.
    std::memcpy(v, fig + 2, sizeof v);
    switch (kind) {
      case 1: point(dbcb, v[0], v[1], rtn); break;
      case 2: line(dbcb, v[0], v[1], v[2], v[3], rtn); break;
      case 4: circle(dbcb, v[0], v[1], v[2], rtn); break;
      default: break;
    }
    MARK_DEVP_RTN(fig, &more);
  }
  frame_tail(rtn);
}

void symbol_blocks_put(uint8_t* dbcb, int32_t& rtn) {
  // One opening serves all entries. Without an open sheet USYMBOL_BLOCK_PUT returns without
  // writing and leaves `rtn` as it was.
  BLOCK_ENTITIES_PUT_INIT();
  for (int i = 0; i < block_count(); ++i) {
    const BlockEntry& e = block_entry(i);
    if (e.kind == SYMBOL_KIND) USYMBOL_BLOCK_PUT(dbcb, e.block_name, e.no, rtn);
    else if (e.no >= 1 && e.no <= 15) PLOTMARK_BLOCK_PUT(dbcb, e.block_name, e.no, rtn);
  }
  BLOCK_ENTITIES_PUT_FINISH();
}

}  // namespace cnvrtr::dxfout
