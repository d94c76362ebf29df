/*
 * Keeps the annotation settings between runs, builds the symbol and its texts, and writes them to
 * the drawing. DB_WRITE sets the pen and text size, and DLINE and DSYMBOL read them back from the
 * drawing mode, so each setting must come before the draw it is meant for. Both pass their new
 * element number to note, and the shared g_group holds the first and last until DSYUGO_CLOSE makes
 * the set from that range. TEMP_WRITE shows the same symbol lines without a group or undo unit.
 */
#include "annotation.h"

#include <cmath>
#include <cstring>

#include "framework/framework.h"
#include "qcore/text.h"
#include "roadcmn/angles.h"
#include "roadcmn/cad_modes.h"
#include "roadcmn/drawing_mode.h"
#include "roadcmn/rubber.h"
#include "roadcmn/study.h"
#include "roadcmn/text_num.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/y4dbcal.h"

namespace bmelvnot {

void STUDY_GET(Settings& s) {
  uint8_t data[road::kStudyData] = {};
  int32_t status = 1;
  road::GR_STUDY_GET(kStudyKey, data, status);
  // The defaults go in first, so both early returns below leave a complete set of settings.
  s = Settings{};
  if (status != 0) return;
  Settings stored;
  std::memcpy(&stored, data, sizeof stored);
  // A record with values that are not finite is not taken.
  for (double v : {stored.kbm_height, stored.elev_height, stored.sym_height, stored.sym_width})
    if (!std::isfinite(v)) return;
  s = stored;
}

void STUDY_PUT(const Settings& s) {
  uint8_t data[road::kStudyData] = {};
  std::memcpy(data, &s, sizeof s);
  // Settings that could not be kept are said; the run ends with 1.
  if (!road::keep_study(kStudyKey, data)) TASK_END_CODE(1);
}

// The point is the tip at the top centre. With x 10, y 20 and w = h = 1.5 the slants rise from
// (9.25, 18.5) and (10.75, 18.5) to (10, 20), and the bar runs from 9.25 to 10.75 at height 20.
std::array<Segment, 4> symbol_lines(double x, double y, double w, double h) {
  return {{{x - w / 2, y - h, x, y}, {x + w / 2, y - h, x, y}, {x, y - h, x, y}, {x - w / 2, y, x + w / 2, y}}};
}

// The road programs' number text (4 integer digits, 3 decimals, mode 0),
// its blanks removed.
std::string elevation_text(double elevation) {
  uint8_t text[31] = {};
  road::FMPR(elevation, 4, 3, 0, text);
  std::string t = "H = ";
  for (char c : qor::pstr_view(text))
    if (c != ' ') t += c;
  return t;
}

std::string kbm_text(int32_t number) { return "KBM " + std::to_string(number); }

std::string group_name(int32_t number) {
  std::string n = "KBM-" + std::to_string(number);
  n.resize(16, ' ');
  return n;
}

namespace {

// The group being written (DSYUGO2): its name and the first and last
// element written since it was opened.
struct Group {
  std::string name;
  int32_t first = -1, last = -1;
};
Group g_group;

void note(int32_t element) {
  // A number of 0 or below stays out of the range, so it cannot become the first or last element
  // of the set.
  if (element <= 0) return;
  if (g_group.first <= 0) g_group.first = element;
  g_group.last = element;
}

void DSYUGO_ERASE(const std::string& name) {
  int32_t set = -1;
  SCH_SET_NAME(DBCB, qor::PStr(name).raw(), &set);
  if (set > 0) DB_PRMSET_DEL(DBCB, set);
}

// Mode 2: an earlier group of the name is deleted first.
void DSYUGO_WOPEN(int32_t mode, const std::string& name) {
  if (mode == 2) DSYUGO_ERASE(name);
  g_group = Group{name};
}

void DSYUGO_CLOSE() {
  // Without a written element no set is made; the group is cleared either way.
  if (g_group.first > 0)
    DB_PRMSET_MAKE(DBCB, 0, qor::PStr(g_group.name).raw(), 0, g_group.first, g_group.last, 0);
  g_group = Group{};
}

void DLINE(double x1, double y1, double x2, double y2) {
  int32_t kind = 0;
  double p1 = 0, p2 = 0, p3 = 0;
  road::GET_AP_LKIND(kind, p1, p2, p3);
  note(DB_LINE_APUT(DBCB, 0, road::NOW_LAYNO(), 0, road::GET_AP_PENNO(), int16_t(kind), p1, p2, p3, x1, y1, x2,
                    y2));
}

double ANGLESET(double dx, double dy) {
  if (std::fabs(dx) < 0.00001 && std::fabs(dy) < 0.00001) return 0.0;
  double a = std::atan2(dy, dx);
  // Brings the angle into 0 to 2 pi: straight down gives -pi/2, which becomes 3 pi/2.
  if (a < 0) a += 2 * M_PI;
  return a;
}

// A text along the base line p1-p2, placed by the drawing mode's placement
// kind.
void DSYMBOL(double x1, double y1, double x2, double y2, const std::string& text) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  const double dir = ANGLESET(x2 - x1, y2 - y1);
  const double ux = std::cos(dir), uy = std::sin(dir);
  const int16_t font = road::NOW_AP_FONT();
  const double size = road::NOW_MOJISIZE();
  const qor::PStr p(text);
  const int32_t chars = road::BAILENGTH(p.raw());
  double t = size * chars;
  // Fonts 10 to 13 count half the width: 5 characters at size 3 take 7.5 instead of 15.
  if (font >= 10 && font <= 13) t /= 2;
  uint8_t kind = 0;
  road::GETSKND(kind);
  double sx = x1, sy = y1, ex = x1 + t * ux, ey = y1 + t * uy;
  switch (kind) {
    case 1:
      ex = x2, ey = y2, sx = x2 - t * ux, sy = y2 - t * uy;
      break;
    case 2:
      sx = x1 + (length - t) / 2 * ux, sy = y1 + (length - t) / 2 * uy;
      ex = sx + t * ux, ey = sy + t * uy;
      break;
    case 3: {
      // One gap before, between and after the characters: 3 characters of total length 6 on a base
      // line of 10 give (10 - 6) / 4 = 1, so the text runs from 1 to 9. A text longer than the
      // line gives a negative gap and reaches past both ends.
      const double gap = (length - t) / (chars + 1);
      sx = x1 + gap * ux, sy = y1 + gap * uy, ex = x2 - gap * ux, ey = y2 - gap * uy;
      break;
    }
    case 4:
      ex = x2, ey = y2;
      break;
    default:
      break;
  }
  double angle = 0;
  road::GETMANG(angle);
  note(DB_MOJI_APUT(DBCB, 0, road::NOW_LAYNO(), 0, road::GET_AP_PENNO(), font, size, sx, sy, ex, ey, angle,
                    p.raw()));
}

}  // namespace

void DB_WRITE(int32_t number, double x, double y, double elevation, const Settings& s) {
  road::UNDO_START();
  DSYUGO_WOPEN(2, group_name(number));
  road::NEWPNO(s.sym_pen);
  for (const auto& l : symbol_lines(x, y, s.sym_width, s.sym_height)) DLINE(l.x1, l.y1, l.x2, l.y2);
  double offset = 0;
  road::MR_SYMB_OFF(offset);
  double x1 = x - s.sym_width / 2, x2 = x + s.sym_width / 2, base = y + offset;
  road::NEWPNO(s.elev_pen);
  road::NEWMSIZ(s.elev_height);
  DSYMBOL(x1, base, x2, base, elevation_text(elevation));
  // The KBM text stands above the elevation text: with y 20, offset 0.5 and elevation height 3 the
  // bases are 20.5 and 24.
  base += s.elev_height + offset;
  road::NEWPNO(s.kbm_pen);
  road::NEWMSIZ(s.kbm_height);
  DSYMBOL(x1, base, x2, base, kbm_text(number));
  DSYUGO_CLOSE();
  road::UNDO_END();
}

void TEMP_WRITE(bool draw, double x, double y, const Settings& s) {
  road::TEMP_MODE(draw ? 1 : 2);
  for (const auto& l : symbol_lines(x, y, s.sym_width, s.sym_height))
    road::TEMP_LINE(road::Point{l.x1, l.y1}, road::Point{l.x2, l.y2});
}

}  // namespace bmelvnot
