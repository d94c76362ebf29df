// The print-database reader: the drawing part through DFACCESS, the joined
// extension read once at open through the extension layout's reader.
#include "y1idbx/y1idbx.h"

#include <cstring>
#include <map>
#include <string>

#include "dfaccess/dfaccess.h"
#include "y1cpdb/layout.h"

namespace {

// Everything known about the one open database. The maps are filled once at open and keyed by pen
// number, element record number and font number; assigning a fresh Reader empties them all.
struct Reader {
  bool open = false;
  dfa_dbcb cb{};
  int32_t source_kind = 0;
  std::map<int16_t, y1cpdb::PenRec> pens;
  std::map<int32_t, y1cpdb::SymbolRec> symbols;
  std::map<int16_t, std::string> faces;
};
Reader g;

// Needs a payload of at least sizeof(T) bytes, which read_extension guarantees for the type
// matching the tag.
template <class T>
T as(const y1cpdb::Record& r) {
  T v;
  std::memcpy(&v, r.payload.data(), sizeof v);
  return v;
}

// A failed read is not reported: the source kind stays 0 and the maps stay empty, which is how a
// database without an extension opens.
void load_extension(const char* path) {
  y1cpdb::Extension e;
  if (!y1cpdb::read_extension(path, true, &e)) return;
  g.source_kind = e.source_kind;
  for (const y1cpdb::Record& r : e.records) {
    // Paint records have the same layout as pens but are passed over, as are layers, line patterns
    // and holes.
    if (r.tag == y1cpdb::kPen) {
      auto p = as<y1cpdb::PenRec>(r);
      // A later record replaces an earlier one of the same number: pen 3 stored red and then blue
      // answers blue. Symbols and faces behave alike.
      g.pens[p.number] = p;
    } else if (r.tag == y1cpdb::kSymbol) {
      auto s = as<y1cpdb::SymbolRec>(r);
      g.symbols[s.element] = s;
    } else if (r.tag == y1cpdb::kFont) {
      auto f = as<y1cpdb::FontRec>(r);
      g.faces[f.font] = std::string(f.name, strnlen(f.name, sizeof f.name));
    }
  }
}

}  // namespace

extern "C" {

int32_t ODBX_DLL_INIT(void) { return 0; }
int32_t ODBX_DLL_FIN(void) { return 0; }

int32_t ODB_OPEN_forREAD(const char* path) {
  if (g.open) return -1;
  if (!path) return -2;
  // The reset must come before db_open_ex, which is handed g.cb; done afterwards it would wipe the
  // control block.
  g = Reader{};
  if (db_open_ex(&g.cb, path, 2, 1) != 0) return -2;
  // Set only after a successful open, so a failed one leaves the reader closed and free for
  // another try.
  g.open = true;
  load_extension(path);
  return 0;
}

int32_t ODB_CLOSE(void) {
  if (!g.open) return -1;
  db_not_update();
  db_close(&g.cb);
  // Drops the extension data with the control block, so nothing of this database answers for the
  // next one.
  g = Reader{};
  return 0;
}

// Without an open database the cursor calls answer 3, the state for no element.
int32_t ODB_HEAD(void) { return g.open ? db_head(&g.cb) : 3; }
int32_t ODB_SKP(void) { return g.open ? db_skp(&g.cb) : 3; }
int32_t ODB_SEEK(int32_t record) { return g.open ? db_seek(&g.cb, record) : 3; }

int32_t ODB_RTN(int32_t* record) {
  if (!g.open) {
    if (record) *record = 0;
    return 3;
  }
  return db_rtn(&g.cb, record);
}

int32_t ODB_GET(void* buf, int16_t count) {
  // Bad arguments share the answer 3 with a closed reader; a count of 0 is passed on.
  if (!g.open || !buf || count < 0) return 3;
  return db_get(&g.cb, buf, count);
}

int32_t OGET_ATT_PNT(int16_t no, int16_t* pen) {
  if (!g.open) return -1;
  return get_att_pnt(&g.cb, no, pen);
}

int32_t OGET_ATT_LINE(int16_t no, int16_t* pen) {
  if (!g.open) return -1;
  // get_att_line also delivers these four values, which this call does not hand on.
  int16_t kind = 0;
  double a = 0, b = 0, c = 0;
  return get_att_line(&g.cb, no, pen, &kind, &a, &b, &c);
}

int32_t OGET_ATT_SYMB(int16_t no, int16_t* pen, int16_t* font, double* size) {
  if (!g.open) return -1;
  return get_att_symb(&g.cb, no, pen, font, size);
}

int32_t OGET_ATT_MARK(int16_t no, int16_t* pen, int16_t* mark, double* size) {
  if (!g.open) return -1;
  return get_att_mark(&g.cb, no, pen, mark, size);
}

// The outputs are written in every case, even with no database open, and each may be null. If
// element 4 was stored with ratio 0.5, slanted 1 and slant 15, record 4 answers those and 1; a
// record without extras answers 1.0, 0, 0, 0 and 0.
int32_t ODB_GET_ATT_SYMB_Plus(int32_t record, double* ratio, int16_t* italic, double* slant,
                              double* spacing) {
  double r = 1.0, s = 0.0, sp = 0.0;
  int16_t it = 0;
  auto f = g.symbols.find(record);
  bool found = g.open && f != g.symbols.end();
  if (found) {
    r = f->second.ratio;
    it = f->second.slanted;
    s = f->second.slant;
    sp = f->second.spacing;
  }
  if (ratio) *ratio = r;
  if (italic) *italic = it;
  if (slant) *slant = s;
  if (spacing) *spacing = sp;
  return found ? 1 : 0;
}

int32_t ODB_Get_PenInfo_CL(int16_t pen, uint8_t* red, uint8_t* green, uint8_t* blue) {
  auto f = g.pens.find(pen);
  if (!g.open || f == g.pens.end()) return 0;
  if (red) *red = f->second.rgb[0];
  if (green) *green = f->second.rgb[1];
  if (blue) *blue = f->second.rgb[2];
  return 1;
}

// An empty stored name counts as none. A null name just asks whether there is a face.
int32_t ODB_DB_Get_TrueTypeFontName(int16_t font, char* name) {
  auto f = g.faces.find(font);
  if (!g.open || f == g.faces.end() || f->second.empty()) return 0;
  // The size + 1 takes the terminating zero along. No buffer size is passed, so the caller must
  // provide room for the longest name.
  if (name) std::memcpy(name, f->second.c_str(), f->second.size() + 1);
  return 1;
}

// A result of 0 does not tell a drawing source from a missing extension or a closed reader.
int32_t ODB_Get_PDBHeadInfo(int32_t index) { return g.open && index == 0 ? g.source_kind : 0; }

int32_t OGET_EXTEND_LEVEL(int32_t index, char* buf) {
  (void)index;
  (void)buf;
  return 0;
}

}  // extern "C"
