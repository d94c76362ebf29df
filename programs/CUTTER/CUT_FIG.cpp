// The piece store: the pieces of the element being cut, in order.
#include <vector>

#include "cutter.h"

namespace cutter {

namespace {
std::vector<Piece> pieces;
}

void CUT_FIGURE_INIT() { pieces.clear(); }

bool CUT_FIGURE_PUT(int16_t divi, const Figure& fig) {
  if (static_cast<int>(pieces.size()) >= CUT_FIG_MAX) return false;
  Piece p{};
  p.fig = fig;
  p.divi = divi;
  pieces.push_back(p);
  return true;
}

bool CUT_FIGURE_GET(int index, Figure& fig, int16_t& divi) {
  if (index < 1 || index > static_cast<int>(pieces.size())) return false;
  fig = pieces[index - 1].fig;
  divi = pieces[index - 1].divi;
  return true;
}

int CUT_FIGURE_CNT() { return static_cast<int>(pieces.size()); }

}  // namespace cutter
