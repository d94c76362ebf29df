// Module HYOUOUT: the legend and the figure of the parcel in the work
// drawing (boundary, point marks, crossing marks and point labels).
#include <cstdint>
#include <string>
#include <vector>

#include "coordarea/hyouout.h"
#include "coordarea/keisan.h"
#include "coordarea/name_pos.h"
#include "coordarea/plottrim.h"
#include "coordarea/work_drawing.h"
#include "qcore/text.h"
#include "y4appkit/enames.h"
#include "y4appkit/nmrec.h"

namespace coordarea::hyou {

namespace {

// Draws the legend and the parcel figure: boundary lines, point marks, crossing marks and, in the
// Named edition, point labels. One offset is worked out per figure and applied to every converted
// point, so lines, marks and labels stay in step. Points come either from the calculation tables
// or from a list given by the caller. The boundary is drawn first, then the marks and labels point
// by point.
constexpr int16_t kTextLayer = 4;
constexpr int16_t kBoundaryLayer = 6;
// Full length of each stroke, so the arms reach 1.0 from the centre.
constexpr double kCrossSize = 2.0;

struct Offset {
  double dx = 0, dy = 0;
};

PaperPt paper(const Offset& o, double x, double y) {
  PaperPt p;
  ZHY_HENKAN(x, y, &p.x, &p.y);
  p.x += o.dx;
  p.y += o.dy;
  return p;
}

// The offset that centres the parcel's box in the figure (or keeps its
// far side inside when it does not fit).
Offset OFFSET_KEISAN(const double* mx, double w, double h) {
  // Only the far corner is converted, which takes the near one to lie at the paper origin. With
  // width 200, a far side at 120 gives an offset of 40; one at 230 gives -30, which brings it back
  // to 200.
  double x = 0, y = 0;
  ZHY_HENKAN(mx[0], mx[1], &x, &y);
  Offset o;
  o.dx = x > w ? w - x : (w - x) / 2;
  o.dy = y > h ? h - y : (h - y) / 2;
  return o;
}

void KAKU_PLOT_OUT(const GWKS_SETTINGS& s, const Offset& o, const std::vector<FigurePoint>& pts) {
  const int16_t line = LIN_ATR_GET(2, 0);
  MRK_ATR_GET(1, s.item14, s.item15);
  const size_t n = pts.size();
  for (size_t i = 0; i < n; ++i) {
    const FigurePoint& a = pts[i];
    // The last point is joined to the first, closing the boundary.
    const FigurePoint& b = pts[i + 1 == n ? 0 : i + 1];
    // Computed afresh for each edge, because PLOT_TRIMING gets the addresses of both ends and may
    // move them.
    PaperPt pa = paper(o, a.x, a.y), pb = paper(o, b.x, b.y);
    PLOT_TRIMING(s.item14, s.item15, &pa.x, &pa.y, &pb.x, &pb.y);
    DB_LINE_PUT2(kBoundaryLayer, line, pa.x, pa.y, pb.x, pb.y);
  }
}

// The point's label at the first free of eight places around it.
void PLOT_NAME_OUT(void* edb, const GWKS_SETTINGS& s, int32_t number, const PaperPt& p) {
  const int16_t attribute = MOJ_ATR_GET(115, int16_t(s.item7), s.item13);
  uint8_t enm[41] = {}, part[81] = {};
  int32_t rc = 1;
  GET_ENM_FM_NO(edb, 1, number, enm, &rc);
  if (rc != 0) return;
  GET_NM_FM_ENAME(enm, part);
  const std::string text(qor::pstr_view(part));
  if (text.empty()) return;
  // Width counts bytes, one text height each: a 4-byte name at height 2.5 is 10 wide.
  const double h = s.item13, m = s.item15, w = double(text.size()) * h;
  // Clearances from the point to the label: half the mark plus a gap. A mark of 2.0 gives 1.5 for
  // the four straight places and 1.3 for the diagonal ones.
  const double a = m / 2 + 0.5, b = m / 2 + 0.3;
  const double tries[8][2] = {{p.x - w / 2, p.y + a},     {p.x - w / 2, p.y - a - h},
                              {p.x + a, p.y - h / 2},     {p.x - a - w, p.y - h / 2},
                              {p.x + b, p.y + b},         {p.x - b - w, p.y + b},
                              {p.x + b, p.y - b - h},     {p.x - b - w, p.y - b - h}};
  // When all eight places are taken, the label goes to the first one regardless.
  double lx = tries[0][0], ly = tries[0][1];
  for (const auto& c : tries) {
    if (!LINE_NAME_CHK_FULL(edb, WT_DB_DBCB(), m, label_box(c[0], c[1], w, h))) {
      lx = c[0];
      ly = c[1];
      break;
    }
  }
  // The box is registered for the place really used, the fallback included.
  NAME_POS_SET(label_box(lx, ly, w, h));
  DB_MOJ_PUT2(kTextLayer, attribute, lx, ly, lx + w, ly, text);
}

}  // namespace

void HYOU_MOJI_PUT_MAIN(const GWKS_SETTINGS& s, bool crossing_legend) {
  const int16_t text = MOJ_ATR_GET(105, int16_t(s.item5), 3.0);
  const int16_t mark = MRK_ATR_GET(1, s.item14, s.item15);
  DB_MRK_PUT2(kTextLayer, mark, 4.25, 4.0);
  // Legend text shifts by half of what the mark exceeds 2.5: a mark of 3.5 moves it 0.5 to the
  // right, from 5 to 5.5.
  const double t = (s.item15 - 2.5) / 2;
  DB_MOJ_PUT2(kTextLayer, text, t + 5, 2.5, t + 17, 2.5, "：筆界点");
  if (crossing_legend) DB_MOJ_PUT2(kTextLayer, text, t + 22, 2.5, t + 40, 2.5, "＋：図郭交点");
}

void ZUKEI_OUT(void* edb, Edition edition, const GWKS_SETTINGS& s, int32_t, const double*,
               const double* maximum, double w, double h) {
  const Offset o = OFFSET_KEISAN(maximum, w, h);
  // Only the Named edition passes its offset on.
  if (edition == Edition::Named) OFFSET_PUT(o.dx, o.dy);
  std::vector<FigurePoint> pts;
  const KsTables& t = KS_TABLES();
  // The vertex table is 1-based; element 0 is not part of the boundary.
  for (int32_t i = 1; i <= t.n(); ++i) {
    const KsVertex& v = t.vertex[size_t(i)];
    pts.push_back({v.number, v.x, v.y});
  }
  KAKU_PLOT_OUT(s, o, pts);
  const int16_t line = LIN_ATR_GET(1, 0);
  const int16_t mark = MRK_ATR_GET(1, s.item14, s.item15);
  for (const KsDetail& row : KS_TABLES().detail) {
    const PaperPt p = paper(o, row.x, row.y);
    // Rows outside the figure are skipped, while points exactly on its border are drawn.
    if (p.x < 0 || p.x > w || p.y < 0 || p.y > h) continue;
    if (row.number != 0) {
      DB_MRK_PUT2(kTextLayer, mark, p.x, p.y);
      // A row with a number is a boundary point; number 0 is a crossing, which gets a plus sign
      // instead and only when item 16 is 1.
      if (edition == Edition::Named) PLOT_NAME_OUT(edb, s, row.number, p);
    } else if (s.item16 == 1) {
      // HYOU_KTEN_PUT.
      DB_LINE_PUT2(kTextLayer, line, p.x - kCrossSize / 2, p.y, p.x + kCrossSize / 2, p.y);
      DB_LINE_PUT2(kTextLayer, line, p.x, p.y - kCrossSize / 2, p.x, p.y + kCrossSize / 2);
    }
  }
}

// Same figure from the caller's own points, without crossing marks.
void ZUKEI_OUT_POINTS(void* edb, Edition edition, const GWKS_SETTINGS& s,
                      const std::vector<FigurePoint>& points, const double* maximum, double w,
                      double h) {
  const Offset o = OFFSET_KEISAN(maximum, w, h);
  if (edition == Edition::Named) OFFSET_PUT(o.dx, o.dy);
  KAKU_PLOT_OUT(s, o, points);
  const int16_t mark = MRK_ATR_GET(1, s.item14, s.item15);
  for (const FigurePoint& pt : points) {
    const PaperPt p = paper(o, pt.x, pt.y);
    // Points numbered 0 still shape the boundary drawn above but get neither mark nor label.
    if (p.x < 0 || p.x > w || p.y < 0 || p.y > h || pt.number == 0) continue;
    DB_MRK_PUT2(kTextLayer, mark, p.x, p.y);
    if (edition == Edition::Named) PLOT_NAME_OUT(edb, s, pt.number, p);
  }
}

}  // namespace coordarea::hyou
