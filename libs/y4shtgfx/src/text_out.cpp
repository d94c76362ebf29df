// The text engine: tagged runs measured at the reference zoom 12.5 so that
// lines break in the same places on the screen, in print and in page
// metafiles, then placed and drawn character by character.
#include "y4shtgfx/text_out.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "measure.h"
#include "y4shtgfx/tagtext.h"
#include "y4shtgfx/units.h"

namespace shtgfx {

namespace {

constexpr double kRefZoom = 12.5;
constexpr uint32_t kGrey = 0x808080, kRed = 0x0000FF;

std::atomic<bool> g_cell_display{true};

// The values are those tag_run_split returns. Its 4 has no entry because split_chars turns it into
// plain characters and a mark on the last one.
enum RunKind { kPlain = 0, kSup = 1, kSub = 2, kHalf = 3, kDouble = 5 };

struct Char {
  std::string bytes;
  int kind = kPlain;
  bool bs = false;   // a half back-space follows
  int32_t adv12 = 0; // advance at the reference zoom, spacing included
  int32_t gap12 = 0; // the spacing part of it
  bool small() const { return kind == kSup || kind == kSub; }
};

// Flattens the runs into characters that each carry their kind, so measuring, reversing and
// breaking lines need no tags. A half back-space is stored on the character before it; with none
// before it, it has no effect. Text ab, a bs tag and c give three characters with the mark on b.
std::vector<Char> split_chars(const std::string& tagged) {
  std::vector<Char> out;
  std::string text = tagged, run, raw;
  while (!text.empty()) {
    int32_t k = tag_run_split(text, run, raw);
    if (k == 0 && run.empty() && raw.size() == 5) {  // a leading "<bs/>"
      if (!out.empty()) out.back().bs = true;
      continue;
    }
    int kind = k == 4 ? kPlain : k;
    for (size_t i = 0; i < run.size();) {
      size_t n = char_len(run, i);
      out.push_back({run.substr(i, n), kind});
      i += n;
    }
    if (k == 4 && !out.empty()) out.back().bs = true;
  }
  return out;
}

// The scales of a run kind: half-width and double-width only off the
// vertical direction.
int32_t hscale_of(int kind, int direction) {
  if (direction == kDirVertical) return 0;
  return kind == kHalf ? -1 : kind == kDouble ? 1 : 0;
}

// Superscripts and subscripts get half the height, halves rounded up: 13 becomes 7.
int32_t run_height(int kind, int32_t full) {
  return kind == kSup || kind == kSub ? int32_t(std::lround(full / 2.0)) : full;
}

struct Line {
  size_t from = 0, to = 0;  // characters [from, to)
};

}  // namespace

void set_cell_display(bool on) { g_cell_display = on; }
bool cell_display() { return g_cell_display; }

// Orders the corners first, then treats each axis on its own: margins are applied only when they
// leave some room. On a width of 100, margins of 60 and 40 are ignored, while 60 and 39 leave 1.
// The sums are 64-bit so that large values cannot overflow.
void apply_margins(int32_t& l, int32_t& t, int32_t& r, int32_t& b, int32_t ml, int32_t mt, int32_t mr,
                   int32_t mb) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (int64_t(ml) + mr < int64_t(r) - l) l += ml, r -= mr;
  if (int64_t(mt) + mb < int64_t(b) - t) t += mt, b -= mb;
}

}  // namespace shtgfx

using namespace shtgfx;

extern "C" {

// Line breaks are settled entirely in reference-zoom dots; the real zoom enters only when advances
// and positions are scaled for drawing. The start and end points left in tools are those of the
// first and last drawn line, and a call that returns early leaves them alone.
void Text_Out_Ap(DrawTools* tools, SHTDC dc, int32_t mode, double zoom, const char* face, uint16_t spacing,
                 uint16_t size, uint32_t colour, uint8_t style, uint8_t direction, uint8_t h_align,
                 uint8_t v_align, uint8_t wrap, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 const char* text) {
  // Written as a negation so that a NaN zoom is refused as well.
  if (!tools || !dc || !text || !*text || !(zoom > 0) || zoom > 1000 || direction > 4) return;
  Port& port = *static_cast<Port*>(dc);
  std::string tagged(text, strnlen(text, 255));
  std::vector<Char> chars = split_chars(tagged);
  if (chars.empty()) return;
  int dir = direction;
  if (dir == kDirRightToLeft) {
    // read from right to left: the characters reversed, each keeping its
    // run and its back-space mark
    std::reverse(chars.begin(), chars.end());
    dir = kDirHorizontal;
  }
  const bool along_x = dir == kDirHorizontal;
  // Alignment 3 along the text direction spreads the characters by widening the gaps. The
  // placement below then treats it like centring.
  const bool distributed = along_x ? h_align == 3 : v_align == 3;

  int32_t l, t, r, b, l12, t12, r12, b12;
  pzTomz(zoom, left, top, &l, &t);
  pzTomz(zoom, right, bottom, &r, &b);
  pzTomz(kRefZoom, left, top, &l12, &t12);
  pzTomz(kRefZoom, right, bottom, &r12, &b12);
  const int32_t height = ptToDot(zoom, size), height12 = ptToDot(kRefZoom, size);
  const int64_t avail12 = along_x ? int64_t(r12) - l12 : int64_t(b12) - t12;
  const int32_t gap12 = ptToDot(kRefZoom, spacing);

  // measures at the reference zoom
  int64_t bare = 0;
  int32_t count = 0;
  for (Char& c : chars) {
    FontSpec f = font_spec(face, -run_height(c.kind, height12), style, dir, 0, hscale_of(c.kind, dir));
    double a = char_advance(f, c.bytes);
    int32_t w = int32_t(std::lround(a));
    // The mark narrows its own character by half its advance, which pulls the next one back over
    // it.
    if (c.bs) w -= int32_t(std::lround(a / 2));
    c.adv12 = w;
    bare += w;
    // Small characters take no spacing, so they must not share in the distributed gap either.
    if (!c.small()) ++count;
  }
  int32_t gap = gap12;
  // The free room is divided evenly over the full-size characters: 1000 available and 700 used by
  // four of them give 75 each. Text that is already too long gets 0, not a negative gap. This
  // replaces the requested spacing.
  if (distributed && count > 0) gap = int32_t(std::max<int64_t>(0, (avail12 - bare) / count));
  for (Char& c : chars) {
    c.gap12 = c.small() ? 0 : gap;
    c.adv12 += c.gap12;
  }

  // lines
  const int64_t capacity = avail12 + gap;
  std::vector<Line> lines;
  bool overflow_digit = false, overflow = false;
  // Without wrapping the text stops at the first character that does not fit, and everything after
  // it is dropped, even if narrower. Only dropped ASCII digits set overflow_digit; digits that
  // fitted do not count.
  if (!wrap) {
    int64_t used = 0;
    size_t i = 0;
    while (i < chars.size() && used + chars[i].adv12 <= capacity) used += chars[i++].adv12;
    lines.push_back({0, i});
    for (size_t k = i; k < chars.size(); ++k) {
      overflow = true;
      for (char ch : chars[k].bytes)
        if (chars[k].bytes.size() == 1 && ch >= '0' && ch <= '9') overflow_digit = true;
    }
  } else {
    Line cur;
    int64_t used = 0;
    for (size_t i = 0; i < chars.size();) {
      const Char& c = chars[i];
      if (used + c.adv12 <= capacity) {
        used += c.adv12;
        cur.to = ++i;
        // a run ending exactly at the line's end: the next run on a new line
        if (used == capacity && i < chars.size() && chars[i].kind != c.kind) {
          lines.push_back(cur);
          cur = {i, i};
          used = 0;
        }
        continue;
      }
      // Dropping at least one character here is what ends the loop, because a character too wide
      // for an empty line would be retried forever. Characters of the next kind get their own
      // chance on the same empty line.
      if (cur.to == cur.from) {
        // not even on an empty line: the rest of its run is dropped
        int kind = c.kind;
        while (i < chars.size() && chars[i].kind == kind) ++i;
        cur = {i, i};
        continue;
      }
      // The character is not consumed: it is tried again on the new line.
      lines.push_back(cur);
      cur = {i, i};
      used = 0;
    }
    if (cur.to > cur.from) lines.push_back(cur);
  }
  if (lines.empty()) return;

  // placement
  const int32_t h = height;
  const int64_t cross = along_x ? int64_t(b) - t : int64_t(r) - l;
  // Only lines that fit whole across the rectangle are drawn, but at least one is. A cross size of
  // 50 with height 20 gives two lines and a block of 40. A height of 0 must not reach the
  // division.
  int64_t k = h > 0 ? std::min<int64_t>(int64_t(lines.size()), cross / h) : 1;
  if (k < 1) k = 1;
  const int64_t block = int64_t(h) * k;
  // Size is in tenths of a point, so 10 pt text (100) turns into grey bars at zoom 0.5 and below.
  // Printing keeps the characters at any zoom.
  const bool grey = zoom * size <= 50 && mode != kModePrint;
  // Digits lost from an unwrapped text could pass for a different number, so what remains is drawn
  // red and struck through (style bit 8). This overrides the caller's colour, the black of
  // monochrome output included.
  const bool red = cell_display() && !wrap && overflow && overflow_digit;
  const uint32_t ink = red ? kRed : colour;
  const int32_t line_style = red ? (style | 8) : style;

  port.set_bk_transparent(true);
  port.set_text_colour(ink);
  bool first = true;
  for (int64_t n = 1; n <= k && size_t(n) <= lines.size(); ++n) {
    const Line& ln = lines[size_t(n - 1)];
    std::vector<int32_t> adv;
    int64_t w = 0;
    for (size_t i = ln.from; i < ln.to; ++i) {
      // Each advance is truncated separately and the width is the sum of the results, so alignment
      // agrees with where the characters really land. An advance of 130 at zoom 1 is 10.4 and
      // becomes 10.
      adv.push_back(int32_t(std::trunc(chars[i].adv12 * zoom / kRefZoom)));
      w += adv.back();
    }
    int64_t x = 0, y = 0;
    const int64_t shift = int64_t(h) * (n - 1);
    // The meaning of x and y depends on the direction. Horizontal text starts at its top left and
    // adds lines downwards. Turned-up text starts at the bottom, runs upwards and adds lines to
    // the right. The remaining directions run downwards from the right edge of their column, hence
    // the added block, and add columns to the left.
    if (along_x) {
      x = h_align == 0 ? l : h_align == 2 ? r - w : (int64_t(l) + r - w) / 2;
      y = v_align == 0 ? t : v_align == 2 ? b - block : (int64_t(t) + b - block) / 2;
      y += shift;
    } else if (dir == kDirTurnedUp) {
      x = h_align == 0 ? l : h_align == 2 ? r - block : (int64_t(l) + r - block) / 2;
      y = v_align == 0 ? t + w : v_align == 2 ? b : (int64_t(t) + b + w) / 2;
      x += shift;
    } else {
      x = h_align == 0 ? l + block : h_align == 2 ? r : block + (int64_t(l) + r - block) / 2;
      y = v_align == 0 ? t : v_align == 2 ? b - w : (int64_t(t) + b - w) / 2;
      x -= shift;
    }
    if (first) tools->start_x = int32_t(x), tools->start_y = int32_t(y), first = false;
    if (grey) {
      int64_t gl, gt, gr, gb;
      if (along_x) gl = x, gt = y, gr = x + w, gb = y + h;
      else if (dir == kDirTurnedUp) gl = x, gt = y - w, gr = x + h, gb = y;
      else gl = x - h, gt = y, gr = x, gb = y + w;
      // Bars are clipped to the rectangle, and one with nothing left inside is skipped. The
      // position still moves by the full width, so the end point matches that of drawn characters.
      gl = std::max<int64_t>(gl, l), gt = std::max<int64_t>(gt, t);
      gr = std::min<int64_t>(gr, r), gb = std::min<int64_t>(gb, b);
      if (gl < gr && gt < gb) port.fill_rect(int32_t(gl), int32_t(gt), int32_t(gr), int32_t(gb), kGrey);
      if (along_x) x += w;
      else if (dir == kDirTurnedUp) y -= w;
      else y += w;
    } else {
      for (size_t i = ln.from; i < ln.to; ++i) {
        const Char& c = chars[i];
        // Asked for per character because the kind may change in mid-line; use_font keeps two
        // fonts, so alternating between normal and small ones creates nothing new.
        use_font(*tools, port, face, -run_height(c.kind, h), line_style, dir, 0, hscale_of(c.kind, dir));
        int64_t cx = x, cy = y;
        // A subscript moves half a line height towards the foot of the characters, which is down,
        // right or left depending on the direction. A superscript stays at the line's origin.
        if (c.kind == kSub) {
          int64_t s = std::lround(h / 2.0);
          if (along_x) cy += s;
          else if (dir == kDirTurnedUp) cx += s;
          else cx -= s;
        }
        port.text(int32_t(cx), int32_t(cy), c.bytes);
        int32_t a = adv[i - ln.from];
        if (along_x) x += a;
        else if (dir == kDirTurnedUp) y -= a;
        else y += a;
      }
    }
    tools->end_x = int32_t(x), tools->end_y = int32_t(y);
  }
}

void DrwCellStr(DrawTools* tools, SHTDC dc, CdaDoc*, int32_t mode, double zoom, int32_t monochrome,
                int32_t left, int32_t top, int32_t right, int32_t bottom, const CdaCellAttr* attr,
                const char* text) {
  if (!attr) return;
  CdaCellAttr a = *attr;
  int32_t ml = a.margin_left, mr = a.margin_right, mt = a.margin_top, mb = a.margin_bottom;
  // An axis centred with alignment 1 ignores its margins, so uneven ones cannot shift the text off
  // the middle.
  if (a.h_align == 1) ml = mr = 0;
  if (a.v_align == 1) mt = mb = 0;
  apply_margins(left, top, right, bottom, ml, mt, mr, mb);
  char face[33];
  // The stored face may fill all 32 bytes without a terminator, so one is added.
  std::memcpy(face, a.face, 32);
  face[32] = 0;
  Text_Out_Ap(tools, dc, mode, zoom, face, a.spacing, a.size, monochrome ? 0 : a.colour, a.style, a.direction,
              a.h_align, a.v_align, a.wrap, left, top, right, bottom, text);
}

}  // extern "C"
