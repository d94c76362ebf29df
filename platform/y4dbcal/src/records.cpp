// Element records by kind: the fixed part of an element read and written as
// the expanded record, its attribute numbers turned into values and back
// through the attribute calls. Made of the cursor, attribute and name calls
// of this library; nothing here reaches the engine directly.
#include <algorithm>
#include <cstring>

#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// The attribute numbers an element stores after its layer and view field.
enum Attr : uint8_t { P = 1, L, F, S, M, R };

struct Layout {
  uint8_t attrs[2];
  uint8_t count;
  int16_t data;   // data bytes of the fixed part
  int16_t at;     // where they lie in the expanded record
};

// Stored layout of each base kind (|kind| mod 50). Kinds 13, 20 and 28 are
// laid out apart; 0 and 21 to 24 carry nothing but the kind.
bool layout(int k, Layout& l) {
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

int base(int kind) { return (kind < 0 ? -kind : kind) % 50; }
int16_t i16(const uint8_t* r, int off) { return qor::ld_i16(r + off); }
double f64(const uint8_t* r, int off) { return qor::ld_f64(r + off); }

int16_t attr_number(uint8_t* dbcb, Attr a, int k, const uint8_t* r) {
  switch (a) {
    case P: return ATT_PNT(dbcb, i16(r, 6));
    case L: {
      float segs[10];
      std::memcpy(segs, r + 11, 40);
      char name[257];
      std::memcpy(name, r + 51, 256);
      name[256] = 0;
      return ATT_LINE_DETAIL(dbcb, i16(r, 6), i16(r, 8), r[10], segs, name);
    }
    case F: return ATT_FACE(dbcb, i16(r, 307), i16(r, 309));
    case S:
      if (k == 19) return ATT_SYMB(dbcb, i16(r, 6), 0, f64(r, 8));
      return ATT_SYMB_DETAIL(dbcb, i16(r, 6), i16(r, 8), f64(r, 10), f64(r, 18), f64(r, 26),
                             uint8_t(qor::ld_i32(r + 34)), 0.0);
    case M: return ATT_MARK(dbcb, i16(r, 6), i16(r, 8), f64(r, 10));
    case R:
      if (k == 10) return ATT_ARROW(dbcb, i16(r, 307), i16(r, 309), f64(r, 311));
      return ATT_ARROW_EX(dbcb, i16(r, 307), i16(r, 309), f64(r, 311), i16(r, 319), i16(r, 321), f64(r, 323));
  }
  return 0;
}

void attr_values(uint8_t* dbcb, Attr a, int k, int16_t no, uint8_t* r) {
  switch (a) {
    case P: {
      int16_t pen = 1;
      GET_ATT_PNT(dbcb, no, &pen);
      qor::st_i16(r + 6, pen);
      break;
    }
    case L: {
      int16_t pen = 1, kind = 1;
      uint8_t nseg = 0;
      float segs[10] = {};
      char name[258] = {};
      GET_ATT_LINE_DETAIL(dbcb, no, &pen, &kind, &nseg, segs, name);
      qor::st_i16(r + 6, pen);
      qor::st_i16(r + 8, kind);
      r[10] = nseg;
      std::memcpy(r + 11, segs, 40);
      std::memset(r + 51, 0, 256);
      std::memcpy(r + 51, name, std::min<size_t>(std::strlen(name), 255));
      break;
    }
    case F: {
      int16_t pen = 1, pattern = 0;
      GET_ATT_FACE(dbcb, no, &pen, &pattern);
      qor::st_i16(r + 307, pen);
      qor::st_i16(r + 309, pattern);
      break;
    }
    case S: {
      int16_t pen = 1, font = 100;
      double size = 5.3, ratio = 1.0, slant = 0.0, spacing = 0.0;
      uint8_t bp = 0;
      GET_ATT_SYMB_DETAIL(dbcb, no, &pen, &font, &size, &ratio, &slant, &bp, &spacing);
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
      GET_ATT_MARK(dbcb, no, &pen, &mark, &size);
      qor::st_i16(r + 6, pen);
      qor::st_i16(r + 8, mark);
      qor::st_f64(r + 10, size);
      break;
    }
    case R: {
      if (k == 10) {
        int16_t kind = 0, code = 0;
        double size = 5.3;
        GET_ATT_ARROW(dbcb, no, &kind, &code, &size);
        qor::st_i16(r + 307, kind);
        qor::st_i16(r + 309, code);
        qor::st_f64(r + 311, size);
      } else {
        int16_t sk = 0, sp = 1, ek = 0, ep = 1;
        double ss = 5.3, es = 5.3;
        GET_ATT_ARROW_EX(dbcb, no, &sk, &sp, &ss, &ek, &ep, &es);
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

bool is_open(const uint8_t* dbcb) {
  int16_t id = 0;
  return dbcb && (std::memcpy(&id, dbcb + kDbcalDbIdOffset, 2), id > 0);
}

}  // namespace

extern "C" {

int16_t DB_READ_EX2(uint8_t* dbcb, DBCAL_ELEMENT* rec) {
  if (!rec) return -1;
  auto* r = reinterpret_cast<uint8_t*>(rec);
  std::memset(r, 0, sizeof *rec);
  if (!is_open(dbcb)) return -1;
  int16_t kind = 0;
  if (DB_GET(dbcb, &kind, 2) == 3) return -1;
  if (kind >= 100 || kind <= -100) kind = 0;
  qor::st_i16(r, kind);
  int k = base(kind);
  if (k == 0 || (k >= 21 && k <= 24)) return 0;
  if (k == 13) {
    DB_GET(dbcb, r + 2, 58);
    return 0;
  }
  if (k == 28) {
    uint8_t b[38] = {};
    DB_GET(dbcb, b, 38);
    char name[258] = {};
    DB_GET_NAME_EX(dbcb, qor::ld_i16(b), name);
    std::memcpy(r + 2, name, std::min<size_t>(std::strlen(name), 256));
    std::memcpy(r + 259, b + 2, 4);
    std::memcpy(r + 263, b + 6, 32);
    return 0;
  }
  if (k == 20) {
    uint8_t b[6] = {};
    DB_GET(dbcb, b, 6);
    std::memcpy(r + 2, b, 4);
    DB_GET(dbcb, r + 6, 62);
    return 0;
  }
  Layout l;
  if (!layout(k, l)) return 0;
  DB_GET(dbcb, r + 2, 4);
  int16_t numbers[2] = {};
  DB_GET(dbcb, numbers, int16_t(2 * l.count));
  for (int i = 0; i < l.count; ++i) attr_values(dbcb, Attr(l.attrs[i]), k, numbers[i], r);
  if (l.data > 0) DB_GET(dbcb, r + l.at, l.data);
  return 0;
}

int16_t DB_WRITE_EX2(uint8_t* dbcb, const DBCAL_ELEMENT* rec) {
  if (!rec || !is_open(dbcb)) return -1;
  auto* r = reinterpret_cast<const uint8_t*>(rec);
  int k = base(i16(r, 0));
  uint8_t out[128];
  size_t n = 0;
  auto add = [&](const void* p, size_t len) {
    std::memcpy(out + n, p, len);
    n += len;
  };
  if (k == 0 || (k >= 21 && k <= 24)) return 0;
  if (k == 13) {
    add(r, 60);
  } else if (k == 28) {
    add(r, 2);
    char name[257];
    std::memcpy(name, r + 2, 256);
    name[256] = 0;
    int16_t no = DB_PUT_NAME_EX(dbcb, name);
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
        int16_t no = attr_number(dbcb, Attr(l.attrs[i]), k, r);
        add(&no, 2);
      }
      if (l.data > 0) add(r + l.at, size_t(l.data));
    }
  }
  DB_PUT(dbcb, out, int16_t(n));
  return 0;
}

// The older record keeps one arrow for kinds 11 and 12.
int16_t DB_READ_EX(uint8_t* dbcb, DBCAL_ELEMENT* rec) {
  int16_t rc = DB_READ_EX2(dbcb, rec);
  if (rc != 0) return rc;
  auto* r = reinterpret_cast<uint8_t*>(rec);
  int k = rec->kind > 50 ? rec->kind - 50 : rec->kind;
  if (k != 11 && k != 12) return 0;
  int16_t sk = i16(r, 307), ek = i16(r, 319);
  double ss = f64(r, 311), es = f64(r, 323);
  int16_t code = int16_t((sk != 0 ? 1 : 0) + (ek != 0 ? 2 : 0));
  uint8_t data[48];
  std::memcpy(data, r + 331, 48);
  qor::st_i16(r + 307, sk != 0 ? sk : ek);
  qor::st_i16(r + 309, code);
  qor::st_f64(r + 311, sk != 0 ? ss : es);
  std::memcpy(r + 319, data, 48);
  std::memset(r + 367, 0, sizeof *rec - 367);
  return 0;
}

int16_t DB_WRITE_EX(uint8_t* dbcb, const DBCAL_ELEMENT* rec) {
  if (!rec) return -1;
  int k = rec->kind > 50 ? rec->kind - 50 : rec->kind;
  if (k != 11 && k != 12) return DB_WRITE_EX2(dbcb, rec);
  DBCAL_ELEMENT x = *rec;
  auto* r = reinterpret_cast<uint8_t*>(&x);
  auto* o = reinterpret_cast<const uint8_t*>(rec);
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
  return DB_WRITE_EX2(dbcb, &x);
}

int16_t DB_READ(uint8_t* dbcb, DBCAL_COMPACT* rec, int16_t) {
  if (!rec) return -1;
  auto* r = reinterpret_cast<uint8_t*>(rec);
  std::memset(r, 0, sizeof *rec);
  if (!is_open(dbcb)) return -1;
  int16_t kind = 0;
  if (DB_GET(dbcb, &kind, 2) == 3) return -1;
  if (kind >= 100 || kind <= -100) kind = 0;
  qor::st_i16(r, kind);
  int k = base(kind);
  if (!compact_kind(k)) return 0;
  if (k == 13 || k == 20 || k == 28) {
    // Laid out as in the expanded record.
    if (k == 13) {
      DB_GET(dbcb, r + 2, 58);
      return 0;
    }
    uint8_t b[38] = {};
    if (k == 20) {
      DB_GET(dbcb, b, 6);
      std::memcpy(r + 2, b, 4);
      DB_GET(dbcb, r + 6, 62);
      return 0;
    }
    DB_GET(dbcb, b, 38);
    char name[258] = {};
    DB_GET_NAME_EX(dbcb, qor::ld_i16(b), name);
    std::memcpy(r + 2, name, std::min<size_t>(std::strlen(name), 256));
    std::memcpy(r + 259, b + 2, 4);
    std::memcpy(r + 263, b + 6, 32);
    return 0;
  }
  Layout l;
  if (!layout(k, l)) return 0;
  DB_GET(dbcb, r + 2, 4);
  int16_t numbers[2] = {};
  DB_GET(dbcb, numbers, int16_t(2 * l.count));
  for (int i = 0; i < l.count; ++i) {
    int16_t no = numbers[i];
    int16_t a = 0, b = 0;
    double x = 0, y = 0, z = 0;
    switch (l.attrs[i]) {
      case P: GET_ATT_PNT(dbcb, no, &a); qor::st_i16(r + 6, a); break;
      case L:
        GET_ATT_LINE(dbcb, no, &a, &b, &x, &y, &z);
        qor::st_i16(r + 6, a);
        qor::st_i16(r + 8, b);
        qor::st_f64(r + 10, x);
        qor::st_f64(r + 18, y);
        qor::st_f64(r + 26, z);
        break;
      case F: GET_ATT_FACE(dbcb, no, &a, &b); qor::st_i16(r + 34, a); qor::st_i16(r + 36, b); break;
      case S:
        GET_ATT_SYMB(dbcb, no, &a, &b, &x);
        qor::st_i16(r + 6, a);
        if (k == 19) {
          qor::st_f64(r + 8, x);
        } else {
          qor::st_i16(r + 8, b);
          qor::st_f64(r + 10, x);
        }
        break;
      case M:
        GET_ATT_MARK(dbcb, no, &a, &b, &x);
        qor::st_i16(r + 6, a);
        qor::st_i16(r + 8, b);
        qor::st_f64(r + 10, x);
        break;
      case R:
        GET_ATT_ARROW(dbcb, no, &a, &b, &x);
        qor::st_i16(r + 34, a);
        qor::st_i16(r + 36, b);
        qor::st_f64(r + 38, x);
        break;
    }
  }
  int at = 0, len = 0;
  compact_data(k, l, at, len);
  if (len > 0 && at > 0) DB_GET(dbcb, r + at, int16_t(len));
  return 0;
}

int16_t DB_WRITE(uint8_t* dbcb, const DBCAL_COMPACT* rec) {
  if (!rec || !is_open(dbcb)) return -1;
  auto* r = reinterpret_cast<const uint8_t*>(rec);
  int k = base(i16(r, 0));
  if (!compact_kind(k)) return 0;
  if (k == 13 || k == 20 || k == 28) {
    // Through the expanded record, whose layout these kinds share.
    DBCAL_ELEMENT x{};
    auto* e = reinterpret_cast<uint8_t*>(&x);
    std::memcpy(e, r, 6);
    if (k == 13) std::memcpy(e, r, 60);
    if (k == 20) std::memcpy(e + 6, r + 6, 62);
    if (k == 28) {
      std::memcpy(e + 2, r + 2, 256);
      std::memcpy(e + 259, r + 259, 4);
      std::memcpy(e + 263, r + 263, 32);
    }
    return DB_WRITE_EX2(dbcb, &x);
  }
  Layout l;
  if (!layout(k, l)) return 0;
  uint8_t out[200];
  std::memcpy(out, r, 6);
  size_t n = 6;
  for (int i = 0; i < l.count; ++i) {
    int16_t no = 0;
    switch (l.attrs[i]) {
      case P: no = ATT_PNT(dbcb, i16(r, 6)); break;
      case L: no = ATT_LINE(dbcb, i16(r, 6), i16(r, 8), f64(r, 10), f64(r, 18), f64(r, 26)); break;
      case F: no = ATT_FACE(dbcb, i16(r, 34), i16(r, 36)); break;
      case S:
        no = k == 19 ? ATT_SYMB(dbcb, i16(r, 6), 0, f64(r, 8)) : ATT_SYMB(dbcb, i16(r, 6), i16(r, 8), f64(r, 10));
        break;
      case M: no = ATT_MARK(dbcb, i16(r, 6), i16(r, 8), f64(r, 10)); break;
      case R: no = ATT_ARROW(dbcb, i16(r, 34), i16(r, 36), f64(r, 38)); break;
    }
    qor::st_i16(out + n, no);
    n += 2;
  }
  int at = 0, len = 0;
  compact_data(k, l, at, len);
  if (len > 0 && at > 0) {
    std::memcpy(out + n, r + at, size_t(len));
    n += size_t(len);
  }
  DB_PUT(dbcb, out, int16_t(n));
  return 0;
}

}  // extern "C"
