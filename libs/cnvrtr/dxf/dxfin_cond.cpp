/*
 * Keeps one process-wide set of DXF input conditions and hands out copies of it. A load takes the
 * records from the condition file or, failing that, from built-in values and the drawing's modes,
 * then writes the used layer records to a separate search file. Layer look-ups read that file, not
 * the table in memory, so they need a load first but still work after the table is freed. A reset
 * writes a fresh condition file and notes a font, which the following load puts into the drawing.
 */
#include "dxf/dxfin_cond.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dxf/jkn_gwfn.h"
#include "qcore/text.h"
#include "y4cad_de/dimmode.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr {

namespace {

using namespace dxfin;

// The conditions, one copy per process.
struct State {
  uint8_t header[17] = {};
  Lknd lknd{};
  Pclr pclr{};
  dimmode dim{};
  HatDat hat{};
  ChgPrm prm{};
  PrmDat2 prm2{};
  Font font{};
  std::unique_ptr<Layr> layr;  // the heap block of the layer table
  std::string search_file;     // the layer search file of the last load
  int32_t font_no = 0;         // the font given to RESET
  bool font_given = false;
};

State g;

// Positions that write_font hands to PUT_MODE_INF, each for a two-byte value.
constexpr int16_t kFontAt = 640;
constexpr int16_t kExFontOkAt = 688;
constexpr int16_t kExFontAt = 690;

// Allocates a zeroed table on first use and again after a FINISH or RESET has freed it, so go
// through this and not g.layr.
Layr& layr() {
  if (!g.layr) g.layr = std::make_unique<Layr>();
  return *g.layr;
}

std::string file_name() { return qor::dirs::folder(8) + kFileName; }

// Byte 0 of the field holds the length, so the text may take one byte less than the field.
void set_pstr(uint8_t* field, size_t size, std::string_view s) { qor::pstr_set(field, s, size - 1); }

void identity_pens() {
  for (int c = 0; c < kPenMax; ++c) g.pclr.tbl[c] = PenTbl{static_cast<int16_t>(c + 1), static_cast<int16_t>(c + 1)};
}

void default_groups() {
  std::memset(g.prm.grp, 0, sizeof g.prm.grp);
  for (int grp : {_MLINE, _IMAGE, _DIMEN, _GROUP}) g.prm.grp[grp] = 1;
}

// The dimension settings of the drawing, its text switch on.
void drawing_dimensions(uint8_t* dbcb) {
  g.dim = dimmode{};
  DIM_MODE_GET(dbcb, &g.dim);
  g.dim.dim_mode1_rec.dim_arrow_rec.str_flg = true;
}

void set_defaults(uint8_t* dbcb) {
  static const struct { const char* name; int16_t kind; } kLines[] = {
      {"CONTINUOUS", 0}, {"DOT2", 1}, {"DASHED2", 2}, {"CENTER2", 3}, {"PHANTOM2", 4}};
  g.lknd.TblMax = 5;
  for (int i = 0; i < 5; ++i) {
    LkndTbl& e = g.lknd.tbl[i];
    e = LkndTbl{};
    set_pstr(e.Lstyl, sizeof e.Lstyl, kLines[i].name);
    e.Lkind = kLines[i].kind;
    // The first two kinds keep the zero lengths set above; the other three take theirs from the
    // drawing.
    if (e.Lkind >= 2 && e.Lkind <= 4) {
      double l1 = 0, l2 = 0, l3 = 0;
      GET_MODE_LSPACE(dbcb, e.Lkind, &l1, &l2, &l3);
      e.l1 = l1;
      e.l2 = l2;
      e.l3 = l3;
    }
  }
  identity_pens();
  Layr& l = layr();
  l.TblMax = 1;
  l.tbl[0] = LayrTbl{};
  set_pstr(l.tbl[0].Gasou, sizeof l.tbl[0].Gasou, "0");
  l.tbl[0].layno = 1;
  drawing_dimensions(dbcb);
  g.hat.Pattern = 1;
  default_groups();
  g.font.TblMax = 1;
  FontTbl& f = g.font.tbl[0];
  f = FontTbl{};
  set_pstr(f.Styl, sizeof f.Styl, "STANDARD");
  set_pstr(f.Han, sizeof f.Han, "TXT");
  f.HScl = 1.0;
  f.AScl = 1.0;
  int32_t font = 0;
  // The switch for the EXFONT mode decides which of the two font numbers of the drawing is the
  // current one.
  if (GET_MODE_EXFONT_OK(dbcb))
    GET_MODE_EXFONT(dbcb, &font);
  else
    GET_MODE_FONT(dbcb, &font);
  f.font = static_cast<int16_t>(font);
}

bool all_zero(const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  for (size_t i = 0; i < n; ++i)
    if (b[i]) return false;
  return true;
}

bool load_file(uint8_t* dbcb) {
  qor::PStr p(file_name());
  // The size must match exactly, as the bytes are later laid over File as one block; otherwise the
  // caller falls back to set_defaults.
  if (!L_FSTAT(&p.len) || FILESIZE(&p.len) != static_cast<int32_t>(kFileSize)) return false;
  // The records as they stand, so a short read leaves the rest unchanged.
  auto f = std::make_unique<File>();
  std::memcpy(f->header, g.header, sizeof g.header);
  f->lknd = g.lknd;
  f->pclr = g.pclr;
  f->layr = layr();
  f->dim = g.dim;
  f->hat = g.hat;
  f->prm = g.prm;
  f->font = g.font;
  std::vector<uint8_t> bytes(kFileSize);
  std::memcpy(bytes.data(), f.get(), kFileSize);
  int32_t h = 0;
  if (PAS_RESET(&h, &p.len) == 0) {
    PAS_READ(h, bytes.data(), static_cast<int32_t>(kFileSize));
    PAS_CLOSE(h);
  }
  // Cannot refuse here, since the buffer has exactly kFileSize bytes; it also limits the three
  // table counts to their array sizes.
  parse(bytes.data(), bytes.size(), *f);
  std::memcpy(g.header, f->header, sizeof g.header);
  g.lknd = f->lknd;
  g.pclr = f->pclr;
  layr() = f->layr;
  g.dim = f->dim;
  g.hat = f->hat;
  g.prm = f->prm;
  g.font = f->font;
  // A file written before any conditions were loaded holds no dimension
  // settings (all zero bytes): the drawing's own apply instead.
  if (all_zero(&g.dim, sizeof g.dim)) drawing_dimensions(dbcb);
  return true;
}

void write_search_file() {
  DXFINLAYERSEARCHFILEDELETE();
  qor::PStr name;
  JKN_GWFN(&name.len);
  int32_t h = 0;
  if (PAS_REWRITE(&h, &name.len) != 0) return;  // look-ups then find nothing
  const Layr& l = layr();
  const int n = held_count(l.TblMax, kLayrMax);
  // Only used records go out, so a look-up can read to the end of the file without knowing the
  // count.
  if (n > 0) PAS_WRITE(h, l.tbl, static_cast<int32_t>(n * sizeof(LayrTbl)));
  PAS_CLOSE(h);
  g.search_file = name.str();
}

void write_font(uint8_t* dbcb) {
  if (!g.font_given) return;  // no font was chosen: the drawing's stays
  const int16_t f = static_cast<int16_t>(g.font_no);
  const int16_t off = 0, on = 1;
  // Fonts 0 to 2 go to the plain font with the EXFONT switch off, others to the EXFONT with it on:
  // font 1 writes 0 at 688 and 1 at 640, font 7 writes 1 at 688 and 7 at 690.
  if (f == 0 || f == 1 || f == 2) {
    PUT_MODE_INF(dbcb, kExFontOkAt, &off, 2);
    PUT_MODE_INF(dbcb, kFontAt, &f, 2);
  } else {
    PUT_MODE_INF(dbcb, kExFontOkAt, &on, 2);
    PUT_MODE_INF(dbcb, kExFontAt, &f, 2);
  }
}

template <class T>
void copy_out(T* dst, const T& src) {
  if (dst) std::memcpy(static_cast<void*>(dst), &src, sizeof(T));
}

}  // namespace

const std::string& dxfin_layer_search_file() { return g.search_file; }

void DXFINCONVERTDATAINIT(uint8_t* dbcb) {
  layr();
  if (!load_file(dbcb)) set_defaults(dbcb);
  // These two values are not part of the condition file, so each load sets them.
  g.prm2.skip = false;
  g.prm2.size = 1.0;
  write_search_file();
  write_font(dbcb);
}

void DXFINCONVERTDATAFINISH() { g.layr.reset(); }

void GETDXFINCONVLKNDREC(Lknd* rec) { copy_out(rec, g.lknd); }
void GETDXFINCONVPCLRREC(Pclr* rec) { copy_out(rec, g.pclr); }
void GETDXFINCONVDIMREC(dimmode* rec) { copy_out(rec, g.dim); }
void GETDXFINCONVHATCHREC(HatDat* rec) { copy_out(rec, g.hat); }
void GETDXFINCONVPRIMREC(ChgPrm* rec) { copy_out(rec, g.prm); }
void GETDXFINCONVPRIMSUBREC(PrmDat2* rec) { copy_out(rec, g.prm2); }
void GETDXFINCONVFONTREC(Font* rec) { copy_out(rec, g.font); }

void SRCDXFINCONVLAYRREC(const uint8_t* name, int32_t* layno, uint8_t* laynam17) {
  // Preset to "not found", so every early return below already leaves the right answer.
  if (layno) *layno = -1;
  if (laynam17) laynam17[0] = 0;
  if (!name || g.search_file.empty()) return;
  qor::PStr file(g.search_file);
  if (!L_FSTAT(&file.len)) return;
  // Upper-cased once here; layer_matches does the same to the record's name before comparing.
  const std::string key = upper_key(qor::pstr_view(name));
  int32_t h = 0;
  if (PAS_RESET(&h, &file.len) != 0) return;
  LayrTbl rec{};
  while (PAS_READ(h, &rec, sizeof rec) == 0) {
    if (!layer_matches(key, rec)) continue;
    if (layno) *layno = rec.layno;
    if (laynam17) {
      // The length byte comes from a file, so it is limited to the field before the text is
      // viewed.
      const size_t n = std::min<size_t>(rec.laynam[0], sizeof rec.laynam - 1);
      qor::pstr_set(laynam17, std::string_view(reinterpret_cast<const char*>(rec.laynam + 1), n), 16);
    }
    break;
  }
  PAS_CLOSE(h);
}

void DXFINCONVERTDATARESET(const int16_t* font) {
  Layr& l = layr();
  g.lknd.TblMax = 0;
  identity_pens();
  l.TblMax = 0;
  g.hat.Pattern = 1;
  default_groups();
  g.font.TblMax = 0;
  qor::PStr p(file_name());
  int32_t h = 0;
  if (PAS_REWRITE(&h, &p.len) == 0) {
    // The pieces must follow the layout of File, because load_file reads them back as one block.
    // The whole layer table is written even though its count is 0, which keeps the size at the one
    // load_file expects.
    PAS_WRITE(h, g.header, sizeof g.header);
    PAS_WRITE(h, &g.lknd, sizeof g.lknd);
    PAS_WRITE(h, &g.pclr, sizeof g.pclr);
    PAS_WRITE(h, &l, sizeof l);
    PAS_WRITE(h, &g.dim, sizeof g.dim);
    PAS_WRITE(h, &g.hat, sizeof g.hat);
    PAS_WRITE(h, &g.prm, sizeof g.prm);
    PAS_WRITE(h, &g.font, sizeof g.font);
    PAS_CLOSE(h);
  }
  // A null font counts as 0. The font is noted even when the file could not be opened.
  g.font_no = font ? *font : 0;
  g.font_given = true;
  g.layr.reset();
}

void DXFINLAYERSEARCHFILEDELETE() {
  if (g.search_file.empty()) return;
  qor::PStr p(g.search_file);
  FILEDEL(&p.len);
  // With the name empty, look-ups report no layer and a second delete does nothing.
  g.search_file.clear();
}

}  // namespace cnvrtr
