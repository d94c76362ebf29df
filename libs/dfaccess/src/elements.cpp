// Element records by kind: the expanded, older and compact record forms,
// parameter sets and the extended data of dimensions.
#include <cmath>

#include "internal.h"
#include "qcore/record.h"

namespace dfa {
namespace {

enum AttSlot : uint8_t { P = 1, L, F, S, M, R };

struct Layout {
  uint8_t attrs[3];  // attribute numbers after the layer and view field
  uint8_t nattr;
  int16_t data;      // data bytes of the fixed part
  int16_t exoff;     // where they lie in the expanded record
};

// Stored layout of each base kind (|kind| mod 50); kinds 13, 20, 28 apart.
bool layout_of(int k, Layout& l) {
  switch (k) {
    case 1: l = {{P}, 1, 16, 8}; return true;
    case 2: l = {{L}, 1, 32, 307}; return true;
    case 3: l = {{L}, 1, 48, 307}; return true;
    case 4: l = {{L}, 1, 24, 307}; return true;
    case 5: l = {{L, F}, 2, 24, 311}; return true;
    case 6: l = {{L, F}, 2, 0, 0}; return true;
    case 7: l = {{S}, 1, 40, 38}; return true;
    case 8: l = {{S}, 1, 24, 38}; return true;
    case 9: l = {{M}, 1, 16, 18}; return true;
    case 10: l = {{L, R}, 2, 0, 0}; return true;
    case 11: l = {{L, R}, 2, 32, 331}; return true;
    case 12: l = {{L, R}, 2, 48, 331}; return true;
    case 14: l = {{S}, 1, 40, 38}; return true;
    case 15: l = {{L, F}, 2, 18, 311}; return true;
    case 16: l = {{L, F}, 2, 0, 0}; return true;
    case 17: l = {{L}, 1, 0, 0}; return true;
    case 18: l = {{L}, 1, 104, 307}; return true;
    case 19: l = {{S}, 1, 26, 16}; return true;
    case 25: l = {{P}, 1, 47, 8}; return true;
    case 26: l = {{L}, 1, 57, 307}; return true;
    case 27: l = {{L}, 1, 9, 307}; return true;
    case 29: l = {{L, F}, 2, 20, 311}; return true;
    case 30: l = {{L}, 1, 41, 307}; return true;
    case 31: l = {{L, R}, 2, 41, 331}; return true;
    default: return false;
  }
}

int base_kind(int kind) { return (kind < 0 ? -kind : kind) % 50; }

int16_t i16(const uint8_t* r, int off) { return qor::ld_i16(r + off); }
double f64(const uint8_t* r, int off) { return qor::ld_f64(r + off); }

int16_t register_attr(dfa_dbcb* cb, uint8_t slot, int k, const uint8_t* r) {
  switch (slot) {
    case P: return att_pnt(cb, i16(r, 6));
    case L: {
      float segs[10];
      std::memcpy(segs, r + 11, 40);
      char name[257];
      std::memcpy(name, r + 51, 256);
      name[256] = 0;
      return att_line_detail(cb, i16(r, 6), i16(r, 8), r[10], segs, name);
    }
    case F: return att_face(cb, i16(r, 307), i16(r, 309));
    case S:
      if (k == 19) return att_symb(cb, i16(r, 6), 0, f64(r, 8));
      return att_symb_detail(cb, i16(r, 6), i16(r, 8), f64(r, 10), f64(r, 18), f64(r, 26),
                             uint8_t(qor::ld_i32(r + 34)), 0.0);
    case M: return att_mark(cb, i16(r, 6), i16(r, 8), f64(r, 10));
    case R:
      if (k == 10) return att_arrow(cb, i16(r, 307), i16(r, 309), f64(r, 311));
      return att_arrow_ex(cb, i16(r, 307), i16(r, 309), f64(r, 311), i16(r, 319), i16(r, 321), f64(r, 323));
  }
  return 0;
}

void resolve_attr(dfa_dbcb* cb, uint8_t slot, int k, int16_t no, uint8_t* r) {
  switch (slot) {
    case P: {
      int16_t pen;
      get_att_pnt(cb, no, &pen);
      qor::st_i16(r + 6, pen);
      break;
    }
    case L: {
      int16_t pen, kind;
      uint8_t nseg;
      float segs[10];
      char name[258];
      get_att_line_detail(cb, no, &pen, &kind, &nseg, segs, name);
      qor::st_i16(r + 6, pen);
      qor::st_i16(r + 8, kind);
      r[10] = nseg;
      std::memcpy(r + 11, segs, 40);
      std::memset(r + 51, 0, 256);
      std::memcpy(r + 51, name, std::min<size_t>(std::strlen(name), 255));
      break;
    }
    case F: {
      int16_t a, b;
      get_att_face(cb, no, &a, &b);
      qor::st_i16(r + 307, a);
      qor::st_i16(r + 309, b);
      break;
    }
    case S: {
      int16_t pen, font;
      double size, ratio, slant, spacing;
      uint8_t base;
      get_att_symb_detail(cb, no, &pen, &font, &size, &ratio, &slant, &base, &spacing);
      qor::st_i16(r + 6, pen);
      if (k == 19) {
        qor::st_f64(r + 8, size);
      } else {
        qor::st_i16(r + 8, font);
        qor::st_f64(r + 10, size);
        qor::st_f64(r + 18, ratio);
        qor::st_f64(r + 26, slant);
        qor::st_i32(r + 34, base);
      }
      break;
    }
    case M: {
      int16_t pen, mark;
      double size;
      get_att_mark(cb, no, &pen, &mark, &size);
      qor::st_i16(r + 6, pen);
      qor::st_i16(r + 8, mark);
      qor::st_f64(r + 10, size);
      break;
    }
    case R: {
      if (k == 10) {
        int16_t kind, code;
        double size;
        get_att_arrow(cb, no, &kind, &code, &size);
        qor::st_i16(r + 307, kind);
        qor::st_i16(r + 309, code);
        qor::st_f64(r + 311, size);
      } else {
        int16_t sk, sp, ek, ep;
        double ss, es;
        get_att_arrow_ex(cb, no, &sk, &sp, &ss, &ek, &ep, &es);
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

}  // namespace

// Geometry (x1, y1, x2, y2) of a line or dimension element for the
// dimension extended data; false for other elements.
static bool dim_geometry(int32_t number, double g4[4]) {
  int32_t id = df::elem_internal(number);
  if (id <= 0 || id > g.elem.count()) return false;
  std::vector<uint8_t> d;
  if (!elem_data(id, d)) return false;
  if (d.size() < 2) return false;
  int16_t k = qor::ld_i16(d.data());
  size_t at;
  // The head after the kind: layer, view field and the attribute numbers.
  if (k == 2 || k == 52) at = 2 + 6;
  else if (k == 11 || k == 61) at = 2 + 8;
  else return false;
  if (d.size() < at + 32) return false;
  for (int i = 0; i < 4; ++i) g4[i] = qor::ld_f64(d.data() + at + 8 * i);
  return true;
}

static double dir_angle(double dx, double dy) {
  if (std::fabs(dx) + std::fabs(dy) <= 0.00001) return 0.0;
  double a = std::atan2(dy, dx);
  if (a < 0) a += 2 * M_PI;
  return a;
}

static void measure(const double g4[4], double x, double y, double& dist, double& ang) {
  double gdir = dir_angle(g4[0] - g4[2], g4[1] - g4[3]);
  double e = x - g4[0], f = y - g4[1];
  ang = dir_angle(e, f) - gdir;
  while (ang > M_PI) ang -= 2 * M_PI;
  while (ang <= -M_PI) ang += 2 * M_PI;
  dist = std::sqrt(e * e + f * f);
}

void dim_convert_old() {
  auto& ki = g.ex_kind[df::kExAny];
  std::vector<int32_t> ids = ki.ids;
  dfa_dbcb tmp{};
  for (int32_t id : ids) {
    if (id <= 0 || id >= int32_t(g.ex_items.size()) || g.ex_items[size_t(id)].deleted) continue;
    std::vector<uint8_t> rec;
    if (!ex_read(id, rec) || rec.size() != 25 || std::memcmp(rec.data(), "prmN", 4) != 0) continue;
    int32_t el = qor::ld_i32(rec.data() + 4);
    if (el <= 0) continue;
    db_put_dim_exdata(&tmp, el, rec.data() + 8);
    ex_delete(id);
  }
}

}  // namespace dfa

using namespace dfa;

extern "C" {

int16_t db_read_ex2(dfa_dbcb* cb, db_element_ex* rec) {
  DFA_NEED_OPEN(-1);
  if (!rec) return -1;
  uint8_t* r = reinterpret_cast<uint8_t*>(rec);
  std::memset(r, 0, sizeof *rec);
  int16_t kind = 0;
  db_get(cb, &kind, 2);
  if (kind >= 100 || kind <= -100) kind = 0;
  qor::st_i16(r, kind);
  int k = base_kind(kind);
  if (k == 0 || (k >= 21 && k <= 24)) return 0;
  if (k == 13) {
    db_get(cb, r + 2, 58);
    return 0;
  }
  if (k == 28) {
    uint8_t b[38];
    db_get(cb, b, 38);
    std::string name;
    name_get(qor::ld_i16(b), name);
    set_zstr(reinterpret_cast<char*>(r + 2), name, 257);
    std::memcpy(r + 259, b + 2, 4);
    std::memcpy(r + 263, b + 6, 32);
    return 0;
  }
  if (k == 20) {
    uint8_t b[6];
    db_get(cb, b, 6);
    std::memcpy(r + 2, b, 4);
    db_get(cb, r + 6, 62);
    return 0;
  }
  Layout l;
  if (!layout_of(k, l)) return 0;
  db_get(cb, r + 2, 4);
  int16_t nos[3] = {};
  db_get(cb, nos, int16_t(2 * l.nattr));
  for (int i = 0; i < l.nattr; ++i) resolve_attr(cb, l.attrs[i], k, nos[i], r);
  if (l.data > 0) db_get(cb, r + l.exoff, l.data);
  return 0;
}

int16_t db_write_ex2(dfa_dbcb* cb, const db_element_ex* rec) {
  DFA_NEED_OPEN(-1);
  if (!rec) return -1;
  const uint8_t* r = reinterpret_cast<const uint8_t*>(rec);
  int16_t kind = qor::ld_i16(r);
  int k = base_kind(kind);
  uint8_t out[128];
  size_t n = 0;
  auto put = [&](const void* p, size_t len) {
    std::memcpy(out + n, p, len);
    n += len;
  };
  if (k == 0 || (k >= 21 && k <= 24)) return 0;
  if (k == 13) {
    put(r, 60);
  } else if (k == 28) {
    put(r, 2);
    int16_t no = name_put(zstr(reinterpret_cast<const char*>(r + 2), 256));
    put(&no, 2);
    put(r + 259, 4);
    put(r + 263, 32);
  } else if (k == 20) {
    put(r, 6);
    int16_t zero = 0;
    put(&zero, 2);
    put(r + 6, 62);
  } else {
    Layout l;
    if (!layout_of(k, l)) {
      put(r, 2);
    } else {
      put(r, 6);
      for (int i = 0; i < l.nattr; ++i) {
        int16_t no = register_attr(cb, l.attrs[i], k, r);
        put(&no, 2);
      }
      if (l.data > 0) put(r + l.exoff, size_t(l.data));
    }
  }
  db_put(cb, out, int16_t(n));
  return 0;
}

int16_t db_read_ex(dfa_dbcb* cb, db_element_ex* rec) {
  int16_t rc = db_read_ex2(cb, rec);
  if (rc != 0) return rc;
  uint8_t* r = reinterpret_cast<uint8_t*>(rec);
  int k = rec->kind > 50 ? rec->kind - 50 : rec->kind;
  if (k == 11 || k == 12) {
    int16_t sk = i16(r, 307), ek = i16(r, 319);
    double ss = f64(r, 311), es = f64(r, 323);
    int16_t code = int16_t((sk != 0 ? 1 : 0) + (ek != 0 ? 2 : 0));
    uint8_t data[48];
    std::memcpy(data, r + 331, 48);
    qor::st_i16(r + 307, sk != 0 ? sk : ek);
    qor::st_i16(r + 309, code);
    qor::st_f64(r + 311, sk != 0 ? ss : es);
    std::memcpy(r + 319, data, 48);
    std::memset(r + 367, 0, 412 - 367);
  }
  return 0;
}

int16_t db_write_ex(dfa_dbcb* cb, const db_element_ex* rec) {
  DFA_NEED_OPEN(-1);
  if (!rec) return -1;
  int k = rec->kind > 50 ? rec->kind - 50 : rec->kind;
  if (k != 11 && k != 12) return db_write_ex2(cb, rec);
  db_element_ex x = *rec;
  uint8_t* r = reinterpret_cast<uint8_t*>(&x);
  const uint8_t* o = reinterpret_cast<const uint8_t*>(rec);
  int16_t kind = i16(o, 307), code = i16(o, 309);
  double size = f64(o, 311);
  int16_t sk = 0, sp = 1, ek = 0, ep = 1;
  if (code == 1 || code == 3) { sk = kind; sp = 1; }
  if (code == 2 || code == 3) { ek = kind; ep = 1; }
  if (code == -1 || code == -3) { sk = kind; sp = 2; }
  if (code == -2 || code == -3) { ek = kind; ep = 2; }
  qor::st_i16(r + 307, sk);
  qor::st_i16(r + 309, sp);
  qor::st_f64(r + 311, size);
  qor::st_i16(r + 319, ek);
  qor::st_i16(r + 321, ep);
  qor::st_f64(r + 323, size);
  std::memcpy(r + 331, o + 319, 48);
  return db_write_ex2(cb, &x);
}

// The compact record: attribute values in their short form.
int16_t db_read(dfa_dbcb* cb, db_element_compact* rec, int16_t) {
  DFA_NEED_OPEN(-1);
  if (!rec) return -1;
  uint8_t* r = reinterpret_cast<uint8_t*>(rec);
  std::memset(r, 0, sizeof *rec);
  int16_t kind = 0;
  db_get(cb, &kind, 2);
  if (kind >= 100 || kind <= -100) kind = 0;
  qor::st_i16(r, kind);
  int k = base_kind(kind);
  if (k < 1 || k > 28 || k == 14 || (k >= 21 && k <= 24)) return 0;
  if (k == 13) {
    db_get(cb, r + 2, 58);
    return 0;
  }
  if (k == 28) {
    uint8_t b[38];
    db_get(cb, b, 38);
    std::string name;
    name_get(qor::ld_i16(b), name);
    set_zstr(reinterpret_cast<char*>(r + 2), name, 257);
    std::memcpy(r + 259, b + 2, 4);
    std::memcpy(r + 263, b + 6, 32);
    return 0;
  }
  if (k == 20) {
    uint8_t b[6];
    db_get(cb, b, 6);
    std::memcpy(r + 2, b, 4);
    db_get(cb, r + 6, 62);
    return 0;
  }
  Layout l;
  if (!layout_of(k, l)) return 0;
  db_get(cb, r + 2, 4);
  int16_t nos[3] = {};
  db_get(cb, nos, int16_t(2 * l.nattr));
  for (int i = 0; i < l.nattr; ++i) {
    int16_t no = nos[i];
    switch (l.attrs[i]) {
      case P: { int16_t pen; get_att_pnt(cb, no, &pen); qor::st_i16(r + 6, pen); break; }
      case L: {
        int16_t pen, lk; double a, b, c;
        get_att_line(cb, no, &pen, &lk, &a, &b, &c);
        qor::st_i16(r + 6, pen); qor::st_i16(r + 8, lk);
        qor::st_f64(r + 10, a); qor::st_f64(r + 18, b); qor::st_f64(r + 26, c);
        break;
      }
      case F: { int16_t a, b; get_att_face(cb, no, &a, &b); qor::st_i16(r + 34, a); qor::st_i16(r + 36, b); break; }
      case S: {
        int16_t pen, font; double size;
        get_att_symb(cb, no, &pen, &font, &size);
        qor::st_i16(r + 6, pen);
        if (k == 19) { qor::st_f64(r + 8, size); }
        else { qor::st_i16(r + 8, font); qor::st_f64(r + 10, size); }
        break;
      }
      case M: {
        int16_t pen, mark; double size;
        get_att_mark(cb, no, &pen, &mark, &size);
        qor::st_i16(r + 6, pen); qor::st_i16(r + 8, mark); qor::st_f64(r + 10, size);
        break;
      }
      case R: {
        int16_t ak, code; double size;
        get_att_arrow(cb, no, &ak, &code, &size);
        qor::st_i16(r + 34, ak); qor::st_i16(r + 36, code); qor::st_f64(r + 38, size);
        break;
      }
    }
  }
  int off = 0, len = l.data;
  switch (k) {
    case 1: case 25: off = 8; break;
    case 7: case 8: case 9: off = 18; break;
    case 19: off = 16; break;
    case 2: case 3: case 4: case 18: case 26: case 27: off = 34; break;
    case 5: case 15: off = 38; break;
    case 11: case 12: off = 46; break;
  }
  if (k == 26) len = 83;
  if (len > 0 && off > 0) db_get(cb, r + off, int16_t(len));
  return 0;
}

int16_t db_write(dfa_dbcb* cb, const db_element_compact* rec) {
  DFA_NEED_OPEN(-1);
  if (!rec) return -1;
  const uint8_t* r = reinterpret_cast<const uint8_t*>(rec);
  int16_t kind = qor::ld_i16(r);
  int k = base_kind(kind);
  if (k < 1 || k > 28 || k == 14 || (k >= 21 && k <= 24)) return 0;
  // The compact form becomes an expanded record and is written through it.
  db_element_ex x{};
  uint8_t* e = reinterpret_cast<uint8_t*>(&x);
  std::memcpy(e, r, 6);
  if (k == 13) {
    std::memcpy(e, r, 60);
    return db_write_ex2(cb, &x);
  }
  if (k == 28) {
    std::memcpy(e + 2, r + 2, 257);
    e[258] = 0;
    std::memcpy(e + 259, r + 259, 4);
    std::memcpy(e + 263, r + 263, 32);
    return db_write_ex2(cb, &x);
  }
  if (k == 20) {
    std::memcpy(e + 6, r + 6, 62);
    return db_write_ex2(cb, &x);
  }
  Layout l;
  if (!layout_of(k, l)) return 0;
  uint8_t out[200];
  size_t n = 0;
  std::memcpy(out, r, 6);
  n = 6;
  for (int i = 0; i < l.nattr; ++i) {
    int16_t no = 0;
    switch (l.attrs[i]) {
      case P: no = att_pnt(cb, i16(r, 6)); break;
      case L: no = att_line(cb, i16(r, 6), i16(r, 8), f64(r, 10), f64(r, 18), f64(r, 26)); break;
      case F: no = att_face(cb, i16(r, 34), i16(r, 36)); break;
      case S: no = k == 19 ? att_symb(cb, i16(r, 6), 0, f64(r, 8)) : att_symb(cb, i16(r, 6), i16(r, 8), f64(r, 10)); break;
      case M: no = att_mark(cb, i16(r, 6), i16(r, 8), f64(r, 10)); break;
      case R: no = att_arrow(cb, i16(r, 34), i16(r, 36), f64(r, 38)); break;
    }
    qor::st_i16(out + n, no);
    n += 2;
  }
  int off = 0, len = l.data;
  switch (k) {
    case 1: case 25: off = 8; break;
    case 7: case 8: case 9: off = 18; break;
    case 19: off = 16; break;
    case 2: case 3: case 4: case 18: case 26: case 27: off = 34; break;
    case 5: case 15: off = 38; break;
    case 11: case 12: off = 46; break;
  }
  if (k == 26) len = 83;
  if (len > 0 && off > 0) {
    std::memcpy(out + n, r + off, size_t(len));
    n += size_t(len);
  }
  db_put(cb, out, int16_t(n));
  return 0;
}

int16_t db_prmset_make(dfa_dbcb* cb, int16_t value, const uint8_t* name, int32_t v, int32_t first,
                       int32_t last, uint8_t collect) {
  DFA_NEED_OPEN(-1);
  uint8_t head[60] = {};
  qor::st_i16(head, 13);
  qor::st_i16(head + 2, value);
  std::memset(head + 4, ' ', 16);
  std::string nm = pstr(name, 16);
  std::memcpy(head + 4, nm.data(), safe_len(nm, 16));
  qor::st_i32(head + 20, v);
  qor::st_i32(head + 24, first);
  qor::st_i32(head + 28, last);
  head[32] = collect;
  // An element holds at most 65535 bytes: (65535 - 60) / 4 numbers.
  const int64_t max_numbers = (65535 - 60) / 4;
  std::vector<int32_t> nums;
  if (!collect) {
    for (int64_t n = first; n <= last && int64_t(nums.size()) < max_numbers; ++n) nums.push_back(int32_t(n));
  } else {
    int32_t maxno = df::elem_external(g.elem.count());
    for (int64_t n = std::max<int64_t>(first, 1); n <= last && n <= maxno && nums.size() < 2048; ++n) {
      int32_t id = df::elem_internal(int32_t(n));
      df::PrmEntry e = prm_get(id);
      if (e.page == 0 || e.deleted || e.len < 2) continue;
      int16_t k;
      df::AreaPos p{e.page, e.off};
      elem_read(p, &k, 2);
      if (k == 13) nums.push_back(int32_t(n));
    }
    if (nums.empty()) return 0;
  }
  db_eof(cb);
  db_put(cb, head, 60);
  if (!nums.empty()) db_put(cb, nums.data(), int16_t(nums.size() * 4));
  cut_skp(cb);
  return 0;
}

namespace {
bool read_set(int32_t number, std::vector<int32_t>& members) {
  int32_t id = df::elem_internal(number);
  if (id <= 0 || id > g.elem.count()) return false;
  std::vector<uint8_t> d;
  if (!elem_data(id, d) || d.size() < 60 || qor::ld_i16(d.data()) != 13) return false;
  members.clear();
  for (size_t at = 60; at + 4 <= d.size() && members.size() < 2048; at += 4)
    members.push_back(qor::ld_i32(d.data() + at));
  return true;
}
bool is_set(int32_t number) {
  std::vector<int32_t> m;
  return read_set(number, m);
}
}  // namespace

int16_t db_prmset_del(dfa_dbcb* cb, int32_t number) {
  DFA_NEED_OPEN(-1);
  dfa_dbcb copy = *cb;
  std::vector<int32_t> members;
  if (!read_set(number, members)) return 0;
  db_iddel(&copy, number);
  std::vector<int32_t> queue;
  for (int32_t m : members) {
    if (is_set(m)) {
      if (queue.size() < 2048) queue.push_back(m);
    } else {
      db_iddel(&copy, m);
    }
  }
  for (int32_t s : queue) {
    std::vector<int32_t> sub;
    if (!read_set(s, sub)) continue;
    db_iddel(&copy, s);
    for (int32_t m : sub) db_iddel(&copy, m);
  }
  *cb = copy;
  return 0;
}

int16_t db_put_dim_exdata(dfa_dbcb* cb, int32_t number, const void* in17) {
  DFA_NEED_OPEN(-1);
  if (!in17) return -1;
  uint8_t item[33] = {};
  std::memcpy(item, in17, 17);
  uint8_t mode = item[0];
  double g4[4];
  if ((mode == 1 || mode == 2) && dim_geometry(number, g4)) {
    double dist, ang;
    measure(g4, qor::ld_f64(item + 1), qor::ld_f64(item + 9), dist, ang);
    qor::st_f64(item + 17, dist);
    qor::st_f64(item + 25, ang);
  }
  return db_put_prim_exdata(cb, number, -2, item, 33) == 33 ? 0 : -1;
}

int16_t db_get_dim_exdata(dfa_dbcb* cb, int32_t number, void* out17) {
  DFA_NEED_OPEN(-1);
  if (!out17) return -1;
  uint8_t item[33];
  if (db_get_prim_exdata(cb, number, -2, item, 33) != 33) return -1;
  uint8_t mode = item[0];
  double g4[4];
  if ((mode == 1 || mode == 2) && dim_geometry(number, g4)) {
    double sd = qor::ld_f64(item + 17), sa = qor::ld_f64(item + 25);
    double dist, ang;
    measure(g4, qor::ld_f64(item + 1), qor::ld_f64(item + 9), dist, ang);
    if (std::fabs(dist - sd) > 1e-7 || std::fabs(ang - sa) > 1e-12) {
      double gdir = dir_angle(g4[0] - g4[2], g4[1] - g4[3]);
      qor::st_f64(item + 1, g4[0] + std::cos(gdir + sa) * sd);
      qor::st_f64(item + 9, g4[1] + std::sin(gdir + sa) * sd);
    }
  }
  std::memcpy(out17, item, 17);
  return 0;
}

}  // extern "C"
