// The parcel figure.
#include "figure.h"

#include <string>
#include <vector>

#include "coordarea/mojsrv.h"
#include "db_srv.h"
#include "ksn_srv.h"
#include "name_chk.h"
#include "qcore/text.h"
#include "y4appkit/survey.h"
#include "y4nonmex/y4nonmex.h"

namespace cashfig1 {

namespace {

// Draws the parcel figure into the work drawing, with the legend on one layer and the sides, marks
// and names on another. ZUKEI_OUT reads the points from the finished calculation run, converts
// them to paper positions and hands the boundary to the label placement. Then it goes round the
// points, drawing the side back to the previous point, the name and the mark.
constexpr int16_t kLegendLayer = 4;
constexpr int16_t kBoundaryLayer = 6;
constexpr double kMarkGap = 0.75;
constexpr double kLabelHeight = 2.0;

struct Boundary {
  std::vector<PaperPt> paper;
  std::vector<std::string> names;
};

Boundary read_boundary(void* edb, int32_t m) {
  Boundary b;
  for (int32_t i = 1; i <= m; ++i) {
    uint8_t name[41] = {};
    COD_REC c{};
    double direction = 0, distance = 0;
    int32_t st = 1;
    ZAMEN_CALC_PNT_GET(edb, i, name, &c, &direction, &distance, &st);
    PaperPt p;
    ZHY_HENKAN(c.x, c.y, &p.x, &p.y);
    b.paper.push_back(p);
    b.names.emplace_back(qor::pstr_view(name));
  }
  return b;
}

// The side from near a to near b, stopped short of both marks; nothing for points
// that coincide on paper.
void side(int16_t attribute, const PaperPt& a, const PaperPt& b) {
  double ax = 0, ay = 0, bx = 0, by = 0, qx = 0, qy = 0, rx = 0, ry = 0;
  uint8_t e1 = 0, e2 = 0;
  // Called once from each end, with the points swapped, to get the start of the line kMarkGap away
  // from that end; the q and r outputs are unused. A side from (0, 0) to (10, 0) is drawn from
  // 0.75 to 9.25.
  LINE_MID(a.x, a.y, b.x, b.y, 0.0, 0, kMarkGap, 10.0, &ax, &ay, &qx, &qy, &e1);
  LINE_MID(b.x, b.y, a.x, a.y, 0.0, 0, kMarkGap, 10.0, &bx, &by, &rx, &ry, &e2);
  if (e1 != 0 || e2 != 0) return;
  DB_LINE_PUT2(kBoundaryLayer, attribute, ax, ay, bx, by);
}

void PLOT_NAME_OUT(const Boundary& b, int32_t font, size_t i) {
  const size_t m = b.paper.size();
  // Adding m first keeps the unsigned index from wrapping below zero: with 4 points, i = 0 gives
  // index 3.
  const PaperPt& prev = b.paper[(i + m - 1) % m];
  const PaperPt& next = b.paper[(i + 1) % m];
  uint8_t text[81] = {};
  SHT_DISP_ENAM(201, qor::PStr(b.names[i]).raw(), text);
  coordarea::LTRIM2(text);
  coordarea::RTRIM(text);
  coordarea::STR_BY_ZEN(text);
  const int16_t attribute = MOJ_ATR_GET(115, int16_t(font), 2.0);
  if (text[0] == 0) return;
  // A count of 5 gives a width of 10, used both for the box tested in placement and for the end of
  // the text's baseline.
  const double w = 2.0 * coordarea::MOJICNT(text);
  double x = 0, y = 0;
  NAME_OUT_POS(prev, b.paper[i], next, &x, &y, w, kLabelHeight);
  DB_MOJ_PUT2(kBoundaryLayer, attribute, x, y, x + w, y, std::string(qor::pstr_view(text)));
}

}  // namespace

void HYOU_MOJI_PUT_MAIN(int32_t, int32_t font_b) {
  const int16_t mark = MRK_ATR_GET(105, 2, 1.5);
  const int16_t text = MOJ_ATR_GET(105, int16_t(font_b), 3.0);
  DB_MRK_PUT2(kLegendLayer, mark, 4.25, 4.0);
  DB_MOJ_PUT2(kLegendLayer, text, 5.0, 2.75, 8.0, 2.75, "：");
  DB_MOJ_PUT2(kLegendLayer, text, 8.0, 2.5, 17.0, 2.5, "筆界点");
}

void ZUKEI_OUT(void* edb, int32_t font, int32_t m) {
  NAME_CHK_STT();
  const int16_t line = LIN_ATR_GET(2, 0);
  const int16_t mark = MRK_ATR_GET(2, 2, 1.5);
  const Boundary b = read_boundary(edb, m);
  // Has to precede the loop, since NAME_OUT_POS tests each label against this boundary and would
  // otherwise see the one set for an earlier figure.
  NAME_CHK_BOUNDARY(b.paper);
  for (size_t i = 0; i < b.paper.size(); ++i) {
    if (i > 0) side(line, b.paper[i], b.paper[i - 1]);
    PLOT_NAME_OUT(b, font, i);
    DB_MRK_PUT2(kBoundaryLayer, mark, b.paper[i].x, b.paper[i].y);
  }
  // Closes the outline: with 4 points the loop draws 2-1, 3-2 and 4-3, and this adds 4-1. A single
  // point has no side.
  if (b.paper.size() > 1) side(line, b.paper.back(), b.paper.front());
}

}  // namespace cashfig1
