// Element records by kind: layouts and the expanded, older and compact forms.
#include "drawfile/element_forms.h"

#include <algorithm>
#include <cstring>

#include "drawfile/store.h"
#include "qcore/record.h"

namespace drawfile {
namespace {

// The attribute numbers an element stores after its layer and view field.
enum Attr : uint8_t { P = 1, L, F, S, M, R };

struct Layout {
  uint8_t attrs[2];
  uint8_t count;
  int16_t data;  // data bytes of the fixed part
  int16_t at;    // where they lie in the expanded record
};

// Stored layout of each base kind (|kind| mod 50). Kinds 13, 20 and 28 are
// laid out apart; 0 and 21 to 24 carry nothing but the kind.
constexpr bool layout_of(int k, Layout& l) {
  switch (k) {
    case 1: case 25: l = {{P}, 1, int16_t(k == 1 ? 16 : 47), 8}; return true;
    case 2: l = {{L}, 1, 32, 307}; return true;
    case 3: l = {{L}, 1, 48, 307}; return true;
    case 4: l = {{L}, 1, 24, 307}; return true;
    case 5: l = {{L, F}, 2, 24, 311}; return true;
    case 6: case 16: l = {{L, F}, 2, 0, 0}; return true;
    case 7: case 14: l = {{S}, 1, 40, 38}; return true;
    case 8: l = {{S}, 1, 24, 38}; return true;
    case 9: l = {{M}, 1, 16, 18}; return true;
    case 10: l = {{L, R}, 2, 0, 0}; return true;
    case 11: l = {{L, R}, 2, 32, 331}; return true;
    case 12: l = {{L, R}, 2, 48, 331}; return true;
    case 15: l = {{L, F}, 2, 18, 311}; return true;
    case 17: l = {{L}, 1, 0, 0}; return true;
    case 18: l = {{L}, 1, 104, 307}; return true;
    case 19: l = {{S}, 1, 26, 16}; return true;
    case 26: l = {{L}, 1, 57, 307}; return true;
    case 27: l = {{L}, 1, 9, 307}; return true;
    case 29: l = {{L, F}, 2, 20, 311}; return true;
    case 30: l = {{L}, 1, 41, 307}; return true;
    case 31: l = {{L, R}, 2, 41, 331}; return true;
    default: return false;
  }
}

// The same as a table looked up once per element read (count 0: no layout).
struct LayoutTable {
  Layout at[50] = {};
  constexpr LayoutTable() {
    for (int k = 0; k < 50; ++k) {
      Layout l{};
      if (layout_of(k, l)) at[k] = l;
    }
  }
};
constexpr LayoutTable kLayouts;

bool layout(int k, Layout& l) {
  if (k < 0 || k >= 50 || kLayouts.at[k].count == 0) return false;
  l = kLayouts.at[k];
  return true;
}

int base(int kind) { return (kind < 0 ? -kind : kind) % 50; }
int16_t i16(const uint8_t* r, int off) { return qor::ld_i16(r + off); }
double f64(const uint8_t* r, int off) { return qor::ld_f64(r + off); }

// Kinds 11 and 12 (not their negative forms) differ in the older record.
bool older_kind(int16_t kind) {
  int k = kind > 50 ? kind - 50 : kind;
  return k == 11 || k == 12;
}

// Where the data of a kind lie in the compact record, and how many bytes
// it moves there.
void compact_data(int k, const Layout& l, int& at, int& len) {
  len = l.data;
  switch (k) {
    case 1: case 25: at = 8; break;
    case 7: case 8: case 9: at = 18; break;
    case 19: at = 16; break;
    case 2: case 3: case 4: case 18: case 26: case 27: at = 34; break;
    case 5: case 15: at = 38; break;
    case 11: case 12: at = 46; break;
    default: at = 0; break;
  }
  if (k == 26) len = 83;
}

bool compact_kind(int k) { return k >= 1 && k <= 28 && k != 14 && !(k >= 21 && k <= 24); }

// Expanded record: the number of the entry holding an attribute's values.
int16_t attr_number(ElementCalls& c, Attr a, int k, const uint8_t* r) {
  switch (a) {
    case P: return c.att_pnt(i16(r, 6));
    case L: {
      float segs[10];
      std::memcpy(segs, r + 11, 40);
      char name[257];
      std::memcpy(name, r + 51, 256);
      name[256] = 0;
      return c.att_line_detail(i16(r, 6), i16(r, 8), r[10], segs, name);
    }
    case F: return c.att_face(i16(r, 307), i16(r, 309));
    case S:
      if (k == 19) return c.att_symb(i16(r, 6), 0, f64(r, 8));
      return c.att_symb_detail(i16(r, 6), i16(r, 8), f64(r, 10), f64(r, 18), f64(r, 26),
                               uint8_t(qor::ld_i32(r + 34)), 0.0);
    case M: return c.att_mark(i16(r, 6), i16(r, 8), f64(r, 10));
    case R:
      if (k == 10) return c.att_arrow(i16(r, 307), i16(r, 309), f64(r, 311));
      return c.att_arrow_ex(i16(r, 307), i16(r, 309), f64(r, 311), i16(r, 319), i16(r, 321), f64(r, 323));
  }
  return 0;
}

// Expanded record: the values of an attribute entry. The outputs start at
// the defaults of an unknown entry.
void attr_values(ElementCalls& c, Attr a, int k, int16_t no, uint8_t* r) {
  switch (a) {
    case P: {
      int16_t pen = 1;
      c.get_att_pnt(no, &pen);
      qor::st_i16(r + 6, pen);
      break;
    }
    case L: {
      int16_t pen = 1, kind = 1;
      uint8_t nseg = 0;
      float segs[10] = {};
      char name[258];
      name[0] = 0;  // the name of an unknown entry; the call writes a terminated text
      c.get_att_line_detail(no, &pen, &kind, &nseg, segs, name);
      qor::st_i16(r + 6, pen);
      qor::st_i16(r + 8, kind);
      r[10] = nseg;
      std::memcpy(r + 11, segs, 40);
      // The rest of the name field stays as the zeroed record has it.
      const size_t len = name[0] == 0 ? 0 : strnlen(name, 255);  // most lines have no named kind
      std::memcpy(r + 51, name, len);
      break;
    }
    case F: {
      int16_t pen = 1, pattern = 0;
      c.get_att_face(no, &pen, &pattern);
      qor::st_i16(r + 307, pen);
      qor::st_i16(r + 309, pattern);
      break;
    }
    case S: {
      int16_t pen = 1, font = 100;
      double size = 5.3, ratio = 1.0, slant = 0.0, spacing = 0.0;
      uint8_t bp = 0;
      c.get_att_symb_detail(no, &pen, &font, &size, &ratio, &slant, &bp, &spacing);
      qor::st_i16(r + 6, pen);
      if (k == 19) {
        qor::st_f64(r + 8, size);
      } else {
        qor::st_i16(r + 8, font);
        qor::st_f64(r + 10, size);
        qor::st_f64(r + 18, ratio);
        qor::st_f64(r + 26, slant);
        qor::st_i32(r + 34, bp);
      }
      break;
    }
    case M: {
      int16_t pen = 1, mark = 1;
      double size = 5.3;
      c.get_att_mark(no, &pen, &mark, &size);
      qor::st_i16(r + 6, pen);
      qor::st_i16(r + 8, mark);
      qor::st_f64(r + 10, size);
      break;
    }
    case R: {
      if (k == 10) {
        int16_t kind = 0, code = 0;
        double size = 5.3;
        c.get_att_arrow(no, &kind, &code, &size);
        qor::st_i16(r + 307, kind);
        qor::st_i16(r + 309, code);
        qor::st_f64(r + 311, size);
      } else {
        int16_t sk = 0, sp = 1, ek = 0, ep = 1;
        double ss = 5.3, es = 5.3;
        c.get_att_arrow_ex(no, &sk, &sp, &ss, &ek, &ep, &es);
        qor::st_i16(r + 307, sk);
        qor::st_i16(r + 309, sp);
        qor::st_f64(r + 311, ss);
        qor::st_i16(r + 319, ek);
        qor::st_i16(r + 321, ep);
        qor::st_f64(r + 323, es);
      }
      break;
    }
  }
}

// Compact record: the short forms of the attribute values.
int16_t compact_number(ElementCalls& c, Attr a, int k, const uint8_t* r) {
  switch (a) {
    case P: return c.att_pnt(i16(r, 6));
    case L: return c.att_line(i16(r, 6), i16(r, 8), f64(r, 10), f64(r, 18), f64(r, 26));
    case F: return c.att_face(i16(r, 34), i16(r, 36));
    case S: return k == 19 ? c.att_symb(i16(r, 6), 0, f64(r, 8)) : c.att_symb(i16(r, 6), i16(r, 8), f64(r, 10));
    case M: return c.att_mark(i16(r, 6), i16(r, 8), f64(r, 10));
    case R: return c.att_arrow(i16(r, 34), i16(r, 36), f64(r, 38));
  }
  return 0;
}

void compact_values(ElementCalls& c, Attr attr, int k, int16_t no, uint8_t* r) {
  int16_t a = 0, b = 0;
  double x = 0, y = 0, z = 0;
  switch (attr) {
    case P:
      c.get_att_pnt(no, &a);
      qor::st_i16(r + 6, a);
      break;
    case L:
      c.get_att_line(no, &a, &b, &x, &y, &z);
      qor::st_i16(r + 6, a);
      qor::st_i16(r + 8, b);
      qor::st_f64(r + 10, x);
      qor::st_f64(r + 18, y);
      qor::st_f64(r + 26, z);
      break;
    case F:
      c.get_att_face(no, &a, &b);
      qor::st_i16(r + 34, a);
      qor::st_i16(r + 36, b);
      break;
    case S:
      c.get_att_symb(no, &a, &b, &x);
      qor::st_i16(r + 6, a);
      if (k == 19) {
        qor::st_f64(r + 8, x);
      } else {
        qor::st_i16(r + 8, b);
        qor::st_f64(r + 10, x);
      }
      break;
    case M:
      c.get_att_mark(no, &a, &b, &x);
      qor::st_i16(r + 6, a);
      qor::st_i16(r + 8, b);
      qor::st_f64(r + 10, x);
      break;
    case R:
      c.get_att_arrow(no, &a, &b, &x);
      qor::st_i16(r + 34, a);
      qor::st_i16(r + 36, b);
      qor::st_f64(r + 38, x);
      break;
  }
}

// The bytes of the current element are read through the calls, or copied
// from its stored fixed part when the caller holds that in memory.
struct FromCalls {
  ElementCalls& c;
  void get(void* buf, int16_t n) { c.get(buf, n); }
};
struct FromBytes {
  const uint8_t* p;
  void get(void* buf, int16_t n) {
    std::memcpy(buf, p, size_t(n));
    p += n;
  }
};

// Kinds 13, 20 and 28 read alike into both forms. False for other kinds.
template <class Src>
bool read_apart(Src& s, ElementCalls& c, int k, uint8_t* r) {
  if (k == 13) {
    s.get(r + 2, 58);
    return true;
  }
  if (k == 28) {
    uint8_t b[38] = {};
    s.get(b, 38);
    char name[258] = {};
    c.name_text(qor::ld_i16(b), name);
    std::memcpy(r + 2, name, std::min<size_t>(std::strlen(name), 256));
    std::memcpy(r + 259, b + 2, 4);
    std::memcpy(r + 263, b + 6, 32);
    return true;
  }
  if (k == 20) {
    uint8_t b[6] = {};
    s.get(b, 6);
    std::memcpy(r + 2, b, 4);
    s.get(r + 6, 62);
    return true;
  }
  return false;
}

// Layer, view field and attribute numbers of a kind with a layout.
template <class Src>
void read_head(Src& s, const Layout& l, uint8_t* r, int16_t numbers[2]) {
  s.get(r + 2, 4);
  s.get(numbers, int16_t(2 * l.count));
}

int16_t clamp_kind(int16_t kind, uint8_t* r) {
  if (kind >= 100 || kind <= -100) kind = 0;
  qor::st_i16(r, kind);
  return kind;
}

}  // namespace

namespace {

// The base kind, the layout (count 0: none) and the bytes of the stored
// fixed part of a kind.
struct KindForm {
  int k = 0;
  Layout l{};
  size_t fixed = 2;
};

constexpr KindForm form_of_kind(int kind) {
  KindForm f;
  if (kind >= 100 || kind <= -100) return f;
  f.k = (kind < 0 ? -kind : kind) % 50;
  if (f.k == 13) f.fixed = 60;
  else if (f.k == 28) f.fixed = 40;
  else if (f.k == 20) f.fixed = 70;
  else if (f.k != 0 && !(f.k >= 21 && f.k <= 24) && layout_of(f.k, f.l)) f.fixed = size_t(6 + 2 * f.l.count + f.l.data);
  else f.l = Layout{};
  return f;
}

// The same for every kind below +-100, looked up once per element read.
struct KindForms {
  KindForm at[199] = {};
  constexpr KindForms() {
    for (int kind = -99; kind <= 99; ++kind) at[kind + 99] = form_of_kind(kind);
  }
};
constexpr KindForms kKindForms;

KindForm form_of(int16_t kind) {
  return kind >= 100 || kind <= -100 ? KindForm{} : kKindForms.at[kind + 99];
}

}  // namespace

size_t stored_fixed_size(int16_t kind) { return form_of(kind).fixed; }

namespace {

template <class Src>
void read_expanded_from(Src& s, ElementCalls& c, int16_t kind, uint8_t* r) {
  int k = base(clamp_kind(kind, r));
  if (k == 0 || (k >= 21 && k <= 24)) return;
  if (read_apart(s, c, k, r)) return;
  Layout l;
  if (!layout(k, l)) return;
  int16_t numbers[2] = {};
  read_head(s, l, r, numbers);
  for (int i = 0; i < l.count; ++i) attr_values(c, Attr(l.attrs[i]), k, numbers[i], r);
  if (l.data > 0) s.get(r + l.at, l.data);
}

}  // namespace

void read_expanded(ElementCalls& c, int16_t kind, uint8_t* r) {
  FromCalls s{c};
  read_expanded_from(s, c, kind, r);
}

void read_expanded_stored(ElementCalls& c, int16_t kind, const uint8_t* after_kind, uint8_t* r) {
  FromBytes s{after_kind};
  read_expanded_from(s, c, kind, r);
}

void ExpandedMemo::clear() {
  for (auto& s : slots_) s.valid = false;
}

namespace {
// Whole records are zeroed and copied through the C library: inlined with
// the size known, the compiler's string-store forms cost more than the
// rest of a small element's read.
[[gnu::noipa]] void zero_bytes(uint8_t* to, size_t n) { std::memset(to, 0, n); }
[[gnu::noipa]] void copy_bytes(uint8_t* to, const uint8_t* from, size_t n) { std::memcpy(to, from, n); }
}  // namespace

size_t read_expanded_at(ElementCalls& c, const uint8_t* stored, size_t room, uint8_t* r, ExpandedMemo& memo,
                        const PageStore& pages) {
  if (room < 2) return 0;
  const int16_t kind = qor::ld_i16(stored);
  const KindForm f = form_of(kind);
  if (f.fixed > room) return 0;
  const uint8_t* after_kind = stored + 2;
  const Layout& l = f.l;
  if (l.count == 0) {
    zero_bytes(r, kExpandedRecordSize);
    read_expanded_stored(c, kind, after_kind, r);
    return f.fixed;
  }
  // The stored fixed part: layer and view field, the attribute numbers,
  // the data. (The numbers are taken one by one: a copy of a length known
  // only here becomes a slow string move.)
  const uint64_t generation = pages.changes();
  const int32_t n0 = qor::ld_i16(after_kind + 4);
  const int32_t n1 = l.count > 1 ? qor::ld_i16(after_kind + 6) : 0;
  // The way by the low byte of the first number, read where it lies.
  ExpandedMemo::Slot& s = memo.slots_[f.k * ExpandedMemo::kWays + (after_kind[4] & (ExpandedMemo::kWays - 1))];
  if (s.valid && s.generation == generation && s.kind == kind && s.numbers[0] == n0 && s.numbers[1] == n1) {
    copy_bytes(r, s.rec, kExpandedRecordSize);
    std::memcpy(r + 2, after_kind, 4);
    if (l.data > 0) std::memcpy(r + l.at, after_kind + 4 + 2 * l.count, size_t(l.data));
    return f.fixed;
  }
  zero_bytes(r, kExpandedRecordSize);
  read_expanded_stored(c, kind, after_kind, r);
  // Kept when the calls changed no page.
  if (pages.changes() != generation) {
    s.valid = false;
    return f.fixed;
  }
  copy_bytes(s.rec, r, kExpandedRecordSize);
  s.valid = true;
  s.generation = generation;
  s.kind = kind;
  s.numbers[0] = int16_t(n0);
  s.numbers[1] = int16_t(n1);
  return f.fixed;
}

void write_expanded(ElementCalls& c, const uint8_t* r) {
  int k = base(i16(r, 0));
  uint8_t out[128];
  size_t n = 0;
  auto add = [&](const void* p, size_t len) {
    std::memcpy(out + n, p, len);
    n += len;
  };
  if (k == 0 || (k >= 21 && k <= 24)) return;
  if (k == 13) {
    add(r, 60);
  } else if (k == 28) {
    add(r, 2);
    char name[257];
    std::memcpy(name, r + 2, 256);
    name[256] = 0;
    int16_t no = c.name_number(name);
    add(&no, 2);
    add(r + 259, 4);
    add(r + 263, 32);
  } else if (k == 20) {
    add(r, 6);
    int16_t zero = 0;
    add(&zero, 2);
    add(r + 6, 62);
  } else {
    Layout l;
    if (!layout(k, l)) {
      add(r, 2);
    } else {
      add(r, 6);
      for (int i = 0; i < l.count; ++i) {
        int16_t no = attr_number(c, Attr(l.attrs[i]), k, r);
        add(&no, 2);
      }
      if (l.data > 0) add(r + l.at, size_t(l.data));
    }
  }
  c.put(out, int16_t(n));
}

namespace {
// Where the bytes of an expanded record lie that the attribute calls of a
// base kind are made from (attr_number), for write_expanded_kept: a run for
// each attribute of its layout; `named` when a line name is among them (a
// record naming a line kind is not kept: its name call may add a name).
struct KeptValues {
  uint8_t count = 0;  // 0: not kept (no layout, or laid out apart)
  bool named = false;
  uint16_t at[2] = {};
  uint8_t n[2] = {};
  uint8_t data_at_out = 0;  // where the data bytes go in the stored part
};

constexpr KeptValues kept_values_of(int k) {
  KeptValues v;
  Layout l{};
  if (k == 13 || k == 20 || k == 28 || !layout_of(k, l)) return v;
  for (int i = 0; i < l.count; ++i) {
    uint16_t at = 0;
    uint8_t n = 0;
    switch (Attr(l.attrs[i])) {
      case P: at = 6; n = 2; break;
      case L: at = 6; n = 45; v.named = true; break;  // pen, kind, count, ten dash values
      case F: at = 307; n = 4; break;
      case S: at = 6; n = k == 19 ? 10 : 32; break;
      case M: at = 6; n = 12; break;
      case R: at = 307; n = k == 10 ? 12 : 24; break;
    }
    v.at[i] = at;
    v.n[i] = n;
  }
  v.count = l.count;
  v.data_at_out = uint8_t(6 + 2 * l.count);
  return v;
}

struct KeptValuesTable {
  KeptValues at[50] = {};
  constexpr KeptValuesTable() {
    for (int k = 0; k < 50; ++k) at[k] = kept_values_of(k);
  }
};
constexpr KeptValuesTable kKeptValues;

// The base kind of a record's kind word (most records give it as it is).
inline int base_of_record(const uint8_t* r) {
  const int16_t kind = i16(r, 0);
  return uint16_t(kind) < 50 ? kind : base(kind);
}

// The attribute values of a kind (every length its runs have) compared,
// and the data bytes of a fixed part (every length of a layout) copied,
// with sizes known where they are written: the compiler then does them in
// a few words, where a call of the C library for a run this short costs
// more than the bytes.
inline bool same_values(const uint8_t* a, const uint8_t* b, size_t n) {
  switch (n) {
    case 2: return std::memcmp(a, b, 2) == 0;
    case 4: return std::memcmp(a, b, 4) == 0;
    case 10: return std::memcmp(a, b, 10) == 0;
    case 12: return std::memcmp(a, b, 12) == 0;
    case 24: return std::memcmp(a, b, 24) == 0;
    case 32: return std::memcmp(a, b, 32) == 0;
    case 45: return std::memcmp(a, b, 32) == 0 && std::memcmp(a + 32, b + 32, 13) == 0;
    default: return false;  // no run has another length (below): taken as different, the numbers are asked for
  }
}

static_assert([] {
  for (const KeptValues& v : kKeptValues.at)
    for (int i = 0; i < v.count; ++i)
      if (v.n[i] != 2 && v.n[i] != 4 && v.n[i] != 10 && v.n[i] != 12 && v.n[i] != 24 && v.n[i] != 32 && v.n[i] != 45)
        return false;
  return true;
}(), "every length of a run of values has its case in same_values");

inline void copy_data(uint8_t* to, const uint8_t* from, size_t n) {
  switch (n) {
    case 16: std::memcpy(to, from, 16); return;
    case 24: std::memcpy(to, from, 24); return;
    case 32: std::memcpy(to, from, 32); return;
    case 40: std::memcpy(to, from, 40); return;
    case 48: std::memcpy(to, from, 48); return;
    default: std::memcpy(to, from, n); return;
  }
}
}  // namespace

void ExpandedWriteMemo::clear() {
  for (auto& s : slots_) s.generation = 0;
}

bool kept_numbers(const uint8_t* r, const ExpandedWriteMemo& memo, uint64_t generation, int16_t numbers[2],
                  size_t& stored) {
  const int k = base_of_record(r);
  const KeptValues& v = kKeptValues.at[k];
  if (v.count == 0 || (v.named && r[51] != 0)) return false;
  const ExpandedWriteMemo::Slot& s = memo.slots_[k];
  if (generation == 0 || s.generation != generation || !same_values(s.values, r + v.at[0], v.n[0]) ||
      (v.count > 1 && !same_values(s.values + v.n[0], r + v.at[1], v.n[1])))
    return false;
  numbers[0] = s.numbers[0];
  numbers[1] = s.numbers[1];
  stored = size_t(v.data_at_out + kLayouts.at[k].data);
  return true;
}

void store_fixed(const uint8_t* r, const int16_t numbers[2], uint8_t* out) {
  const Layout& l = kLayouts.at[base_of_record(r)];
  std::memcpy(out, r, 6);
  std::memcpy(out + 6, &numbers[0], 2);
  if (l.count > 1) std::memcpy(out + 8, &numbers[1], 2);
  if (l.data > 0) copy_data(out + 6 + 2 * l.count, r + l.at, size_t(l.data));
}

static_assert([] {
  for (int k = 0; k < 50; ++k)
    if (kKeptValues.at[k].count != 0 && size_t(kKeptValues.at[k].data_at_out + kLayouts.at[k].data) > kMaxStoredFixed)
      return false;
  return true;
}());

// One call where an append composes the record in place (the two steps
// inlined).
[[gnu::flatten]] size_t store_kept(const uint8_t* r, const ExpandedWriteMemo& memo, uint64_t generation,
                                   uint8_t* out) {
  int16_t numbers[2];
  size_t n = 0;
  if (!kept_numbers(r, memo, generation, numbers, n)) return 0;
  store_fixed(r, numbers, out);
  return n;
}

void write_expanded_kept(ElementCalls& c, const uint8_t* r, ExpandedWriteMemo& memo) {
  const int k = base(i16(r, 0));
  const KeptValues& v = kKeptValues.at[k];
  if (v.count == 0 || (v.named && r[51] != 0)) {
    write_expanded(c, r);
    return;
  }
  int16_t numbers[2] = {};
  size_t n = 0;
  if (!kept_numbers(r, memo, c.answers_generation(), numbers, n)) {
    const Layout& l = kLayouts.at[k];
    bool keep = true;
    for (int i = 0; i < l.count; ++i) {
      numbers[i] = attr_number(c, Attr(l.attrs[i]), k, r);
      keep = keep && numbers[i] != 0;  // an entry that could not be added is asked for again
    }
    // Kept under the generation after the calls (an entry they added may
    // have changed it).
    ExpandedWriteMemo::Slot& s = memo.slots_[k];
    s.generation = keep ? c.answers_generation() : 0;
    s.numbers[0] = numbers[0];
    s.numbers[1] = numbers[1];
    std::memcpy(s.values, r + v.at[0], v.n[0]);
    if (v.count > 1) std::memcpy(s.values + v.n[0], r + v.at[1], v.n[1]);
    n = size_t(v.data_at_out + l.data);
  }
  uint8_t out[128];
  store_fixed(r, numbers, out);
  c.put(out, int16_t(n));
}

void to_older(uint8_t* r) {
  if (!older_kind(i16(r, 0))) return;
  int16_t sk = i16(r, 307), ek = i16(r, 319);
  double ss = f64(r, 311), es = f64(r, 323);
  int16_t code = int16_t((sk != 0 ? 1 : 0) + (ek != 0 ? 2 : 0));
  uint8_t data[48];
  std::memcpy(data, r + 331, 48);
  qor::st_i16(r + 307, sk != 0 ? sk : ek);
  qor::st_i16(r + 309, code);
  qor::st_f64(r + 311, sk != 0 ? ss : es);
  std::memcpy(r + 319, data, 48);
  std::memset(r + 367, 0, kExpandedRecordSize - 367);
}

void write_older(ElementCalls& c, const uint8_t* o) {
  if (!older_kind(i16(o, 0))) {
    write_expanded(c, o);
    return;
  }
  uint8_t r[kExpandedRecordSize];
  std::memcpy(r, o, sizeof r);
  int16_t kind = i16(o, 307), code = i16(o, 309);
  double size = f64(o, 311);
  int16_t sk = 0, sp = 1, ek = 0, ep = 1;
  if (code == 1 || code == 3 || code == -1 || code == -3) {
    sk = kind;
    sp = code > 0 ? 1 : 2;
  }
  if (code == 2 || code == 3 || code == -2 || code == -3) {
    ek = kind;
    ep = code > 0 ? 1 : 2;
  }
  qor::st_i16(r + 307, sk);
  qor::st_i16(r + 309, sp);
  qor::st_f64(r + 311, size);
  qor::st_i16(r + 319, ek);
  qor::st_i16(r + 321, ep);
  qor::st_f64(r + 323, size);
  std::memcpy(r + 331, o + 319, 48);
  write_expanded(c, r);
}

void read_compact(ElementCalls& c, int16_t kind, uint8_t* r) {
  int k = base(clamp_kind(kind, r));
  if (!compact_kind(k)) return;
  // Kinds 13, 20 and 28 are laid out as in the expanded record.
  FromCalls s{c};
  if (read_apart(s, c, k, r)) return;
  Layout l;
  if (!layout(k, l)) return;
  int16_t numbers[2] = {};
  read_head(s, l, r, numbers);
  for (int i = 0; i < l.count; ++i) compact_values(c, Attr(l.attrs[i]), k, numbers[i], r);
  int at = 0, len = 0;
  compact_data(k, l, at, len);
  if (len > 0 && at > 0) c.get(r + at, int16_t(len));
}

void write_compact(ElementCalls& c, const uint8_t* r) {
  int k = base(i16(r, 0));
  if (!compact_kind(k)) return;
  if (k == 13 || k == 20 || k == 28) {
    // Through the expanded record, whose layout these kinds share.
    uint8_t e[kExpandedRecordSize] = {};
    std::memcpy(e, r, 6);
    if (k == 13) std::memcpy(e, r, 60);
    if (k == 20) std::memcpy(e + 6, r + 6, 62);
    if (k == 28) {
      std::memcpy(e + 2, r + 2, 256);
      std::memcpy(e + 259, r + 259, 4);
      std::memcpy(e + 263, r + 263, 32);
    }
    write_expanded(c, e);
    return;
  }
  Layout l;
  if (!layout(k, l)) return;
  uint8_t out[200];
  std::memcpy(out, r, 6);
  size_t n = 6;
  for (int i = 0; i < l.count; ++i) {
    qor::st_i16(out + n, compact_number(c, Attr(l.attrs[i]), k, r));
    n += 2;
  }
  int at = 0, len = 0;
  compact_data(k, l, at, len);
  if (len > 0 && at > 0) {
    std::memcpy(out + n, r + at, size_t(len));
    n += size_t(len);
  }
  c.put(out, int16_t(n));
}

}  // namespace drawfile
