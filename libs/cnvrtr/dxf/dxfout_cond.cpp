/*
 * Holds the DXF output conditions in one heap block shared by all routines here. INIT fills it
 * from the condition file or from defaults, then replaces the layer table and settles the colour
 * mode from the drawing, and the getters copy single records out until FINISH drops the block.
 * SAVE goes the other way: it fills the same block from the caller's parameters, writes it to the
 * file and drops it, so the getters deliver nothing until the next INIT.
 */
#include "dxf/dxfout_cond.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cnvtext/cnvtext.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"
#include "y4strcal/y4strcal.h"

namespace cnvrtr {

namespace {

using namespace dxfout;

std::unique_ptr<Block> g_block;
bool g_drawing_names = true;  // layer names from the drawing; only SAVE changes it

constexpr int16_t kColourModeAt = 0x600;

Block& block() {
  if (!g_block) g_block = std::make_unique<Block>();  // zero bytes
  return *g_block;
}

std::string file_name() { return qor::dirs::folder(8) + kFileName; }

// The size counts the length byte, so the text may take one byte less than the field.
void set_pstr(uint8_t* field, size_t size, std::string_view s) { qor::pstr_set(field, s, size - 1); }

void default_lknd(Block& b) {
  b.lknd.TblMax = 5;
  for (int i = 0; i < 5; ++i) {
    b.lknd.tbl[i].Lkind = static_cast<int16_t>(i);
    b.lknd.tbl[i].Lstyl[0] = 0;
  }
}

void default_prim(Block& b) {
  std::memset(b.prim.OutPrm, 0, sizeof b.prim.OutPrm);
  // Kinds count from 1 and the array from 0, so kind 2 sets OutPrm[1]; a kind not listed here or
  // below stays 0.
  for (int kind : {2, 13, 17, 18, 20}) b.prim.OutPrm[kind - 1] = 1;
  for (int kind : {10, 16}) b.prim.OutPrm[kind - 1] = 2;
}

void identity_pens(Block& b) {
  for (int i = 0; i < kPenMax; ++i) b.pclr.tbl[i] = PenTbl{static_cast<int16_t>(i + 1), static_cast<int16_t>(i + 1)};
}

// The system's font numbers, at most kFontMax.
std::vector<int16_t> system_fonts() {
  std::vector<FNT_ENTRY> table(kSystemFontMax);
  int16_t n = 0;
  GETQORFONTTABLE(2, &n, table.data());
  std::vector<int16_t> fonts;
  // Callers append one table entry per returned font without a bound check of their own, so the
  // kFontMax limit has to be kept here.
  for (int i = 0; i < n && i < kSystemFontMax && static_cast<int>(fonts.size()) < kFontMax; ++i)
    fonts.push_back(table[i].font);
  return fonts;
}

void set_defaults(Block& b) {
  b.base = Base{12, 6};
  default_lknd(b);
  b.pclr.Pcnt = 0;
  identity_pens(b);
  default_prim(b);
  b.font.TblMax = 0;
  for (int16_t f : system_fonts()) {
    FontTbl& e = b.font.tbl[b.font.TblMax++];
    e = FontTbl{};
    e.font = f;
    set_pstr(e.Styl, sizeof e.Styl, "STANDARD");
    set_pstr(e.Han, sizeof e.Han, "TXT");
    set_pstr(e.Zen, sizeof e.Zen, "BIGFONT");
    e.Haiti = 0;
    e.Kinto = 5;
    e.Ritu = 1.0;
  }
}

bool load_file(Block& b) {
  const std::string name = file_name();
  qor::PStr p(name);
  // The layout has no tolerance for another length: a file one byte longer or shorter is refused
  // and the caller falls back to the defaults.
  if (!L_FSTAT(&p.len) || FILESIZE(&p.len) != static_cast<int32_t>(kFileSize)) return false;
  // A short read leaves the rest of the block as it was.
  std::vector<uint8_t> bytes(kFileSize);
  std::memcpy(bytes.data(), &b, kFileSize);
  int32_t h = 0;
  if (PAS_RESET(&h, &p.len) == 0) {
    PAS_READ(h, bytes.data(), static_cast<int32_t>(kFileSize));
    PAS_CLOSE(h);
  }
  return parse(bytes.data(), bytes.size(), b);
}

void rebuild_layers(Block& b, uint8_t* dbcb) {
  // Layer 0 is entered without asking the drawing, so the table has at least one entry.
  std::vector<int16_t> layers{0};
  int16_t max = 0;
  MAX_LAYER(dbcb, &max);
  for (int n = 1; n <= max && static_cast<int>(layers.size()) < kLayrMax; ++n) {
    qor::PStr name;
    // The status starts at -1, so a look-up that leaves it untouched counts as no such layer.
    int16_t v1 = 0, v2 = 0, st = -1;
    uint8_t block72[72] = {};
    REP_LAYER(dbcb, static_cast<int16_t>(n), &name.len, &v1, &v2, block72, &st);
    if (st == 0) layers.push_back(static_cast<int16_t>(n));
  }
  b.layr.TblMax = static_cast<int16_t>(layers.size());
  for (size_t i = 0; i < layers.size(); ++i) {
    LayrTbl& e = b.layr.tbl[i];
    e = LayrTbl{};
    e.Lay = layers[i];
    if (g_drawing_names) {
      uint8_t name[17] = {};
      int16_t v1 = 0, v2 = 0, st = -1;
      uint8_t block72[72] = {};
      REP_LAYER(dbcb, e.Lay, name, &v1, &v2, block72, &st);
      // The first byte is the name's length; it is held to the 16 characters that fit behind it in
      // the buffer.
      const size_t n = std::min<size_t>(name[0], 16);
      if (st == 0 && n > 0) {
        set_pstr(e.Gasou, sizeof e.Gasou, std::string_view(reinterpret_cast<char*>(name + 1), n));
        continue;
      }
    }
    // Reached when drawing names are switched off, or when the drawing has no name for the layer.
    if (e.Lay == 0)
      set_pstr(e.Gasou, sizeof e.Gasou, "HOJOSO");
    else
      MAKELAYERGASOUNAME(e.Lay, e.Gasou);
  }
}

void resolve_colour_mode(Block& b, uint8_t* dbcb) {
  // A negative count means that the mode is left to the drawing. SAVE stores -1 for this, while
  // the built-in defaults store 0 and so skip the look-up.
  if (b.pclr.Pcnt >= 0) return;
  uint8_t raw[2] = {};
  GET_MODE_INF(dbcb, kColourModeAt, raw, 2);
  switch (qor::ld_i16(raw)) {
    case 10: b.pclr.Pcnt = 0; break;
    case 16: b.pclr.Pcnt = 1; break;
    case 32: b.pclr.Pcnt = 2; break;
    default: b.pclr.Pcnt = 3; break;
  }
}

// The text style of the fonts of a built file.
const char* style_name(int16_t font, int16_t bfont) {
  // Fonts 2 to 5 have a single style each, so the second number is dropped: font 3 with bfont 1
  // gives key 30, where 31 would fall through to TXT_BIGFONT. Fonts 0 and 1 keep it, so 1 with 1
  // gives 11.
  if (font >= 2 && font <= 5) bfont = 0;
  switch (font * 10 + bfont) {
    case 1: return "TXT_EXTFONT";
    case 10: return "MONOTXT_BIGFONT";
    case 11: return "MONOTXT_EXTFONT";
    case 20: return "MS明朝";
    case 30: return "MSP明朝";
    case 40: return "MSｺﾞｼｯｸ";
    case 50: return "MSPｺﾞｼｯｸ";
    default: return "TXT_BIGFONT";
  }
}

template <class T>
void copy_out(T* dst, const T& src) {
  if (dst && g_block) std::memcpy(dst, &src, sizeof(T));
}

}  // namespace

void DXFOUTCONVERTDATAINIT(uint8_t* dbcb) {
  Block& b = block();
  if (!load_file(b)) set_defaults(b);
  // Has to follow the load, which may bring in a layer table from the file; that table is replaced
  // here.
  rebuild_layers(b, dbcb);
  resolve_colour_mode(b, dbcb);
}

void DXFOUTCONVERTDATAFINISH() { g_block.reset(); }

// The block is tested before the call because naming its member as the argument already
// dereferences the pointer; the test inside copy_out would come too late.
void GETDXFOUTCONVBASEREC(Base* rec) { if (g_block) copy_out(rec, g_block->base); }
void GETDXFOUTCONVLKNDREC(Lknd* rec) { if (g_block) copy_out(rec, g_block->lknd); }
void GETDXFOUTCONVPCLRREC(Pclr* rec) { if (g_block) copy_out(rec, g_block->pclr); }
void GETDXFOUTCONVLAYRREC(Layr* rec) { if (g_block) copy_out(rec, g_block->layr); }
void GETDXFOUTCONVPRIMREC(Prim* rec) { if (g_block) copy_out(rec, g_block->prim); }
void GETDXFOUTCONVFONTREC(Font* rec) { if (g_block) copy_out(rec, g_block->font); }

void DXFOUTCONVERTDATASAVE(const Param* param) {
  if (!param) return;
  Block& b = block();
  b.base = Base{param->Version, 6};
  default_lknd(b);
  b.pclr.Pcnt = -1;  // the colour mode of the drawing at each load
  identity_pens(b);
  // Saved empty, since each INIT builds the layers again from its drawing.
  b.layr.TblMax = 0;
  // This choice is not part of the written block; it is read when a later INIT names the layers.
  g_drawing_names = param->LayKind != 0;
  default_prim(b);
  const char* style = style_name(param->Font, param->BFont);
  b.font.TblMax = 0;
  for (int16_t f : system_fonts()) {
    FontTbl& e = b.font.tbl[b.font.TblMax++];
    // Han and Zen keep what the empty entry holds, unlike in set_defaults, which names TXT and
    // BIGFONT.
    e = FontTbl{};
    e.font = f;
    set_pstr(e.Styl, sizeof e.Styl, style);
    e.Haiti = param->Haiti;
    e.Kinto = param->Kinto;
    e.Ritu = 1.0;
  }
  qor::PStr p(file_name());
  int32_t h = 0;
  if (PAS_REWRITE(&h, &p.len) == 0) {
    // The block is written as it lies in memory, so its leading kFileSize bytes must keep the
    // layout that parse reads back.
    PAS_WRITE(h, &b, static_cast<int32_t>(kFileSize));
    PAS_CLOSE(h);
  }
  // Dropped whether or not the file could be opened, and the caller is not told which.
  g_block.reset();
}

}  // namespace cnvrtr

namespace cnvrtr::dxfout {

namespace {

// False until a condition program has answered.
bool g_valid = false;

}  // namespace

void SETVALIDFLG(bool valid) { g_valid = valid; }
bool GETVALIDFLG() { return g_valid; }

}  // namespace cnvrtr::dxfout
