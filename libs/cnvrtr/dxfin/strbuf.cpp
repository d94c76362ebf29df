/*
 * Cuts one text into string pieces laid end to end along its base line. A put replaces the
 * previous text: it computes the natural length, spreads any surplus of the line over the gaps
 * between characters, and then advances piece by piece. The getters read this one static result
 * until the next put or init, and font, size, ratio and slant are common to all pieces.
 */
#include "dxfin/strbuf.h"

#include <algorithm>
#include <cmath>

#include "cnvtext/cnvtext.h"
#include "qcore/text.h"

namespace cnvrtr::dxfin {
namespace {

struct Piece {
  double xs, ys, xe, ye;
  std::string moji;
};

struct StrBuf {
  int count = 0;
  int16_t font = 0;
  double size = 0, ratio = 1, slant = 0;
  bool tate = false, is_tate_fnt = false;
  Piece strg[kStrPieceMax];
};

StrBuf g_buf;

void counts(std::string_view text, int& half, int& full) {
  const qor::PStr p(text);
  int16_t h = 0, z = 0;
  GETCOUNTHANZENLONGSTRING(p.raw(), &h, &z);
  half = h;
  full = z;
}

// Bytes of the next piece from `pos`: at most 80, never ending on the
// first byte of a double-byte character.
size_t piece_bytes(std::string_view text, size_t pos) {
  size_t i = pos, end = pos;
  while (i < text.size() && i - pos < static_cast<size_t>(kStrPieceBytes)) {
    const size_t w = qor::is_lead(static_cast<uint8_t>(text[i])) ? 2 : 1;
    // With 79 single-byte characters before a double-byte one, the piece ends at 79 bytes, since
    // 81 would be too many.
    if (i + w - pos > static_cast<size_t>(kStrPieceBytes)) break;
    i += w;
    // A lone lead byte at the end steps beyond the text; the minimum keeps the piece inside it.
    end = std::min(i, text.size());
  }
  return end - pos;
}

}  // namespace

double text_horizontal_length(std::string_view text, double size, double w, double hs, double ascl) {
  int h = 0, z = 0;
  counts(text, h, z);
  // Two single-byte and one double-byte character at size 10, w 1, hs 0.5 and ascl 1 give 2 * 5 +
  // 10 = 20.
  return h * size * w * hs + z * size * w * ascl;
}

double text_vertical_length(std::string_view text, double size) {
  int h = 0, z = 0;
  counts(text, h, z);
  return size * (h + z);
}

// Only the count is reset; older pieces stay in the array, where STR_BUFF_GET no longer reaches
// them.
void STR_BUFF_INIT() { g_buf.count = 0; }

void STR_BUFF_FINISH() {}

void STR_BUFF_PUT(int16_t font, bool hankaku_ok, bool tategaki, bool is_tate_fnt, double hscl, double wscl,
                  double ascl, double size, double ratio, double slant, double xs, double ys, double xe, double ye,
                  std::string_view text_in) {
  STR_BUFF_INIT();
  g_buf.font = font;
  g_buf.size = size;
  g_buf.ratio = ratio;
  g_buf.slant = slant;

  std::string text(text_in.substr(0, 255));
  if (!text.empty()) {
    // A lead byte left alone at the end is no character: a blank instead.
    size_t i = 0, last = 0;
    // The walk starts at the front because a trail byte can have the value of a lead byte, so the
    // last byte alone does not tell which it is.
    while (i < text.size()) {
      last = i;
      i += STRSRV_ISSHIFTJIS_FIRSTCHAR(static_cast<uint8_t>(text[i])) ? 2 : 1;
    }
    if (last == text.size() - 1 && STRSRV_ISSHIFTJIS_FIRSTCHAR(static_cast<uint8_t>(text[last]))) {
      text[last] = ' ';
    }
  }

  const double hs = hankaku_ok ? hscl / 2.0 : hscl;
  int h = 0, z = 0;
  counts(text, h, z);
  const int n = h + z;
  // At least 1, so that an empty text or a single character does not divide by zero.
  const int gaps = std::max(n - 1, 1);
  const double d = std::hypot(xe - xs, ye - ys);
  const double natural = tategaki ? size * n : text_horizontal_length(text, size, wscl, hs, ascl);
  double spacing = (d - natural) / gaps;
  // A line shorter than the text does not squeeze it; the pieces then run past the end point. Five
  // characters of natural length 25 get a spacing of 2 on a line of 33 and 0 on a line of 20.
  if (spacing < 1e-5) spacing = 0.0;
  const double ux = d > 0 ? (xe - xs) / d : 0.0, uy = d > 0 ? (ye - ys) / d : 0.0;

  double cx = xs, cy = ys;
  size_t pos = 0;
  while (pos < text.size() && g_buf.count < kStrPieceMax) {
    const size_t len = piece_bytes(text, pos);
    if (len == 0) break;
    const std::string_view part(text.data() + pos, len);
    Piece& p = g_buf.strg[g_buf.count++];
    p.moji.assign(part);
    p.xs = cx;
    p.ys = cy;
    int ph = 0, pz = 0;
    counts(part, ph, pz);
    const double own = tategaki ? text_vertical_length(part, size) : text_horizontal_length(part, size, wscl, hs, ascl);
    // Counts only the gaps inside the piece; the one between two pieces is added to the cursor
    // below. For 100 single-byte characters that makes 79 + 1 + 19 = 99 gaps, so the last piece
    // ends at the line's end.
    const double leng = own + spacing * (ph + pz - 1);
    p.xe = cx + ux * leng;
    p.ye = cy + uy * leng;
    pos += len;
    cx = p.xe;
    cy = p.ye;
    if (pos < text.size() && spacing > 1e-5) {
      cx += ux * spacing;
      cy += uy * spacing;
    }
  }
  g_buf.tate = tategaki;
  g_buf.is_tate_fnt = is_tate_fnt;
}

bool STR_BUFF_GET(int index, int16_t& font, double& size, double& ratio, double& slant, double& xs, double& ys,
                  double& xe, double& ye, std::string& strg) {
  // On false the output arguments keep their former values.
  if (index < 1 || index > g_buf.count) return false;
  const Piece& p = g_buf.strg[index - 1];
  font = g_buf.font;
  size = g_buf.size;
  ratio = g_buf.ratio;
  slant = g_buf.slant;
  xs = p.xs;
  ys = p.ys;
  xe = p.xe;
  ye = p.ye;
  strg = p.moji;
  return true;
}

int STR_BUFF_COUNT() { return g_buf.count; }
bool STR_BUFF_ISTATEFONT() { return g_buf.is_tate_fnt; }
bool STR_BUFF_ISTATEGAKI() { return g_buf.tate; }

}  // namespace cnvrtr::dxfin
