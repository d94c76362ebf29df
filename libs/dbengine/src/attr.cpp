// The 8-byte table directories (attributes, layers, view fields) and the
// attribute table: every distinct attribute record is stored once and
// found again by its values (define or find).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine_tables.h"
#include "qcore/text.h"

namespace dbeng {

using namespace drawfile;

namespace {

// Stored length in bytes of the current layout, indexed by attribute kind 1 to 6; index 0 is a
// filler. The longest is 59, so record buffers here have 59 bytes whatever the kind, and copies
// between them move all 59.
constexpr uint16_t kLen[7] = {0, 8, 59, 12, 35, 28, 40};
// Used both as the tolerance for equal sizes and, in atr_get_arrow, as the limit below which an
// arrow size counts as missing.
constexpr double kTol = 1e-5;

// A NaN on either side makes this false, so a record with a NaN size is not found again as equal.
bool near(double a, double b) { return std::fabs(a - b) < kTol; }

// The font numbers that may stand in the leading font field of a text record. Another font is
// given there as 10, while the field after the stamp keeps the real number.
bool basic_font(int16_t f) {
  for (int16_t k : {-1, 0, 1, 2, 10, 11, 12, 98, 99, 100, 101})
    if (f == k) return true;
  return false;
}

// Converts a value to hundredths, rounded and held within int16: 1.5 gives 150, and 400.0 would be
// 40000 and gives 32767. NaN is caught first, because it passes both range tests and its
// conversion to an integer is undefined.
int16_t r100(double v) {
  double r = std::round(v * 100.0);
  if (std::isnan(r)) return 0;
  if (r > 32767) r = 32767;
  if (r < -32768) r = -32768;
  return int16_t(r);
}

// The link slot of a directory page.
void link_make(int style, uint16_t next, uint8_t e[8]) {
  // The link takes the place of the 256th entry of a 2048-byte page, at 1-based position 255 * 8 +
  // 1 = 2041. In each style the next page number is at byte 4, where dir8_page reads it; the tag
  // and the filler bytes differ by style.
  std::memset(e, 0, 8);
  if (style == 2) {
    qor::st_i16(e, 1965);
    e[2] = 'K';
    e[3] = 'N';
    qor::st_u16(e + 4, next);
    qor::st_i16(e + 6, 1203);
  } else {
    qor::st_i16(e, 1960);
    e[3] = style == 0 ? 10 : 0;
    if (style == 1) qor::st_i16(e + 2, 10);
    qor::st_u16(e + 4, next);
    qor::st_i16(e + 6, 1);
  }
}

// Just the tag and a page number other than 0 are tested, so eight zero bytes are enough to end a
// chain, as dir8_limit does.
bool link_valid(int style, const uint8_t e[8]) {
  return qor::ld_i16(e) == (style == 2 ? 1965 : 1960) && qor::ld_u16(e + 4) != 0;
}

// ---- line kinds

struct LineKind {
  int16_t type;
  int n;
  float s[10];
};

// Makes the number of dash lengths fit the kind, filling the repeated lengths from the first
// three. It runs before a line is stored and again after it is read, so both sides see the same
// form.
void line_norm(LineKind& l) {
  int16_t t = l.type;
  int& n = l.n;
  float* s = l.s;
  if (n < 0) n = 0;
  // Keeps the first three lengths when the count is one of the two accepted ones, either the short
  // form or the full pattern; otherwise puts in the defaults 7, 1.5 and 2.
  auto three = [&](int keep_a, int keep_b) {
    if (n != keep_a && n != keep_b) {
      s[0] = 7.0f;
      s[1] = 1.5f;
      s[2] = 2.0f;
    }
  };
  if (t == 0 || t == 1) {
    n = 0;
  } else if (t == 2) {
    if (n != 2) {
      s[0] = 2.0f;
      s[1] = 1.0f;
      n = 2;
    }
  } else if (t == 3) {
    three(3, 4);
    n = 4;
    s[3] = s[1];
  } else if (t == 4) {
    // With three lengths 5, 1, 2 the pattern becomes 5, 1, 2, 1, 2, 1: one long dash, then the
    // short dash twice, with the same gap after each.
    three(3, 6);
    n = 6;
    s[3] = s[1];
    s[4] = s[2];
    s[5] = s[1];
  } else if (t == 5) {
    three(3, 8);
    n = 8;
    s[3] = s[1];
    s[4] = s[2];
    s[5] = s[1];
    s[6] = s[2];
    s[7] = s[1];
  } else if (t == 6) {
    // Kind 6 carries its own pattern of dash and gap pairs. No lengths or more than ten turn it
    // into kind 0; an odd count loses its last length, so 5 becomes 4.
    if (n == 0 || n > 10) {
      l.type = 0;
      n = 0;
    } else if (n % 2 == 1) {
      --n;
    }
  } else if (t > 6) {
    l.type = 0;
    n = 0;
  } else {
    n = 0;
  }
  t = l.type;
  // What can still fail here is kind 6 with a single length, which the step above cut to none; it
  // becomes kind 1. Negative kinds pass with no lengths.
  bool valid = (t == 0 || t == 1) ? n == 0
               : t == 2           ? n == 2
               : t == 3           ? n == 4
               : t == 4           ? n == 6
               : t == 5           ? n == 8
               : t == 6           ? (n >= 2 && n <= 10 && n % 2 == 0)
                                  : true;
  if (!valid) {
    l.type = 1;
    n = 0;
  }
  // 0.01 is the smallest length that r100 still stores as something other than 0.
  for (int i = 0; i < n; ++i)
    if (s[i] < 0.01f) s[i] = 0.01f;
  for (int i = n; i < 10; ++i) s[i] = 0.0f;
}

// Fills the leading 28 bytes (pen, kind, three lengths as doubles) from the fields after the
// stamp, so these must be set first. Kinds 2, 5 and 6 are given as kind 2 with two lengths, 3 and
// 4 keep their kind with three: kind 5 with 700 and 150 gives kind 2, 7.0 and 1.5.
void line_basic(uint8_t* r) {
  int16_t k = qor::ld_i16(r + 34);
  qor::st_i16(r, qor::ld_i16(r + 32));
  double v[3] = {0, 0, 0};
  int16_t ok = k;
  auto seg = [&](int i) { return qor::ld_u16(r + 37 + 2 * i) / 100.0; };
  if (k == 2 || k == 5 || k == 6) {
    ok = 2;
    v[0] = seg(0);
    v[1] = seg(1);
  } else if (k == 3 || k == 4) {
    v[0] = seg(0);
    v[1] = seg(1);
    v[2] = seg(2);
  }
  qor::st_i16(r + 2, ok);
  for (int i = 0; i < 3; ++i) qor::st_f64(r + 4 + 8 * i, v[i]);
}

// Arrow helpers on the 40-byte layout (ends at 16 and 28).
int16_t arrow_code(const uint8_t* r) {
  // Bit 1 stands for the start and bit 2 for the end, so the result is 0 for no arrow and 3 for
  // both ends.
  return int16_t((qor::ld_i16(r + 16) != 0 ? 1 : 0) + (qor::ld_i16(r + 28) != 0 ? 2 : 0));
}

void arrow_basic(uint8_t* r) {
  // The leading fields have room for one kind and one size: those of the start, or of the end when
  // the start has no arrow. A kind outside 0 to 9 is given there as 4; the fields of the two ends
  // are left alone.
  int16_t k1 = qor::ld_i16(r + 16), k2 = qor::ld_i16(r + 28);
  int16_t k = k1 != 0 ? k1 : k2;
  double s = k1 != 0 ? qor::ld_f64(r + 20) : qor::ld_f64(r + 32);
  if (k < 0 || k > 9) k = 4;
  qor::st_i16(r, k);
  qor::st_i16(r + 2, arrow_code(r));
  qor::st_f64(r + 4, s);
}

// The stored form of an arrow: the short layout when it says everything.
int arrow_compact(const uint8_t* full, uint8_t* out) {
  // The short layout holds one kind, one size and an end code, so it serves when both ends are
  // alike at position 1, when one end alone has an arrow at position 1, or when there is none.
  // Anything else keeps the 40 bytes, told apart by its own stamp.
  int16_t k1 = qor::ld_i16(full + 16), p1 = qor::ld_i16(full + 18);
  int16_t k2 = qor::ld_i16(full + 28), p2 = qor::ld_i16(full + 30);
  double s1 = qor::ld_f64(full + 20), s2 = qor::ld_f64(full + 32);
  bool shrt = (k1 != 0 && k2 != 0 && k1 == k2 && near(s1, s2) && p1 == 1 && p2 == 1) ||
              (k1 == 0 && k2 == 0) || (k1 != 0 && k2 == 0 && p1 == 1) || (k1 == 0 && k2 != 0 && p2 == 1);
  std::memcpy(out, full, 40);
  if (!shrt) {
    qor::st_i32(out + 12, kArrowStamp);
    arrow_basic(out);
    return 40;
  }
  qor::st_i32(out + 12, kAttrStamp);
  qor::st_i16(out + 18, arrow_code(full));
  // The short layout has a single kind and size, so an arrow at the end alone moves its values
  // into the start's place; the code at 18 tells which end they belong to.
  if (k1 == 0) {
    qor::st_i16(out + 16, k2);
    qor::st_f64(out + 20, s2);
  }
  arrow_basic(out);
  std::memset(out + 28, 0, 12);
  return 28;
}

// The 28-byte layout read into the two-ended form.
void arrow_expand(uint8_t* r) {
  // Without the stamp the fields from 16 on hold nothing usable, so kind, code and size are taken
  // from the leading fields.
  if (qor::ld_i32(r + 12) != kAttrStamp) {
    qor::st_i16(r + 16, qor::ld_i16(r));
    qor::st_i16(r + 18, qor::ld_i16(r + 2));
    qor::st_f64(r + 20, qor::ld_f64(r + 4));
  }
  // Code, kind and size are read before the writes below, which reuse the same bytes. The bits of
  // the code's absolute value choose the ends and its sign the position: -3 gives both ends at
  // position 2, and 2 gives the end alone at position 1.
  int16_t code = qor::ld_i16(r + 18);
  int16_t k = qor::ld_i16(r + 16);
  double s = qor::ld_f64(r + 20);
  int ac = code < 0 ? -code : code;
  int16_t pos = code > 0 ? 1 : 2;
  qor::st_i16(r + 16, (ac & 1) ? k : 0);
  qor::st_i16(r + 18, pos);
  qor::st_f64(r + 20, s);
  qor::st_i16(r + 28, (ac & 2) ? k : 0);
  qor::st_i16(r + 30, pos);
  qor::st_f64(r + 32, s);
  qor::st_i32(r + 12, kArrowStamp);
}

// Here `a` is the stored record and `b` the wanted one; the order matters for lines. The
// comparison uses the fields after the stamp, since the leading ones can be simplified and would
// make different attributes look equal.
bool same(int kind, const uint8_t* a, const uint8_t* b) {
  switch (kind) {
    case kAttPoint:
      return qor::ld_i16(a + 6) == qor::ld_i16(b + 6);
    case kAttLine: {
      if (qor::ld_i16(a + 32) != qor::ld_i16(b + 32) || qor::ld_i16(a + 34) != qor::ld_i16(b + 34)) return false;
      // A name number counts only when the wanted record has one. A line asked for without a name
      // therefore matches an equal line that has a name.
      if (qor::ld_i16(b + 57) > 0 && qor::ld_i16(a + 57) != qor::ld_i16(b + 57)) return false;
      int16_t t = qor::ld_i16(b + 34);
      // The other kinds have no dash lengths, so their count and length bytes are not compared.
      if (t >= 2 && t <= 6) {
        if (a[36] != b[36]) return false;
        for (int i = 0; i < b[36] && i < 10; ++i)
          if (qor::ld_u16(a + 37 + 2 * i) != qor::ld_u16(b + 37 + 2 * i)) return false;
      }
      return true;
    }
    case kAttFace:
      return qor::ld_i16(a + 8) == qor::ld_i16(b + 8) && qor::ld_i16(a + 10) == qor::ld_i16(b + 10);
    case kAttSymb:
      // Ratio, slant and spacing are stored as whole hundredths and compare exactly; the size is a
      // double and needs the tolerance.
      return qor::ld_i16(a + 16) == qor::ld_i16(b + 16) && qor::ld_i16(a + 18) == qor::ld_i16(b + 18) &&
             qor::ld_i32(a + 12) == qor::ld_i32(b + 12) && qor::ld_i16(a + 28) == qor::ld_i16(b + 28) &&
             qor::ld_i16(a + 30) == qor::ld_i16(b + 30) && a[32] == b[32] &&
             qor::ld_i16(a + 33) == qor::ld_i16(b + 33) && near(qor::ld_f64(a + 20), qor::ld_f64(b + 20));
    case kAttMark:
      return qor::ld_i16(a + 16) == qor::ld_i16(b + 16) && qor::ld_i16(a + 18) == qor::ld_i16(b + 18) &&
             near(qor::ld_f64(a + 20), qor::ld_f64(b + 20));
    case kAttArrow:
      return qor::ld_i16(a + 16) == qor::ld_i16(b + 16) && qor::ld_i16(a + 28) == qor::ld_i16(b + 28) &&
             qor::ld_i16(a + 18) == qor::ld_i16(b + 18) && qor::ld_i16(a + 30) == qor::ld_i16(b + 30) &&
             near(qor::ld_f64(a + 20), qor::ld_f64(b + 20)) && near(qor::ld_f64(a + 32), qor::ld_f64(b + 32));
  }
  return false;
}

// The record of an older layout brought to the current one.
void upgrade(int kind, const uint8_t* old, int len, uint8_t* rec) {
  // Clearing the record first gives the fields an older layout lacks the value 0. A length that is
  // not recognised leads to default values rather than a failure, so the attribute number stays
  // usable.
  std::memset(rec, 0, 59);
  switch (kind) {
    case kAttPoint: {
      int16_t pen = len == 2 ? qor::ld_i16(old) : 1;
      qor::st_i16(rec, pen);
      qor::st_i32(rec + 2, kAttrStamp);
      qor::st_i16(rec + 6, pen);
      break;
    }
    case kAttFace: {
      int16_t a = len == 4 ? qor::ld_i16(old) : 0, b = len == 4 ? qor::ld_i16(old + 2) : 1;
      qor::st_i16(rec, a);
      qor::st_i16(rec + 2, b);
      qor::st_i32(rec + 4, kAttrStamp);
      qor::st_i16(rec + 8, a);
      qor::st_i16(rec + 10, b);
      break;
    }
    case kAttLine: {
      qor::st_i32(rec + 28, kAttrStamp);
      // The 28-byte layout has three lengths as doubles. `pat` tells which of them goes into each
      // place of the full pattern: kind 3 with 7, 1.5 and 2 becomes 700, 150, 200, 150 in
      // hundredths.
      if (len == 28) {
        qor::st_i16(rec + 32, qor::ld_i16(old));
        int16_t t = qor::ld_i16(old + 2);
        qor::st_i16(rec + 34, t);
        double v[3] = {qor::ld_f64(old + 4), qor::ld_f64(old + 12), qor::ld_f64(old + 20)};
        static const int8_t pat[6][8] = {{}, {}, {0, 1}, {0, 1, 2, 1}, {0, 1, 2, 1, 2, 1}, {0, 1, 2, 1, 2, 1, 2, 1}};
        static const uint8_t cnt[6] = {0, 0, 2, 4, 6, 8};
        uint8_t n = (t >= 2 && t <= 5) ? cnt[t] : 0;
        rec[36] = n;
        for (int i = 0; i < n; ++i) qor::st_u16(rec + 37 + 2 * i, uint16_t(r100(v[pat[t][i]])));
      } else {
        qor::st_i16(rec + 32, 1);
      }
      line_basic(rec);
      break;
    }
    case kAttSymb: {
      // Twelve bytes are pen, font and size, the part an older text record must have to be used at
      // all. The ratio, which it lacks, is set to 100 hundredths, that is 1.0.
      bool have = len >= 12;
      int16_t pen = have ? qor::ld_i16(old) : 1, font = have ? qor::ld_i16(old + 2) : 100;
      double size = have ? qor::ld_f64(old + 4) : 5.3;
      qor::st_i16(rec, pen);
      qor::st_i16(rec + 2, basic_font(font) ? font : 10);
      qor::st_f64(rec + 4, size);
      qor::st_i32(rec + 12, kAttrStamp);
      qor::st_i16(rec + 16, pen);
      qor::st_i16(rec + 18, font);
      qor::st_f64(rec + 20, size);
      qor::st_i16(rec + 28, 100);
      break;
    }
    case kAttMark: {
      bool have = len >= 12;
      int16_t pen = have ? qor::ld_i16(old) : 1, mk = have ? qor::ld_i16(old + 2) : 1;
      double size = have ? qor::ld_f64(old + 4) : 5.3;
      qor::st_i16(rec, pen);
      qor::st_i16(rec + 2, mk);
      qor::st_f64(rec + 4, size);
      qor::st_i32(rec + 12, kAttrStamp);
      qor::st_i16(rec + 16, pen);
      qor::st_i16(rec + 18, mk);
      qor::st_f64(rec + 20, size);
      break;
    }
    case kAttArrow: {
      // The old bytes are not read for an arrow: the kind stays 0, so the result has no arrow at
      // either end.
      qor::st_f64(rec + 4, 5.3);
      qor::st_i32(rec + 12, kAttrStamp);
      qor::st_i16(rec + 18, 1);
      qor::st_f64(rec + 20, 5.3);
      break;
    }
  }
}

}  // namespace

// ----------------------------------------------------------- directories

int32_t EngineTables::dir8_page(Dir8& d, int32_t k) {
  // Finds the k-th page of a directory, counted from 1. The first `run` pages lie side by side and
  // the later ones are reached by links: with first 10 and run 2, pages 1 and 2 are 10 and 11, and
  // page 3 is named by the link on page 11. The answer is 0 when the chain ends early.
  if (k < 1) return 0;
  if (k <= d.h.run) return int32_t(d.h.first) + k - 1;
  int32_t at = d.h.run, cur = int32_t(d.h.first) + d.h.run - 1;
  // The last page reached is remembered, so a walk in rising order reads one link for each new
  // page instead of the whole chain. Links lead forward only, so an earlier page starts again from
  // the end of the run.
  if (d.ck > d.h.run && d.ck <= k && d.cp > 0) {
    at = d.ck;
    cur = d.cp;
  }
  while (at < k) {
    uint8_t link[8];
    // A failed walk leaves the remembered page as it was, so later calls still start from a page
    // that was really reached.
    if (cur <= 0 || !page_get(cur, 2041, 8, link) || !link_valid(d.style, link)) return 0;
    cur = qor::ld_u16(link + 4);
    ++at;
  }
  d.ck = k;
  d.cp = cur;
  return cur;
}

// A count beyond the directory pages of the file that can be reached (a damaged file)
// is cut back, so that walks over the table end where its entries end.
void EngineTables::dir8_limit(Dir8& d) {
  if (d.h.count < 0) d.h.count = 0;  // a damaged header: no entries
  if (d.h.count == 0) return;
  // `need` is the number of pages the count claims and `k` the number found. Links hold 16-bit
  // page numbers, so 65536 flags cover them and a loop in the chain is noticed at its first
  // repeated page.
  int32_t need = (d.h.count - 1) / 256 + 1, k = 0, prev = 0;
  std::vector<bool> seen(65536, false);
  while (k < need && k < int32_t(drawfile::kMaxMapPages)) {
    int32_t pg = dir8_page(d, k + 1);
    if (!directory_page_held(pg)) break;
    if (seen[size_t(pg & 0xFFFF)]) {
      // A link back to a page of the chain ends it; the next page is
      // allocated afresh when it is needed.
      static const uint8_t zero[8] = {};
      if (prev > 0) page_put(prev, 2041, 8, zero);
      break;
    }
    seen[size_t(pg & 0xFFFF)] = true;
    prev = pg;
    ++k;
  }
  // The walk may have stopped at a link that was just cleared, so the remembered page is dropped.
  d.ck = d.cp = 0;
  // The last place of a page is the link, so k pages end at entry k * 256 - 1. A count of 1000
  // needs four pages; with two found it is cut to 511, and with none to 0.
  if (d.h.count > k * 256 - 1) {
    d.h.count = std::max<int32_t>(0, k * 256 - 1);
    // The last entry of the last page: written back, it gets the link to
    // a next page.
    uint8_t e[8];
    if (d.h.count > 0 && dir8_get(d, d.h.count, e)) dir8_put(d, d.h.count, e);
  }
}

bool EngineTables::dir8_get(Dir8& d, int32_t n, uint8_t e[8]) {
  // The entry is cleared first so that a caller who ignores the answer, as command 1516 does, sees
  // page 0, which means no record.
  std::memset(e, 0, 8);
  // Entry numbers run from 1 and skip the multiples of 256, whose places hold the links. Code that
  // walks or hands out numbers must skip them too.
  if (n < 1 || n % 256 == 0 || d.h.first == 0) return false;
  int32_t pg = dir8_page(d, (n - 1) / 256 + 1);
  if (pg <= 0) return false;
  // Positions in a page count from 1: entry 300 is on page 2 at (299 % 256) * 8 + 1 = 345.
  return page_get(pg, ((n - 1) % 256) * 8 + 1, 8, e);
}

void EngineTables::dir8_put(Dir8& d, int32_t n, const uint8_t e[8]) {
  if (n < 1 || n % 256 == 0 || d.h.first == 0) return;
  int32_t k = (n - 1) / 256 + 1;
  int32_t pg = dir8_page(d, k);
  if (pg <= 0) return;
  page_put(pg, ((n - 1) % 256) * 8 + 1, 8, e);
  // Writing the last entry of a page prepares the next page at once, so that entry 257, which
  // follows 255, finds its place. An existing link is kept, so writing the entry again does not
  // lose the pages behind it.
  if (n % 256 == 255) {
    uint8_t link[8];
    page_get(pg, 2041, 8, link);
    if (!link_valid(d.style, link)) {
      int32_t np = page_new();
      if (np > 0) {
        static const uint8_t zero[2048] = {};
        // The new page is cleared before it is linked; old bytes in it could otherwise pass for
        // entries or for a link.
        page_put(np, 1, 2048, zero);
        link_make(d.style, uint16_t(np), link);
        page_put(pg, 2041, 8, link);
      }
    }
  }
}

int32_t EngineTables::dir8_new_pages(Dir8& d, int32_t first, int32_t last) {
  // Tells how many pages must be added before entries `first` to `last` can be written, or -1 when
  // the page of `first` cannot be reached. For entry 255 alone with no second page the answer is
  // 1, for entry 254 it is 0.
  if (d.h.first == 0 || first < 1 || last < first) return -1;
  int32_t k = (first - 1) / 256 + 1;
  if (dir8_page(d, k) <= 0) return -1;
  // Entry 255 of a page links the next page; the last page the run needs
  // is the one after it when the run ends on such an entry.
  const int32_t need = (last - 1) / 256 + 1 + (last % 256 == 255 ? 1 : 0);
  while (k < need && dir8_page(d, k + 1) > 0) ++k;
  return need - k;
}

// ---------------------------------------------------------- attributes

// ATR_TABLE_INIT.
void EngineTables::atr_init() {
  // The style and the remembered page are set before dir8_limit, because its walk through
  // dir8_page uses both.
  atr_dir_.h = qor::ld_rec<AreaDesc>(hdr_ + 26);
  atr_dir_.style = 0;
  atr_dir_.ck = atr_dir_.cp = 0;
  dir8_limit(atr_dir_);
  for (int k = 1; k <= 6; ++k) {
    // One record of each kind is kept. Id 0 marks the place as empty, since attribute numbers
    // begin at 1.
    atr_cache_[k].len = kLen[k];
    atr_cache_[k].id = 0;
    std::memset(atr_cache_[k].rec, 0, 59);
    qor::st_i16(atr_cache_[k].rec, -1);
  }
}

// Stores `rec` (current layout) as attribute `id` of `kind` at the end of
// the attribute area and points its directory entry there; answers the
// stored length (an arrow may be kept in its compact form).
int EngineTables::atr_store(int32_t id, int kind, const uint8_t* rec) {
  uint8_t st[59];
  // Storing under a number already in use writes a new copy at the end of the area and turns the
  // entry to it; the old bytes stay where they are. The directory count is not raised here, so a
  // caller adding a number must do that.
  int len = kLen[kind];
  if (kind == kAttArrow) len = arrow_compact(rec, st);
  else std::memcpy(st, rec, 59);
  Pos at = hwm_[2];
  if (at.page < 1) at = {1, 1};
  uint8_t e[8];
  qor::st_i16(e, int16_t(id));
  e[2] = uint8_t(kind);
  e[3] = uint8_t(len);
  qor::st_u16(e + 4, uint16_t(at.page));
  qor::st_i16(e + 6, int16_t(at.off));
  dir8_put(atr_dir_, id, e);
  int32_t wp = at.page, wo = at.off;
  area_write(wp, wo, len, st, 2);
  return len;
}

bool EngineTables::atr_load(int kind, int32_t id) {
  AtrCache& c = atr_cache_[kind];
  // A kept record is used without looking at the directory. Whoever stores a record under an
  // existing number by another way must therefore set the kept id to 0.
  if (c.id == id && id > 0) return true;
  uint8_t e[8];
  if (id < 1 || id > atr_dir_.h.count || !dir8_get(atr_dir_, id, e)) return false;
  // An entry of another kind is refused, so a wrong number gives the getter's defaults instead of
  // a record read in the wrong layout.
  if (e[2] != kind || qor::ld_u16(e + 4) == 0) return false;
  uint8_t rec[59] = {};
  int len = e[3];
  int32_t p = qor::ld_u16(e + 4), o = qor::ld_i16(e + 6);
  // A length other than the current one marks an older layout, except the short arrow of 28 bytes.
  // The record is converted and stored again, so merely reading an attribute can write to the
  // drawing.
  if (len != kLen[kind] && !(kind == kAttArrow && len == 28)) {
    uint8_t old[64] = {};
    area_read(p, o, len > 59 ? 59 : len, old, 2);
    upgrade(kind, old, len, rec);
    int wlen = atr_store(id, kind, rec);
    // The stored form can be short, but the kept record has both ends written out, which is the
    // form `same` and atr_get_arrow expect.
    if (kind == kAttArrow && wlen == 28) arrow_expand(rec);
  } else {
    area_read(p, o, len, rec, 2);
    if (kind == kAttArrow && len == 28) arrow_expand(rec);
  }
  std::memcpy(c.rec, rec, 59);
  c.id = int16_t(id);
  return true;
}

int16_t EngineTables::atr_define(int kind, const uint8_t* rec) {
  AtrCache& c = atr_cache_[kind];
  // Runs of elements with the same attribute end here, without a walk over the directory.
  if (c.id > 0 && same(kind, c.rec, rec) &&
      (kind != kAttLine || qor::ld_i16(c.rec + 57) == qor::ld_i16(rec + 57) || qor::ld_i16(rec + 57) <= 0))
    return c.id;
  // Walk the directory for an equal record.
  for (int32_t id = 1; id <= atr_dir_.h.count; ++id) {
    if (id % 256 == 0) continue;
    uint8_t e[8];
    if (!dir8_get(atr_dir_, id, e) || e[2] != kind || qor::ld_u16(e + 4) == 0) continue;
    // Emptying the place makes atr_load read the record from the drawing.
    c.id = 0;
    if (!atr_load(kind, id)) continue;
    if (same(kind, c.rec, rec)) return c.id;
  }
  // Append; a full drawing takes no record it cannot keep.
  int32_t id = atr_dir_.h.count + 1;
  // Number 256 would fall on a link, so after 255 comes 257 and the count becomes 257 as well.
  if (id % 256 == 0) ++id;
  // Numbers are handed out as int16, and 0 tells the caller that no attribute was taken.
  if (id > 32767) return 0;
  const Pos at = hwm_[2].page < 1 ? Pos{1, 1} : hwm_[2];
  // The room for the record and for new directory pages is checked before anything changes, so a
  // refusal leaves count and directory as they were. An arrow is checked at its full 40 bytes even
  // if it will be stored in 28.
  if (!area_room(2, at.page, at.off, kLen[kind], dir8_new_pages(atr_dir_, id, id))) {
    db_error_set(3);
    return 0;
  }
  atr_dir_.h.count = id;
  atr_store(id, kind, rec);
  std::memcpy(c.rec, rec, 59);
  c.id = int16_t(id);
  return int16_t(id);
}

// ATR_UPGRADE_ALL: every stored record of an older layout brought to the
// current one (the element format conversion at open).
void EngineTables::attr_upgrade_all() {
  for (int32_t id = 1; id <= atr_dir_.h.count; ++id) {
    if (id % 256 == 0) continue;
    uint8_t e[8];
    if (!dir8_get(atr_dir_, id, e) || qor::ld_u16(e + 4) == 0 || e[2] < 1 || e[2] > 6) continue;
    int kind = e[2];
    if (e[3] == kLen[kind] || (kind == kAttArrow && e[3] == 28)) continue;
    // The conversion is a side effect of atr_load; with the kept id cleared it really reads the
    // record and stores it in the new layout.
    atr_cache_[kind].id = 0;
    atr_load(kind, id);
  }
}

int16_t EngineTables::atr_first_word(int32_t id) {
  // The first word is the pen in each kind but the arrow, where it is the arrow kind. It has that
  // place in older layouts too, so nothing is converted and the kept records are not touched.
  uint8_t e[8];
  if (id < 1 || id > atr_dir_.h.count || !dir8_get(atr_dir_, id, e) || qor::ld_u16(e + 4) == 0) return 0;
  uint8_t w[2];
  int32_t p = qor::ld_u16(e + 4), o = qor::ld_i16(e + 6);
  area_read(p, o, 2, w, 2);
  return qor::ld_i16(w);
}

// ------------------------------------------------------------- defines

int16_t EngineTables::atr_pnt_def(int16_t pen) {
  // The pen is written twice, as in the other defines: in the leading field and again after the
  // stamp, where atr_define compares it.
  uint8_t r[59] = {};
  qor::st_i16(r, pen);
  qor::st_i32(r + 2, kAttrStamp);
  qor::st_i16(r + 6, pen);
  return atr_define(kAttPoint, r);
}

int16_t EngineTables::atr_line_def(int16_t pen, int16_t type, int n, const float* segs, int16_t name_no) {
  // More than ten lengths are cut to ten, except for kind 6, whose count is passed on so that
  // line_norm turns the line into kind 0.
  LineKind l{type, n > 10 && type != 6 ? 10 : n, {}};
  for (int i = 0; i < 10 && i < n; ++i) l.s[i] = segs[i];
  line_norm(l);
  uint8_t r[59] = {};
  qor::st_i32(r + 28, kAttrStamp);
  qor::st_i16(r + 32, pen);
  qor::st_i16(r + 34, l.type);
  r[36] = uint8_t(l.n);
  // After line_norm there are at most ten lengths, so they end at byte 56, just before the name
  // number at 57.
  for (int i = 0; i < l.n; ++i) qor::st_u16(r + 37 + 2 * i, uint16_t(r100(l.s[i])));
  qor::st_i16(r + 57, name_no);
  line_basic(r);
  return atr_define(kAttLine, r);
}

int16_t EngineTables::atr_line_def3(int16_t pen, int16_t type, const double v[3]) {
  static const int8_t pat[6][8] = {{}, {}, {0, 1}, {0, 1, 2, 1}, {0, 1, 2, 1, 2, 1}, {0, 1, 2, 1, 2, 1, 2, 1}};
  static const uint8_t cnt[6] = {0, 0, 2, 4, 6, 8};
  // Three lengths cannot describe kind 6; it goes on with none and so is stored as kind 0.
  int n = (type >= 2 && type <= 5) ? cnt[type] : 0;
  float s[10] = {};
  for (int i = 0; i < n; ++i) s[i] = float(r100(v[pat[type][i]]) / 100.0);
  return atr_line_def(pen, type, n, s, 0);
}

int16_t EngineTables::atr_face_def(int16_t pen, int16_t pat) {
  uint8_t r[59] = {};
  qor::st_i16(r, pen);
  qor::st_i16(r + 2, pat);
  qor::st_i32(r + 4, kAttrStamp);
  qor::st_i16(r + 8, pen);
  qor::st_i16(r + 10, pat);
  return atr_define(kAttFace, r);
}

int16_t EngineTables::atr_symb_def(int16_t pen, int16_t font, double size, double ratio, double slant, int base,
                             double spacing) {
  uint8_t r[59] = {};
  qor::st_i16(r, pen);
  // The leading field gets a basic font or 10, and byte 18 the font as asked for, which is the one
  // the getters return.
  qor::st_i16(r + 2, basic_font(font) ? font : 10);
  qor::st_f64(r + 4, size);
  qor::st_i32(r + 12, kAttrStamp);
  qor::st_i16(r + 16, pen);
  qor::st_i16(r + 18, font);
  qor::st_f64(r + 20, size);
  // Kept in hundredths: a ratio of 0.75 is stored as 75 and read back as 0.75, finer steps are
  // lost, and 327.67 is the largest value.
  qor::st_i16(r + 28, r100(ratio));
  qor::st_i16(r + 30, r100(slant));
  r[32] = uint8_t(base >= 0 && base <= 8 ? base : 0);
  qor::st_i16(r + 33, r100(spacing));
  return atr_define(kAttSymb, r);
}

int16_t EngineTables::atr_mark_def(int16_t pen, int16_t mark, double size) {
  uint8_t r[59] = {};
  qor::st_i16(r, pen);
  qor::st_i16(r + 2, mark);
  qor::st_f64(r + 4, size);
  qor::st_i32(r + 12, kAttrStamp);
  qor::st_i16(r + 16, pen);
  qor::st_i16(r + 18, mark);
  qor::st_f64(r + 20, size);
  return atr_define(kAttMark, r);
}

int16_t EngineTables::atr_arrow_def2(const int16_t k[2], const int16_t p[2], const double s[2]) {
  uint8_t r[59] = {};
  // The record is built with both ends written out; atr_store shortens it on the way to the
  // drawing where it can. The leading fields come last because arrow_basic derives them from the
  // ends.
  qor::st_i32(r + 12, kArrowStamp);
  qor::st_i16(r + 16, k[0]);
  qor::st_i16(r + 18, p[0]);
  qor::st_f64(r + 20, s[0]);
  qor::st_i16(r + 28, k[1]);
  qor::st_i16(r + 30, p[1]);
  qor::st_f64(r + 32, s[1]);
  arrow_basic(r);
  return atr_define(kAttArrow, r);
}

int16_t EngineTables::atr_arrow_def1(int16_t kind, int16_t code, double size) {
  // The absolute value chooses the ends (1 start, 2 end, 3 both) and a negative sign means
  // position 2; another value gives no arrow. An absent end gets position 1 and the same size, as
  // arrow_expand gives back for a positive code, so the same arrow is found again.
  int ac = code < 0 ? -code : code;
  int16_t pos = code < 0 ? 2 : 1;
  bool start = ac == 1 || ac == 3, end = ac == 2 || ac == 3;
  int16_t k[2] = {int16_t(start ? kind : 0), int16_t(end ? kind : 0)};
  int16_t p[2] = {int16_t(start ? pos : 1), int16_t(end ? pos : 1)};
  double s[2] = {size, size};
  return atr_arrow_def2(k, p, s);
}

// ------------------------------------------------------------- getters

int16_t EngineTables::atr_get_pnt(int32_t id) {
  if (!atr_load(kAttPoint, id)) return 1;
  return qor::ld_i16(atr_cache_[kAttPoint].rec + 6);
}

void EngineTables::atr_get_line(int32_t id, int16_t& pen, int16_t& type, int& n, float segs[10], int16_t& name_no) {
  if (!atr_load(kAttLine, id)) {
    pen = 1;
    type = 1;
    n = 0;
    for (int i = 0; i < 10; ++i) segs[i] = 0;
    name_no = 0;
    return;
  }
  uint8_t* r = atr_cache_[kAttLine].rec;
  // The stored count is a byte from the file and is cut to ten before it is used as an index.
  LineKind l{qor::ld_i16(r + 34), r[36] > 10 ? 10 : r[36], {}};
  for (int i = 0; i < l.n; ++i) {
    // A stored length of 0 is raised to one hundredth, in the kept copy and not in the drawing.
    if (qor::ld_u16(r + 37 + 2 * i) == 0) qor::st_u16(r + 37 + 2 * i, 1);
    l.s[i] = float(qor::ld_u16(r + 37 + 2 * i) * 0.01);
  }
  line_norm(l);
  pen = qor::ld_i16(r + 32);
  type = l.type;
  n = l.n;
  for (int i = 0; i < 10; ++i) segs[i] = l.s[i];
  name_no = qor::ld_i16(r + 57);
}

void EngineTables::atr_get_face(int32_t id, int16_t& pen, int16_t& pat) {
  if (!atr_load(kAttFace, id)) {
    pen = 1;
    pat = 0;
    return;
  }
  pen = qor::ld_i16(atr_cache_[kAttFace].rec + 8);
  pat = qor::ld_i16(atr_cache_[kAttFace].rec + 10);
}

// ATR_GET_SYMB_DETAIL; ATR_GET_SYMB_BASE and ATR_GET_SYMB are parts of
// what it gives (pen, font, size, ratio; pen, font, size).
void EngineTables::atr_get_symb_detail(int32_t id, int16_t& pen, int16_t& font, double& size, double& ratio,
                                 double& slant, int& base, double& spacing) {
  if (!atr_load(kAttSymb, id)) {
    pen = 1;
    font = 100;
    size = 5.3;
    ratio = 1.0;
    slant = 0;
    base = 0;
    spacing = 0;
    return;
  }
  const uint8_t* r = atr_cache_[kAttSymb].rec;
  pen = qor::ld_i16(r + 16);
  font = qor::ld_i16(r + 18);
  size = qor::ld_f64(r + 20);
  ratio = qor::ld_i16(r + 28) * 0.01;
  slant = qor::ld_i16(r + 30) * 0.01;
  base = r[32] <= 8 ? r[32] : 0;
  spacing = qor::ld_i16(r + 33) * 0.01;
}

void EngineTables::atr_get_mark(int32_t id, int16_t& pen, int16_t& mark, double& size) {
  if (!atr_load(kAttMark, id)) {
    pen = 1;
    mark = 1;
    size = 5.3;
    return;
  }
  const uint8_t* r = atr_cache_[kAttMark].rec;
  pen = qor::ld_i16(r + 16);
  mark = qor::ld_i16(r + 18);
  size = qor::ld_f64(r + 20);
}

void EngineTables::atr_get_arrow(int32_t id, int16_t k[2], int16_t p[2], double s[2]) {
  if (!atr_load(kAttArrow, id)) {
    k[0] = k[1] = 0;
    p[0] = p[1] = 1;
    s[0] = s[1] = 5.3;
  } else {
    const uint8_t* r = atr_cache_[kAttArrow].rec;
    for (int i = 0; i < 2; ++i) {
      k[i] = qor::ld_i16(r + 16 + 12 * i);
      p[i] = qor::ld_i16(r + 18 + 12 * i);
      s[i] = qor::ld_f64(r + 20 + 12 * i);
    }
  }
  for (int i = 0; i < 2; ++i) {
    // Values from the file are brought into range before use: position 0 means no arrow at that
    // end, kinds outside 0 to 17 count as none, an unknown position becomes 1, and a size near 0
    // or negative becomes 1.2.
    if (p[i] == 0) {
      k[i] = 0;
      p[i] = 1;
    }
    if (k[i] < 0 || k[i] > 17) k[i] = 0;
    if (p[i] != 1 && p[i] != 2) p[i] = 1;
    if (s[i] < kTol) s[i] = 1.2;
  }
}

void EngineTables::atr_get_arrow1(int32_t id, int16_t& kind, int16_t& code, double& size) {
  int16_t k[2], p[2];
  double s[2];
  atr_get_arrow(id, k, p, s);
  // One kind and size must serve for both ends, and the start goes first. The code adds 1 for the
  // start and 2 for the end, each negative at position 2, so both ends at position 2 give -3.
  int e = k[0] != 0 ? 0 : 1;
  kind = k[e];
  size = s[e];
  code = 0;
  if (k[0] != 0) code = int16_t(code + (p[0] == 1 ? 1 : -1));
  if (k[1] != 0) code = int16_t(code + (p[1] == 1 ? 2 : -2));
}

void EngineTables::atr_get_line_detail(int32_t id, int16_t& pen, int16_t& type, int16_t& n, float segs[10],
                                 std::string& name) {
  int16_t nm;
  int count;
  atr_get_line(id, pen, type, count, segs, nm);
  n = int16_t(count);
  name.clear();
  if (nm > 0) exd_name_get(nm, name);
}

int16_t EngineTables::atr_line_detail_def(int16_t pen, int16_t type, int16_t n, const float segs[10],
                                    std::string_view name) {
  // An empty name takes number 0 without a search of the names. The drawing is marked changed even
  // when an equal attribute is found.
  const int16_t name_no = name.empty() ? 0 : exd_name_number(name);
  drawing_changed_ = true;
  return atr_line_def(pen, type, n, segs, name_no);
}

int16_t EngineTables::atr_symb_detail_def(int16_t pen, int16_t font, double size, double ratio, double slant, int base,
                                    double spacing) {
  const int16_t id = atr_symb_def(pen, font, size, ratio, slant, base, spacing);
  drawing_changed_ = true;
  return id;
}

// ------------------------------------------------------------ commands

void EngineTables::atr_command(int16_t code, uint8_t* b) {
  // Arguments and results share the command block, at offsets that differ from command to command.
  // A define and its getter mostly use the same fields with the roles turned round: 31 takes the
  // pen at 286 and answers the number at 288, and 32 does the reverse.
  auto i16 = [&](int off) { return qor::ld_i16(b + off); };
  auto f64 = [&](int off) { return qor::ld_f64(b + off); };
  auto s16 = [&](int off, int16_t v) { qor::st_i16(b + off, v); };
  auto sf = [&](int off, double v) { qor::st_f64(b + off, v); };
  switch (code) {
    case 31: s16(288, atr_pnt_def(i16(286))); break;
    case 32: s16(286, atr_get_pnt(i16(288))); break;
    case 33: {
      double v[3] = {f64(290), f64(298), f64(306)};
      s16(314, atr_line_def3(i16(286), i16(288), v));
      break;
    }
    case 34: {
      int16_t pen, type, nm;
      int n;
      float s[10];
      atr_get_line(i16(314), pen, type, n, s, nm);
      s16(286, pen);
      // This older form knows kinds up to 5, so a line of kind 6 is reported as 0.
      s16(288, type > 5 ? 0 : type);
      sf(290, type > 1 ? s[0] : 0.0);
      sf(298, type > 1 ? s[1] : 0.0);
      sf(306, type > 2 ? s[2] : 0.0);
      break;
    }
    case 35: s16(290, atr_face_def(i16(286), i16(288))); break;
    case 36: {
      int16_t pen, pat;
      atr_get_face(i16(290), pen, pat);
      s16(286, pen);
      s16(288, pat);
      break;
    }
    case 37: s16(298, atr_symb_def(i16(286), i16(288), f64(290), 1.0, 0.0, 0, 0.0)); break;
    case 38: case 1407: case 1453: {
      // The three commands read the same attribute and differ in where the number stands and in
      // how much they return.
      int idoff = code == 38 ? 298 : code == 1407 ? 286 : 323;
      int16_t pen, font;
      double size, ratio, slant, sp;
      int base;
      atr_get_symb_detail(i16(idoff), pen, font, size, ratio, slant, base, sp);
      if (code == 38) {
        s16(286, pen);
        s16(288, font);
        sf(290, size);
      } else if (code == 1407) {
        s16(288, pen);
        s16(290, font);
        sf(292, size);
        sf(300, ratio);
        // This form has just a flag for slanted text; the matching define, 1406, turns a set flag
        // into a slant of 0.26.
        b[308] = slant != 0 ? 1 : 0;
        s16(309, 0);
      } else {
        s16(286, pen);
        s16(288, font);
        sf(290, size);
        sf(298, ratio);
        sf(306, slant);
        b[314] = uint8_t(base);
        sf(315, sp);
        s16(325, 0);
      }
      break;
    }
    case 39: s16(298, atr_mark_def(i16(286), i16(288), f64(290))); break;
    case 40: {
      int16_t pen, mk;
      double size;
      atr_get_mark(i16(298), pen, mk, size);
      s16(286, pen);
      s16(288, mk);
      sf(290, size);
      break;
    }
    case 41: s16(298, atr_arrow_def1(i16(286), i16(288), f64(290))); break;
    case 42: {
      int16_t k, c;
      double s;
      atr_get_arrow1(i16(298), k, c, s);
      s16(286, k);
      s16(288, c);
      sf(290, s);
      break;
    }
    case 1404: case 1450: {
      float s[10];
      for (int i = 0; i < 10; ++i) s[i] = qor::ld_f32(b + 292 + 4 * i);
      // The two commands differ in what stands at 332: the name for 1450, the answered number for
      // 1404, which defines a line without a name.
      if (code == 1450) s16(588, atr_line_detail_def(i16(286), i16(288), i16(290), s, qor::pstr_view(b + 332)));
      else s16(332, atr_line_def(i16(286), i16(288), i16(290), s, 0));
      break;
    }
    case 1405: {
      int16_t pen, type, nm;
      int n;
      float s[10];
      atr_get_line(i16(286), pen, type, n, s, nm);
      s16(288, pen);
      s16(290, type);
      b[292] = uint8_t(n);
      for (int i = 0; i < 10; ++i) qor::st_f32(b + 293 + 4 * i, s[i]);
      s16(333, 0);
      break;
    }
    case 1451: {
      int16_t pen, type, n;
      float s[10];
      std::string name;
      atr_get_line_detail(i16(588), pen, type, n, s, name);
      s16(286, pen);
      s16(288, type);
      s16(290, n);
      for (int i = 0; i < 10; ++i) qor::st_f32(b + 292 + 4 * i, s[i]);
      qor::pstr_set(b + 332, name, 255);
      s16(590, 0);
      break;
    }
    case 1406:
      s16(307, atr_symb_def(i16(286), i16(288), f64(290), f64(298), b[306] ? 0.26 : 0.0, 0, 0.0));
      break;
    case 1452:
      s16(323, atr_symb_detail_def(i16(286), i16(288), f64(290), f64(298), f64(306), b[314], f64(315)));
      break;
    case 1484: {
      // Looks for the next line attribute with a name after the number at 286 and puts its number
      // there, so a caller starts with 0 and repeats with the same block until byte 544 is 0.
      int32_t id = i16(286);
      b[544] = 0;
      for (++id; id <= atr_dir_.h.count; ++id) {
        if (id % 256 == 0) continue;
        uint8_t e[8];
        if (!dir8_get(atr_dir_, id, e) || e[2] != kAttLine || qor::ld_u16(e + 4) == 0) continue;
        if (!atr_load(kAttLine, id)) continue;
        int16_t nm = qor::ld_i16(atr_cache_[kAttLine].rec + 57);
        std::string name;
        if (nm > 0 && exd_name_get(nm, name) && !name.empty()) {
          s16(286, int16_t(id));
          std::memset(b + 288, 0, 256);
          qor::pstr_set(b + 288, name, 255);
          b[544] = 1;
          break;
        }
      }
      break;
    }
    case 1511: {
      int16_t k[2] = {i16(288), i16(300)}, p[2] = {i16(290), i16(302)};
      double s[2] = {f64(292), f64(304)};
      s16(286, atr_arrow_def2(k, p, s));
      break;
    }
    case 1512: {
      int16_t k[2], p[2];
      double s[2];
      atr_get_arrow(i16(286), k, p, s);
      s16(288, k[0]);
      s16(290, p[0]);
      sf(292, s[0]);
      s16(300, k[1]);
      s16(302, p[1]);
      sf(304, s[1]);
      break;
    }
    // This is the highest number in use, not the number of records: the multiples of 256 below it
    // are skipped.
    case 1515: s16(286, int16_t(atr_dir_.h.count)); break;
    case 1516: {
      int32_t id = i16(286);
      b[348] = 0;
      if (id < 1 || id > atr_dir_.h.count) break;
      uint8_t e[8];
      dir8_get(atr_dir_, id, e);
      // An empty or unknown entry is tried as a point, which atr_load then refuses, leading to the
      // default below.
      int kind = (qor::ld_u16(e + 4) != 0 && e[2] >= 1 && e[2] <= 6) ? int(e[2]) : int(kAttPoint);
      if (!atr_load(kind, id)) {
        // Called for the record it leaves in the point's kept place, pen 1, which is then copied
        // out. It can add an attribute to the drawing.
        atr_pnt_def(1);
        kind = kAttPoint;
      }
      b[288] = uint8_t(kind);
      // The 59 bytes fill 289 to 347, right up to the flag at 348. An arrow is given with both
      // ends written out, whatever its stored form.
      std::memcpy(b + 289, atr_cache_[kind].rec, 59);
      b[348] = 1;
      break;
    }
    case 1517: {
      int32_t id = i16(286);
      int kind = b[288];
      if (kind < 1 || kind > 6) break;
      uint8_t rec[59];
      std::memcpy(rec, b + 289, 59);
      // A number outside the table adds a record under the next free number; one inside it
      // replaces that record. The record is stored as given, without looking for an equal one.
      if (id < 1 || id > atr_dir_.h.count) {
        id = atr_dir_.h.count + 1;
        if (id % 256 == 0) ++id;
        atr_dir_.h.count = id;
      }
      atr_store(id, kind, rec);
      // The replacement can be of another kind than before, so the number is dropped from the kept
      // records of all six kinds.
      for (int k = 1; k <= 6; ++k)
        if (atr_cache_[k].id == id) atr_cache_[k].id = 0;
      break;
    }
    default: break;
  }
}

}  // namespace dbeng
