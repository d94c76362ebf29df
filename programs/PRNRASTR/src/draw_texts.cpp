// Drawing the texts of one colour into the tile bitmap: each text read
// back from the print database, laid out along its base line and drawn
// character by character with the outline face stored for its font.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "prntools/prntools.h"
#include "prntools/stop_state.h"
#include "prntools/text_fonts.h"
#include "prntools/text_raster.h"
#include "run.h"
#include "y1idbx/y1idbx.h"
#include "y1iini/y1iini.h"

namespace prnrastr {

namespace {

constexpr double kPi = 3.14159265358979323846;

int32_t round_half_away(double v) { return static_cast<int32_t>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

double ld_f64(const uint8_t* p) {
  double v;
  std::memcpy(&v, p, 8);
  return v;
}
int16_t ld_i16(const uint8_t* p) {
  int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Tenths of a degree, counter-clockwise, of an angle in radians.
int32_t escapement(double angle) {
  return round_half_away(10 * (angle * 180 / kPi - 360 * std::trunc(angle / (2 * kPi))));
}

// The width a font made from a description gets: 0 (the face's own) when
// the asked width is half the height, else its absolute value.
int32_t created_width(int32_t width, int32_t height) {
  const int32_t w = std::abs(width), h = std::abs(height);
  return (w >= h / 2 && w <= h / 2 + h % 2) ? 0 : w;
}

// One text element: its base line (mm), height, rotation and text.
struct Text {
  double line[4] = {};
  double height = 0, rho = 0, ratio = 1, slant = 0;
  char text[81] = {};
  char face[2][65] = {};  // single-byte, double-byte characters
  char stored[64] = {};   // the face the print database stores, if any
  int32_t flag = 0;       // the face has its own single-byte characters
  int16_t italic = 0;
};

const TqdOutlineFont* outline_font(RasterJob* job, int32_t font) {
  if (!job->outline_loaded) {
    char folder[260] = {};
    TqdIni_GetFontDir(folder, sizeof folder);
    job->outline_fonts.resize(100);
    int32_t n = TqdFont_LoadOutlineList(folder, job->outline_fonts.data(), 100);
    job->outline_fonts.resize(n < 0 ? 0 : static_cast<size_t>(n));
    job->outline_loaded = n >= 0;
  }
  return TqdFont_FindOutline(job->outline_fonts.data(), static_cast<int32_t>(job->outline_fonts.size()), font);
}

// The faces of a font: the one stored in the print database, the outline
// font list's name B for numbers from 100, the sheet's substitutions for
// the plotter's font kinds. False when the text is not drawn.
bool choose_faces(RasterJob* job, int16_t font, const char* stored, Text* t) {
  const TqdOutlineFont* listed = font >= 0 ? outline_font(job, font) : nullptr;
  if (stored[0] != 0) {
    std::memcpy(t->face[0], stored, std::strlen(stored) + 1);
    std::memcpy(t->face[1], stored, std::strlen(stored) + 1);
    t->flag = 1;
    return true;
  }
  t->flag = listed ? listed->flag : 0;
  if (font >= 100) {
    const char* b = listed ? listed->name_b : "";
    std::memcpy(t->face[0], b, std::strlen(b) + 1);
    std::memcpy(t->face[1], b, std::strlen(b) + 1);
    return true;
  }
  TqdFaceSubst subst{};
  if ((job->sheet[364] & 1) == 0) return false;
  char folder[260] = {};
  TqdIni_GetSheetDir(folder, sizeof folder);
  if (!TqdFont_Substitution(job->sheet, folder, font, &subst)) return false;
  std::memcpy(t->face, subst.face, sizeof t->face);
  return true;
}

// The installed-font check of the cell layout: a stored face that is not
// installed becomes the Gothic face, when that one is.
void installed_face(char* stored) {
  uint8_t lf[60] = {};
  if (TqdFont_Find(stored, lf) != 0 && TqdFont_Find("ＭＳ ゴシック", lf) != 0) return;
  std::memcpy(stored, lf + 28, 32);
  stored[31] = 0;
}

// The characters of a text as the run's layout places them: measured
// (proportional when upright, else equal pitch) or in cells.
int32_t lay_out(const RasterJob& job, const Text& t, TqdCharRecord* chars) {
  const double w = t.height * t.ratio;
  if (!job.measured_layout) return TqdText_Cell(w, t.height, t.rho, t.flag, t.line, t.text, chars, 80);
  if (std::fabs(t.rho) <= 0.00001)
    return TqdText_Proportional(t.stored, w, t.height, t.slant, t.line, t.text, chars, 80);
  return TqdText_EqualPitch(w, t.height, t.rho, t.line, t.text, chars, 80);
}

// Reads the element of a record number; false for one that is not drawn.
bool read_text(RasterJob* job, int32_t record, Text* t) {
  if (ODB_SEEK(record) != 0) return false;
  int16_t kind = 0;
  if (ODB_GET(&kind, 2) != 0) return false;
  kind = static_cast<int16_t>(kind < 0 ? -kind : kind);
  if (kind != 7 && kind != 8) return false;
  uint8_t body[48] = {};
  if (ODB_GET(body, kind == 7 ? 48 : 32) != 0) return false;
  int16_t layer = ld_i16(body);
  if (layer < 1 || layer > 999) return false;
  int16_t pen = 0, font = 0;
  double size = 0, spacing = 0;
  if (OGET_ATT_SYMB(ld_i16(body + 4), &pen, &font, &size) != 0) return false;
  ODB_GET_ATT_SYMB_Plus(record, &t->ratio, &t->italic, &t->slant, &spacing);
  char* stored = t->stored;
  if (ODB_DB_Get_TrueTypeFontName(font, stored) == 0) stored[0] = 0;
  stored[sizeof t->stored - 1] = 0;
  if (stored[0] != 0 && job->installed_check && !job->measured_layout) installed_face(stored);
  if (!choose_faces(job, font, stored, t)) return false;
  int16_t length = ld_i16(body + (kind == 7 ? 46 : 30));
  if (length <= 0) return false;
  std::vector<char> bytes(static_cast<size_t>(length));
  if (ODB_GET(bytes.data(), length) != 0) return false;
  TqdText_Cut80(bytes.data(), length, t->text);
  if (kind == 7) {
    for (int k = 0; k < 4; ++k) t->line[k] = ld_f64(body + 6 + 8 * k);
    t->height = size;
    t->rho = ld_f64(body + 38);
  } else {
    int32_t n = 0, s = 0;
    TqdText_Count(t->text, &n, &s);
    const TqdOutlineFont* listed = outline_font(job, font);
    TqdText_CentredBaseLine(ld_f64(body + 6), ld_f64(body + 14), ld_f64(body + 22), size, n, s,
                            listed && listed->flag == 1 ? 1 : 0, t->line, &t->height);
  }
  return true;
}

}  // namespace

int32_t draw_texts(RasterJob* job, TqdMemBitmap* tile, int32_t i) {
  if (TqdState_StopGet(job->device_id)) return 0;
  uint8_t rgb[3];
  if (TqdClr_TableColour(job->colours, i, rgb) != 0) return 0;
  const double mm_x = 1000.0 / job->x_pels, mm_y = 1000.0 / job->y_pels;
  const int32_t m = job->tile.margin;
  const int32_t tile_h = job->tile.y1 + 1;
  int32_t drawn = 0;
  for (int32_t k = 1;; ++k) {
    int32_t record = TqdClr_TableRecord(job->colours, i, k);
    if (record <= 0) break;
    Text t;
    if (!read_text(job, record, &t)) continue;
    // Into the tile's space.
    for (int p = 0; p < 4; p += 2) {
      t.line[p] -= (job->c * kTqdTileSide + job->params.off_x - m) * mm_x;
      t.line[p + 1] -= (job->r * kTqdTileSide + job->params.off_y + m) * mm_y;
    }
    TqdCharRecord chars[80];
    int32_t n = lay_out(*job, t, chars);
    if (n <= 0) continue;
    for (int32_t c = 0; c < n; ++c) {
      const TqdCharRecord& ch = chars[c];
      bool single = ch.ch[1] == 0;
      double w = ch.width, h = ch.height;
      char out[3] = {ch.ch[0], ch.ch[1], 0};
      const char* face = t.face[single ? 0 : 1];
      if (face[0] == 0) continue;
      // A face without single-byte characters of its own draws them as
      // their full-width forms at half the width.
      if (single && t.flag == 0) {
        w /= 2;
        TqdText_FullWidth(static_cast<uint8_t>(ch.ch[0]), out);
      }
      double px = ch.x, py = (tile_h - 1) * mm_y - ch.y;
      double qx = px + w * std::cos(ch.angle), qy = (tile_h - 1) * mm_y - (ch.y + w * std::sin(ch.angle));
      double dir = std::atan2(qy - py, qx - px) + kPi / 2 - kPi;
      px += h * std::cos(dir);
      py += h * std::sin(dir);
      int32_t wpx = round_half_away(job->x_pels * w * (single ? 1.0 : 0.5) * 0.001);
      int32_t hpx = round_half_away(job->y_pels * h * 0.001);
      TqdLogFont font{};
      font.height = -hpx;
      font.width = created_width(wpx + 1, font.height);
      font.escapement = escapement(ch.angle);
      font.weight = 400;
      font.italic = static_cast<uint8_t>(t.italic != 0);
      std::memcpy(font.face, face, sizeof font.face - 1);
      font.face[sizeof font.face - 1] = 0;
      if (TqdText_OutChar(tile, &font, round_half_away(px * job->x_pels * 0.001),
                          round_half_away(py * job->y_pels * 0.001), out, rgb, nullptr) >= 0)
        drawn = 1;
    }
  }
  return drawn;
}

}  // namespace prnrastr
