// Strings as TEXT entities; centred strings, marks and user symbols as
// INSERT entities of their blocks.
#include "dxfout/texts.h"

#include <cmath>

#include "cnvtext/cnvtext.h"
#include "core/cal_srv.h"
#include "core/logfile.h"
#include "dxfout/cstring.h"
#include "dxfout/entities.h"
#include "dxfout/output.h"
#include "dxfout/symblocks.h"
#include "qcore/text.h"
#include "y4cad_ge/y4cad_ge.h"
#include "y4dbcal/fonts.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr::dxfout {

namespace {

// Serves both as a length tolerance in KINTOUWARI and as an angle tolerance, in radians, in
// PKD_STRING_PUT.
constexpr double kZero = 0.00001;
constexpr double kTwoPi = 2 * 3.14159265358979323846;
constexpr size_t kTextMax = 80;
const std::string kZenBlank = "　";

std::string cut80(std::string_view s) { return std::string(s.substr(0, qor::safe_cut(s, kTextMax))); }

// Changes the ASCII letters a-z byte by byte, without regard to double-byte characters, so the
// result serves for comparing font names and is not written out.
std::string upcase(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

double measured(uint8_t* dbcb, int font, double dir, double size, double ratio, std::string_view text) {
  const qor::PStr t(text);
  return DB_GETSTRINGLENG(dbcb, int16_t(font), dir, size, ratio, t.raw());
}

// The text must be fitted between the ends of its base line.
bool KINTOUWARI(uint8_t* dbcb, std::string_view text, int font, double dir, double size, double ratio, double sx,
                double sy, double ex, double ey) {
  // Too long and too short both count. With a base line of 30, a natural length of 30.000005 is
  // within the tolerance and needs no fitting, while 29.9 or 30.1 does.
  const double natural = std::fabs(measured(dbcb, font, dir, size, ratio, text));
  const double dist = std::hypot(ex - sx, ey - sy);
  return natural > dist + kZero || natural < dist - kZero;
}

// One TEXT entity.
void TEXTPUTSUB(uint8_t* dbcb, int cmeth, int layno, int penno, double sx, double sy, double ex, double ey,
                double size, double ang, double ritu, const std::string& style, std::string_view moji,
                bool old_conv, int32_t& rtn) {
  PKD_PUT(7, rtn);
  LAYNO_PUT(dbcb, layno, rtn);
  CLASSSEPPUT(7, rtn);
  PENNO_PUT(true, penno, rtn);
  COORD_PUT(10, 20, sx, sy, rtn);
  REAL_PUT(40, size, rtn);
  // The caret blanks are put in here, so callers hand over the text as it was read.
  put_str(rtn, 1, OPENDWG_NO_AHO(old_conv, moji));
  REAL_PUT(50, RAD_TO_DEG(ang), rtn);
  // The method numbers are not the values of group 72: TEXT_RIGHT (1) becomes 72 = 2 and
  // TEXT_CENTER (2) becomes 72 = 1. Each justified form also needs its second point in groups 11
  // and 21; for a centred text from x 10 to x 30 that is x 20. Left-placed text, and a method
  // number not listed here, gets neither group and stands on its start point alone.
  switch (cmeth) {
    case TEXT_RIGHT: put_int(rtn, 72, 2); COORD_PUT(11, 21, ex, ey, rtn); break;
    case TEXT_CENTER: put_int(rtn, 72, 1); COORD_PUT(11, 21, (sx + ex) / 2, (sy + ey) / 2, rtn); break;
    case TEXT_LR: put_int(rtn, 72, 3); COORD_PUT(11, 21, ex, ey, rtn); break;
    case TEXT_FIT: put_int(rtn, 72, 5); COORD_PUT(11, 21, ex, ey, rtn); break;
    default: break;
  }
  REAL_PUT(41, ritu, rtn);
  put_str(rtn, 7, style);
  if (GETCLASSSEPFLAG()) CLASSSEPPUT(7, rtn);
}

// Head, layer, marker, colour and the solid line of an INSERT; the
// centred string's marker follows its line type.
void insert_head(uint8_t* dbcb, int pkd, int layno, int penno, int32_t& rtn) {
  PKD_PUT(pkd, rtn);
  LAYNO_PUT(dbcb, layno, rtn);
  if (pkd != 8) CLASSSEPPUT(pkd, rtn);
  PENNO_PUT(true, penno, rtn);
  ltype_rec solid;
  JISSEN_SET(&solid);
  LNO_PUT(solid, rtn);
  if (pkd == 8) CLASSSEPPUT(pkd, rtn);
}

// The INSERT of a mark or user symbol: its block at the point, scaled by
// its size both ways, turned by ang.
template <class Rec>
void symbol_insert(uint8_t* dbcb, int pkd, const Rec& r, const std::string& block, double ang, int32_t& rtn) {
  // The record is const, so position, size and angle are changed in copies. The angle of a mark
  // comes in as 0 but passes through trans_ang like that of a user symbol.
  double x = r.X, y = r.y, size = r.size;
  trans(dbcb, r.layno, r.vfno, x, y);
  trans_len(dbcb, r.layno, r.vfno, size);
  trans_ang(dbcb, r.layno, r.vfno, ang);
  insert_head(dbcb, pkd, r.layno, r.penno, rtn);
  put_str(rtn, 2, block);
  COORD_PUT(10, 20, x, y, rtn);
  REAL_PUT(41, size, rtn);
  REAL_PUT(42, size, rtn);
  REAL_PUT(50, RAD_TO_DEG(ang), rtn);
}

// A user symbol without a block: a circle of its size as diameter.
void symbol_circle(uint8_t* dbcb, const usymbol_rec& r, int32_t& rtn) {
  // Fields not set below stay zero. The position goes in as the record has it, without the trans
  // calls of symbol_insert; a size of 5 gives a radius of 2.5.
  circle_rec c{};
  c.pkd = 4;
  c.layno = r.layno;
  c.vfno = r.vfno;
  c.penno = r.penno;
  c.X = r.X;
  c.y = r.y;
  c.R = r.size / 2;
  PKD_CIRCLE_PUT(dbcb, c, rtn);
}

// Leaves a log entry and nothing else: the caller's rtn is not touched, so the run goes on without
// the mark.
void log_no_mark(int mkno) {
  const qor::PStr msg("DXF: mark " + std::to_string(mkno) + " has no figures: not written");
  LOGOUT(kLogMarkLeftOut, msg.raw());
}

std::string read_text(uint8_t* dbcb) {
  // Zeroed first, so that the length byte reads as an empty text if nothing is stored.
  uint8_t buf[84] = {};
  DB_STR_READ(dbcb, buf);
  return cut80(qor::pstr_view(buf));
}

}  // namespace

bool old_dwg_converter() {
  // Asked first, so a plain DXF run does no directory or file look-ups; PKD_STRING_PUT calls this
  // for each string.
  if (!DXFOBUFF_GETDWGFLAG()) return false;
  qor::PStr dir;
  DRIVETESTDIRECTORY(44, dir.raw());
  const qor::PStr ex(dir.str() + "DWGCONVEX.EXE"), old(dir.str() + "DWGCONV.EXE");
  return !L_FSTAT(ex.raw()) && L_FSTAT(old.raw());
}

std::string OPENDWG_NO_AHO(bool old_converter, std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = uint8_t(text[i]);
    // The old-converter case skips this branch and looks at single bytes, so the character 83 5E
    // also gets a blank after its second byte. A lead byte that ends the text has no partner and
    // is copied as a single byte.
    if (!old_converter && STRSRV_ISSHIFTJIS_FIRSTCHAR(c) && i + 1 < text.size()) {
      // A whole double-byte character: its second byte is never a caret.
      out.append(text.substr(i, 2));
      ++i;
      continue;
    }
    out.push_back(char(c));
    // DXF reads a caret as the start of a control code, and caret plus blank as the caret itself:
    // "A^B" becomes "A^ B".
    if (c == '^') out.push_back(' ');
  }
  // The cut comes after the blanks went in, as they lengthen the text: 80 bytes with one caret
  // grow to 81 and lose their end.
  return cut80(out);
}

void STR_SPACE_EDIT(uint8_t* dbcb, int font, double dir, double size, double ratio, double& xs, double& ys,
                    double& xe, double& ye, std::string& moji) {
  std::string front, back;
  size_t a = 0;
  while (a < moji.size() && moji[a] == ' ') front.push_back(moji[a++]);
  // Half-width blanks that follow a full-width one stay in the text, as the first loop is not run
  // again. At the end of the text the comparison is with an empty rest, which ends the loop.
  while (moji.compare(a, kZenBlank.size(), kZenBlank) == 0) {
    front += kZenBlank;
    a += kZenBlank.size();
  }
  moji.erase(0, a);
  while (!moji.empty() && moji.back() == ' ' && qor::safe_cut(moji, moji.size() - 1) == moji.size() - 1) {
    back.push_back(' ');
    moji.pop_back();
  }
  // The safe_cut test makes sure that the matching bytes start at a character. In code page 932 a
  // character ending in 81 followed by "@" (40) looks just like the full-width blank 81 40.
  while (moji.size() > 1 && moji.size() >= kZenBlank.size() &&
         moji.compare(moji.size() - kZenBlank.size(), kZenBlank.size(), kZenBlank) == 0 &&
         qor::safe_cut(moji, moji.size() - kZenBlank.size()) == moji.size() - kZenBlank.size()) {
    back += kZenBlank;
    moji.resize(moji.size() - kZenBlank.size());
  }
  // The ends move along the base line, both measured on the line as given.
  const double x0 = xs, y0 = ys, x1 = xe, y1 = ye;
  // On a base line from 0 to 100, leading blanks measuring 4 and trailing ones measuring 6 leave 4
  // to 94, so the visible characters keep their place.
  if (!front.empty()) {
    const double l = measured(dbcb, font, dir, size, ratio, front);
    double x = x0, y = y0;
    GM_LIN_MODIFY(x1, y1, &x, &y, -l);
    xs = x, ys = y;
  }
  if (!back.empty()) {
    const double l = measured(dbcb, font, dir, size, ratio, back);
    double x = x1, y = y1;
    GM_LIN_MODIFY(x0, y0, &x, &y, -l);
    xe = x, ye = y;
  }
}

void PKD_STRING_PUT(uint8_t* dbcb, const string_rec& r, std::string_view text, int32_t& rtn) {
  std::string moji = cut80(text);
  const FontStyle fs = GETFONTSTYLE(r.font);
  double sx = r.sx, sy = r.sy, ex = r.ex, ey = r.ey, size = r.size;
  // Ends and size are converted before anything is measured, because the fit test, the angle and
  // the blank lengths must all use the same units as the output.
  trans(dbcb, r.layno, r.vfno, sx, sy);
  trans(dbcb, r.layno, r.vfno, ex, ey);
  trans_len(dbcb, r.layno, r.vfno, size);
  double ritu = fs.Ritu;
  const std::string han = upcase(fs.Han);
  // Other fonts keep the table's factor alone, without the record's ratio. With a table factor of
  // 1.0 and a ratio of 0.8, TXT gets 0.668 and ISOCP 0.628.
  if (han == "TXT" || han == "MONOTXT") ritu = ritu * r.ratio * ZENKAKU_YOKOSYAKU;
  else if (han == "ISOCP") ritu = ritu * r.ratio * TTF_YOKOSYAKU;
  double ang = 0;
  GM_LINE_ANGLE(sx, sy, ex, ey, &ang);
  double dir = r.dir;
  // Brings the direction into one positive turn, so -π/2 becomes 3π/2. Infinite or NaN values are
  // left alone, as fmod could not reduce them.
  if (std::isfinite(dir)) {
    dir = std::fmod(dir, kTwoPi);
    if (dir < 0) dir += kTwoPi;
  }
  const bool fit = KINTOUWARI(dbcb, moji, r.font, dir, size, r.ratio, sx, sy, ex, ey);
  // The condition groups as (turned or fitted) ? Kinto : Haiti.
  const int cmeth = std::fabs(dir) > kZero || fit ? fs.Kinto : fs.Haiti;
  const bool old_conv = old_dwg_converter();
  if (cmeth == TEXT_DIV) {
    const qor::PStr t(moji);
    double rot = 0;
    // Starts an arrangement that the loop below fetches piece by piece until the call returns
    // false. Each piece is a left-placed TEXT at its own point, turned by rot instead of ang, and
    // blanks are not stripped on this path.
    DB_STRINGARRANGEINIT(dbcb, r.font, dir, size, r.ratio, t.raw(), sx, sy, ex, ey, &rot);
    qor::PStr rest, piece;
    double adv = 0, gap = 0, x = 0, y = 0;
    while (DB_STRINGARRANGERTN(dbcb, rest.raw(), piece.raw(), &adv, &gap, &x, &y))
      TEXTPUTSUB(dbcb, TEXT_LEFT, r.layno, r.penno, x, y, x, y, size, rot, ritu, fs.Styl, piece.view(), old_conv,
                 rtn);
    return;
  }
  // A fitted string keeps its blanks: its characters are spread or squeezed over the line, so the
  // natural length of the blanks would not tell how far to move the ends.
  if (!fit) STR_SPACE_EDIT(dbcb, r.font, dir, size, r.ratio, sx, sy, ex, ey, moji);
  TEXTPUTSUB(dbcb, cmeth, r.layno, r.penno, sx, sy, ex, ey, size, ang, ritu, fs.Styl, moji, old_conv, rtn);
}

void PKD_CSTRING_PUT(uint8_t* dbcb, const cstring_rec& r, std::string_view text, int32_t& rtn) {
  cstring_rec c = r;
  double x = r.X, y = r.y, size = r.size, ang = r.ang;
  trans(dbcb, c.layno, c.vfno, x, y);
  trans_len(dbcb, c.layno, c.vfno, size);
  trans_ang(dbcb, c.layno, c.vfno, ang);
  // The block is made from the converted values, so size and angle are already in it; the INSERT
  // below therefore has scale 1 and angle 0, unlike symbol_insert.
  c.X = x, c.y = y, c.size = size, c.ang = ang;
  insert_head(dbcb, 8, c.layno, c.penno, rtn);
  put_str(rtn, 2, CSTRING_BLOCK_PUT(dbcb, c, cut80(text)));
  COORD_PUT(10, 20, c.X, c.y, rtn);
  REAL_PUT(41, 1.0, rtn);
  REAL_PUT(42, 1.0, rtn);
  REAL_PUT(50, 0.0, rtn);
}

void PKD_MARK_PUT(uint8_t* dbcb, const mark_rec& r, int32_t& rtn) {
  // A mark without figures has no block to refer to, nor has one the full
  // block table refuses (it logged that): no INSERT for either.
  if (!PLOTMARK_FOUND(r.mkno)) {
    log_no_mark(r.mkno);
    return;
  }
  const std::string block = BLOCK_BUFF_PUT(PLOTMK_KIND, r.mkno);
  if (block.empty()) return;
  symbol_insert(dbcb, 9, r, block, 0, rtn);
}

void PKD_USYMB_PUT(uint8_t* dbcb, const usymbol_rec& r, int32_t& rtn) {
  const std::string block = BLOCK_BUFF_PUT(SYMBOL_KIND, r.symno);
  // No block name came back for the symbol; unlike a mark, it is still drawn, as a circle.
  if (block.empty()) {
    symbol_circle(dbcb, r, rtn);
    return;
  }
  symbol_insert(dbcb, 19, r, block, r.ang, rtn);
}

// True means that the kind belongs here, not that something was written: a mark without figures
// also returns true. For kinds 7 and 8 the text is read before the writer starts, which takes the
// cursor past it.
bool write_placed(uint8_t* dbcb, const shape& w, int32_t& rtn) {
  switch (w.prm_kind) {
    case 7: PKD_STRING_PUT(dbcb, w.str, read_text(dbcb), rtn); return true;
    case 8: PKD_CSTRING_PUT(dbcb, w.cstr, read_text(dbcb), rtn); return true;
    case 9: PKD_MARK_PUT(dbcb, w.mark, rtn); return true;
    case 19: {
      // Asked before PKD_USYMB_PUT, so a symbol missing from the sheet never requests a block.
      if (USYMBOL_FOUND(w.usymbol.symno)) {
        PKD_USYMB_PUT(dbcb, w.usymbol, rtn);
        return true;
      }
      symbol_circle(dbcb, w.usymbol, rtn);
      return true;
    }
    default: return false;
  }
}

}  // namespace cnvrtr::dxfout
