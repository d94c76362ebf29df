// Dimension blocks "*D<n>" in their work file.
#include <cmath>

#include "core/cal_srv.h"
#include "dxfout/arrows.h"
#include "dxfout/blockstore.h"
#include "dxfout/dims.h"
#include "dxfout/output.h"

namespace cnvrtr::dxfout {

namespace {

// Builds the geometry of linear and arc dimensions as anonymous blocks and gathers them in one
// store under one counter. Each put takes the next name, fills the shared block text with the
// dimension line or arc, its arrowheads and three definition points, and appends it. The arrow
// generator yields the line itself as its first figure; arrow_heads then sends the rest through
// BlockArrows, which writes them with the same small writers. DIMENSIONBLOCKINIT comes before the
// first put, and the blocks are read back or copied before DIMENSIONBLOCKFINISH.
BlockStore g_store("DIMBLOCK.WFP");
int32_t g_count = -1;  // DIMCOUNT

bool r13() { return GETDXFVERSION() > kAC1009; }

// Entity head inside a block: name, handle and marker (AC1012, AC1014),
// layer, line type, colour BYBLOCK.
// DIM_HANDLE_PUT is the handle b.entity writes.
void head(BlockText& b, const char* name, const char* layer, const char* ltype) {
  b.entity(name, layer);
  b.line(6, ltype);
  b.integer(62, 0);
}

// DIM_DEFPOINT_WRITE.
void defpoint(BlockText& b, double x, double y) {
  // DEFPOINTS is the layer AutoCAD displays but does not plot, so these points stay off the paper.
  head(b, "POINT", "DEFPOINTS", "BYBLOCK");
  if (r13()) b.line(100, "AcDbPoint");
  b.real(10, x);
  b.real(20, y);
}

// DIM_LINE_WRITE.
void line(BlockText& b, bool arrow, double sx, double sy, double ex, double ey) {
  // Arrowhead outlines stay solid whatever the dimension's line type; the dimension line itself
  // takes it over through BYBLOCK.
  head(b, "LINE", "0", arrow ? "CONTINUOUS" : "BYBLOCK");
  if (r13()) b.line(100, "AcDbLine");
  b.real(10, sx);
  b.real(20, sy);
  b.real(11, ex);
  b.real(21, ey);
}

// DIM_CIRC_WRITE.
void circle(BlockText& b, double x, double y, double r) {
  head(b, "CIRCLE", "0", "CONTINUOUS");
  if (r13()) b.line(100, "AcDbCircle");
  b.real(10, x);
  b.real(20, y);
  b.real(40, r);
}

// DIM_ARC_WRITE.
void arc(BlockText& b, const double* v) {
  double xc, yc, rad, as, ae;
  bool ok = false;
  ARC_KEISAN(v[0], v[1], v[2], v[3], v[4], v[5], xc, yc, rad, as, ae, ok);
  // Checked before the head is written: three points without an arc leave nothing in the block
  // rather than an entity with no geometry.
  if (!ok) return;
  head(b, "ARC", "0", "BYBLOCK");
  if (r13()) b.line(100, "AcDbCircle");
  b.real(10, xc);
  b.real(20, yc);
  b.real(40, rad);
  // Centre and radius belong to the AcDbCircle part of an ARC and the angles to its AcDbArc part,
  // so the second marker has to stand between them.
  if (r13()) b.line(100, "AcDbArc");
  b.real(50, RAD_TO_DEG(as));
  b.real(51, RAD_TO_DEG(ae));
}

// DIM_FILL_POLYS, DIM_FILL_POLYM and DIM_FILL_POLYE in one.
// Three corners: the third twice; four: in the order 1, 2, 4, 3.
void solid(BlockText& b, const ArrowFig* figs, int count) {
  if (count < 3) return;  // no area
  double c[4][2];
  for (int i = 0; i < 4; ++i) {
    // A triangle fills the fourth place with its third corner; of more than four corners only the
    // first four are used.
    const ArrowFig& f = figs[i < count ? i : 2];
    c[i][0] = f.v[0], c[i][1] = f.v[1];
  }
  head(b, "SOLID", "0", "BYBLOCK");
  if (r13()) b.line(100, "AcDbTrace");
  // SOLID expects its last two corners crossed. The square (0,0), (1,0), (1,1), (0,1) goes out as
  // (0,0), (1,0), (0,1), (1,1); written in outline order it would fill a bow tie.
  const int order[4] = {0, 1, 3, 2};
  for (int i = 0; i < 4; ++i) {
    b.real(10 + i, c[order[i]][0]);
    b.real(20 + i, c[order[i]][1]);
  }
}

// DIM_FILL_DOT.
// A filled disc: a closed polyline of two half circles of width R.
void dot(BlockText& b, double x, double y, double R) {
  if (GETDXFVERSION() >= kAC1014) {
    head(b, "LWPOLYLINE", "0", "BYBLOCK");
    b.line(100, "AcDbPolyline");
    b.integer(90, 2);
    b.integer(70, 1);
    b.real(43, R);
    // With R = 2 and x = 10 the vertices are 9 and 11, so the centre line has radius 1; a width of
    // 2 around it covers everything from the centre out to radius 2. Bulge 1 makes each segment a
    // half circle.
    for (double vx : {x - R / 2, x + R / 2}) {
      b.real(10, vx);
      b.real(20, y);
      b.real(42, 1.0);
    }
    return;
  }
  b.line(0, "POLYLINE");
  if (r13()) {
    b.handle();
    b.line(100, "AcDbEntity");
    b.line(100, "AcDb2dPolyline");
  }
  b.line(8, "0");
  b.line(6, "BYBLOCK");
  b.integer(62, 0);
  // Announces that VERTEX entities follow, up to the SEQEND below; the point after it is the dummy
  // point a POLYLINE carries.
  b.integer(66, 1);
  b.real(10, 0.0);
  b.real(20, 0.0);
  b.integer(70, 1);
  b.real(40, R);
  b.real(41, R);
  for (double vx : {x - R / 2, x + R / 2}) {
    b.line(0, "VERTEX");
    if (r13()) {
      b.handle();
      b.line(100, "AcDbEntity");
      b.line(100, "AcDbVertex");
      b.line(100, "AcDb2dVertex");
    }
    b.line(8, "0");
    b.line(6, "BYBLOCK");
    b.integer(62, 0);
    b.real(10, vx);
    b.real(20, y);
    b.real(42, 1.0);
  }
  b.line(0, "SEQEND");
  if (r13()) {
    b.handle();
    b.line(100, "AcDbEntity");
  }
  b.line(8, "0");
  b.line(6, "BYBLOCK");
  b.integer(62, 0);
}

class BlockArrows : public ArrowOut {
 public:
  explicit BlockArrows(BlockText& b) : b_(b) {}
  // The namespace is spelled out because the member functions hide the free writers of the same
  // names.
  void line(const ArrowFig& f) override { dxfout::line(b_, true, f.v[0], f.v[1], f.v[2], f.v[3]); }
  void arc(const ArrowFig& f) override { dxfout::arc(b_, f.v); }
  void circle(const ArrowFig& f) override { dxfout::circle(b_, f.v[0], f.v[1], f.v[2]); }
  void fill(const ArrowFig* figs, int count) override {
    // The last figure decides the form, so count must be at least 1: kind 2 is a corner of a
    // polygon, kind 4 a disc given by centre and radius. Other outlines are not filled.
    switch (figs[count - 1].kind) {
      case 2: solid(b_, figs, count); break;
      case 4: dot(b_, figs[count - 1].v[0], figs[count - 1].v[1], figs[count - 1].v[2]); break;
      default: break;
    }
  }

 private:
  BlockText& b_;
};

std::string next_name() { return "*D" + std::to_string(++g_count); }

// Anonymous, referenced.
void block_head(BlockText& b, const std::string& name) { b.begin(name, 65, "0.0", "0.0"); }

// The heads of one expansion after its first figure (the line itself).
void heads_only(BlockText& b, int position, const ameasure_rec& r, const double* seg) {
  const bool isfill = arrow_define(position, r.arwk, r.arws, seg[0], seg[1], seg[2], seg[3]);
  ArrowFig first;
  bool dofill = false;
  // Takes the segment itself off the generator so that arrow_heads goes on with the heads; left
  // there, it would be drawn as part of them.
  if (!arrow_next(first, dofill)) return;
  BlockArrows out(b);
  arrow_heads(out, isfill);
}

}  // namespace

void DIMENSIONBLOCKINIT() {
  g_count = -1;
  g_store.remove();
}

void DIMENSIONBLOCKFINISH() { g_store.remove(); }

std::string DIM_BLOCK_PUT(uint8_t* dbcb, const measure_rec& r) {
  const std::string name = next_name();
  arrow_angle(dbcb, r.arwk);
  BlockText& b = block_text();
  block_head(b, name);
  const bool isfill = arrow_define(r.arwp, r.arwk, r.arws, r.xs, r.ys, r.xe, r.ye);
  ArrowFig first;
  bool dofill = false;
  if (arrow_next(first, dofill)) {
    BlockArrows out(b);
    switch (first.kind) {
      // Passed as not an arrow, so the dimension line follows the DIMENSION's line type while the
      // heads after it stay solid.
      case 2: line(b, false, first.v[0], first.v[1], first.v[2], first.v[3]); break;
      case 3: arc(b, first.v); break;
      case 4: circle(b, first.v[0], first.v[1], first.v[2]); break;
      default: break;
    }
    arrow_heads(out, isfill);
  }
  // Start, end, and the end once more: the same points PKD_SZLINE_PUT writes as groups 13, 14 and
  // 10.
  defpoint(b, r.xs, r.ys);
  defpoint(b, r.xe, r.ye);
  defpoint(b, r.xe, r.ye);
  b.end();
  g_store.append(b);
  return name;
}

bool DIMARC_BLOCK_PUT(uint8_t* dbcb, const ameasure_rec& r, std::string& name, double& x0, double& y0) {
  name = next_name();
  DimArc a;
  // Leaves before the block text is touched, so nothing is appended; the name is already set but
  // stands for no block, and the centre is not filled in.
  if (!dim_arc(r, true, a)) return false;
  x0 = a.xc;
  y0 = a.yc;
  arrow_angle(dbcb, r.arwk);
  BlockText& b = block_text();
  block_head(b, name);
  // Only the ends are trimmed. The middle point stays as given, which keeps the arc on the same
  // circle.
  const double trimmed[6] = {a.xs, a.ys, r.xt, r.yt, a.xe, a.ye};
  arc(b, trimmed);
  // The arc's turn goes to the arrow generator as the sign of the position: for a positive sign
  // the start head is -1 and the end head -2, otherwise 1 and 2. An arwp of 3 draws both.
  const int turn = a.sign > 0 ? -1 : 1;
  if (r.arwp == 1 || r.arwp == 3) heads_only(b, turn * 1, r, a.t1);
  if (r.arwp == 2 || r.arwp == 3) heads_only(b, turn * 2, r, a.t2);
  defpoint(b, a.xs, a.ys);
  defpoint(b, a.xe, a.ye);
  defpoint(b, a.xe, a.ye);
  b.end();
  g_store.append(b);
  return true;
}

void DIMENSIONBLOCKGETINIT() { g_store.get_init(); }
bool DIMENSIONBLOCKGET(std::string& groupe, std::string& data) { return g_store.get(groupe, data); }
int32_t DIMENSIONBLOCKGETLINECOUNT() { return g_store.line_count(); }
void DIMENSIONBLOCKGETFINISH() { g_store.get_finish(); }
std::vector<std::string> dim_block_names() { return g_store.names(); }
void dim_blocks_put(int32_t& rtn) { g_store.copy_out(rtn); }

}  // namespace cnvrtr::dxfout
