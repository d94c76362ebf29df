// The DXF writer's copy of the output conditions and its look-ups
// (version, decimals, pen colours, layer names, text styles), and the
// table of symbol and plot-mark blocks.
#include <memory>
#include <string>
#include <vector>

#include "cnvtext/cnvtext.h"
#include "dxf/dxfout_cond.h"
#include "core/logfile.h"
#include "dxfout/output.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr::dxfout {

namespace {

// Holds the output conditions in one lazily built object that the rest of the writer reads through
// small look-ups, and keeps the list of blocks the drawing uses. DXF_BUFF_INIT has to run before
// DXFOUTJOKENSET, because it clears the line-type registry that LTYPE_LOAD then fills. After that
// the look-ups turn pen, layer and font numbers into DXF values, while BLOCK_BUFF_PUT collects
// blocks that block_count and block_entry hand back in order of first use.
struct Conditions {
  Base base{};
  Lknd lknd{};
  Pclr pclr{};
  Layr layr{};
  Prim prim{};
  Font font{};
};

// The defaults stand until the conditions are loaded: AC1012, 6 decimals.
Conditions& conditions() {
  static std::unique_ptr<Conditions> c;
  if (!c) {
    c = std::make_unique<Conditions>();
    c->base.Version = kAC1012;
    c->base.Keta = 6;
  }
  return *c;
}

std::vector<BlockEntry> g_blocks;
bool g_block_full_logged = false;
int g_stroke_idx = 0;  // "STANDARD" of the font table: 0 not searched, -1 none

std::string pstr(const uint8_t* p, size_t capacity) {
  // Byte 0 holds the length; it is held to the field's size, so a corrupt length cannot read past
  // the field.
  const size_t n = std::min<size_t>(p[0], capacity - 1);
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}

void set_pstr(uint8_t* p, size_t capacity, std::string_view s) { qor::pstr_set(p, s, capacity - 1); }

// Replaces every `from` found at a character start by `to`, again and
// again until none is left.
void replace_all(std::string& s, std::string_view from, std::string_view to) {
  // The cap ends the loop even for a `to` that contains `from`. G_POS counts from 1, hence the p -
  // 1 below.
  for (int guard = 0; guard < 256; ++guard) {
    qor::PStr sub(from), text(s);
    const int32_t p = G_POS(sub.raw(), text.raw());
    if (p <= 0) return;
    s.replace(static_cast<size_t>(p - 1), from.size(), to);
  }
}

}  // namespace

void DXF_BUFF_INIT() {
  g_blocks.clear();
  // With the room for kBlockMax entries taken here, push_back does not reallocate, so references
  // from block_entry stay valid until the list is cleared.
  g_blocks.reserve(kBlockMax);
  g_block_full_logged = false;
  LTYPE_RESET();
}

void DXF_BUFF_FINISH() { g_blocks.clear(); }

void DXFOUTJOKENSET(uint8_t* dbcb) {
  Conditions& c = conditions();
  DXFOUTCONVERTDATAINIT(dbcb);
  GETDXFOUTCONVBASEREC(&c.base);
  GETDXFOUTCONVLKNDREC(&c.lknd);
  GETDXFOUTCONVPCLRREC(&c.pclr);
  GETDXFOUTCONVLAYRREC(&c.layr);
  GETDXFOUTCONVPRIMREC(&c.prim);
  GETDXFOUTCONVFONTREC(&c.font);
  DXFOUTCONVERTDATAFINISH();
  // Needs the line kinds fetched above and edits them in place, dropping entries whose name
  // "DXFLTYPE.TXT" lacks.
  LTYPE_LOAD();
  for (int i = 0; i < c.font.TblMax && i < kFontMax; ++i) {
    std::string styl = pstr(c.font.tbl[i].Styl, sizeof c.font.tbl[i].Styl);
    REPSTYLENAME(styl);
    // REPSTYLENAME can lengthen a name (five half-width bytes become eight), so it is cut to 32
    // bytes again without splitting a two-byte character.
    set_pstr(c.font.tbl[i].Styl, sizeof c.font.tbl[i].Styl, styl.substr(0, qor::safe_cut(styl, 32)));
  }
}

Base& cond_base() { return conditions().base; }
Lknd& cond_lknd() { return conditions().lknd; }
Pclr& cond_pclr() { return conditions().pclr; }
Layr& cond_layr() { return conditions().layr; }
Prim& cond_prim() { return conditions().prim; }
Font& cond_font() { return conditions().font; }

int GETDXFVERSION() { return conditions().base.Version; }
int GETDXFREALKETA() { return conditions().base.Keta; }

int GETENTITIEDXFOUTJOKEN(int pkd) {
  // Kinds 11 and 12 alone have a switch here, at OutPrm[10] and OutPrm[11].
  if (pkd != 11 && pkd != 12) return 0;
  return conditions().prim.OutPrm[pkd - 1];
}

// In pen mode the number wraps into the pen count: with Pcnt 0 (10 pens), 13 gives pen 3, 20 gives
// pen 10 and -3 gives pen 7. Otherwise a number outside 1..kPenMax comes back unchanged.
int GETPENCOLORNO(bool pen_md, int penno) {
  const Pclr& p = conditions().pclr;
  if (pen_md) {
    int max = 256;
    switch (p.Pcnt) {
      case 0: max = 10; break;
      case 1: max = 16; break;
      case 2: max = 32; break;
      default: break;
    }
    penno %= max;
    if (penno <= 0) penno += max;  // 0 becomes the last pen; a negative wraps
    return p.tbl[penno - 1].Pen;
  }
  if (penno >= 1 && penno <= kPenMax) return p.tbl[penno - 1].Pnt;
  return penno;
}

// The first table entry for the layer wins, even over a generated name; numbers of 0 and below
// without an entry share one fixed name.
std::string GETLAYERGASOUNAME(int layno) {
  const Layr& l = conditions().layr;
  for (int i = 0; i < l.TblMax && i < kLayrMax; ++i) {
    if (l.tbl[i].Lay == layno) return pstr(l.tbl[i].Gasou, sizeof l.tbl[i].Gasou);
  }
  if (layno > 0) {
    uint8_t g[17] = {};
    MAKELAYERGASOUNAME(static_cast<int16_t>(layno), g);
    return pstr(g, sizeof g);
  }
  return "HOJOSO";
}

void REPSTYLENAME(std::string& style) {
  if (GETDXFVERSION() > kAC1014) return;
  // These two must precede the loop below: it turns the voiced marks 0xDE and 0xDF into '_', after
  // which the half-width names would no longer match.
  replace_all(style, "ｺﾞｼｯｸ", "ゴシック");
  replace_all(style, "ﾎﾟｯﾌﾟ", "ポップ");
  replace_all(style, "@", "a");
  for (size_t i = 0; i < style.size(); ++i) {
    const auto c = static_cast<uint8_t>(style[i]);
    // The second byte of a two-byte character may equal 0xDE or 0xDF and must stay as it is.
    if (qor::is_lead(c) && i + 1 < style.size()) {
      ++i;
      continue;
    }
    if (c == 0x20 || c == 0xDE || c == 0xDF) style[i] = '_';
  }
}

bool ISTRUETYPEFONTFILE(std::string_view fnam) {
  const size_t dot = qor::rfind_single(fnam, '.');
  if (dot == std::string_view::npos) return false;
  const std::string ext = qor::upper_sjis(fnam.substr(dot + 1));
  return ext == "TTF" || ext == "TTC";
}

FontStyle GETFONTSTYLE(int fontno) {
  const Font& f = conditions().font;
  FontStyle r;
  const int n = std::min<int>(f.TblMax, kFontMax);
  if (n <= 0) return r;
  // A font number missing from the table takes the first entry.
  int idx = 0;
  for (int i = 0; i < n; ++i) {
    if (f.tbl[i].font == fontno) {
      idx = i;
      break;
    }
  }
  const FontTbl& e = f.tbl[idx];
  r.Styl = pstr(e.Styl, sizeof e.Styl);
  r.Han = pstr(e.Han, sizeof e.Han);
  r.Zen = pstr(e.Zen, sizeof e.Zen);
  r.Haiti = e.Haiti;
  r.Kinto = e.Kinto;
  r.Ritu = e.Ritu;
  if (GETDXFVERSION() == kAC1009 && (ISTRUETYPEFONTFILE(r.Han) || ISTRUETYPEFONTFILE(r.Zen))) {
    // AC1009 readers know no TrueType files: the stroke font's style.
    if (g_stroke_idx == 0) {
      // Set before the search, so that a failed one is remembered too; a hit is stored as index +
      // 1 because 0 means not searched.
      g_stroke_idx = -1;
      for (int i = 0; i < n; ++i) {
        if (pstr(f.tbl[i].Styl, sizeof f.tbl[i].Styl) == "STANDARD") {
          g_stroke_idx = i + 1;
          break;
        }
      }
    }
    if (g_stroke_idx > 0 && g_stroke_idx <= n) {
      const FontTbl& s = f.tbl[g_stroke_idx - 1];
      r.Styl = pstr(s.Styl, sizeof s.Styl);
      r.Han = pstr(s.Han, sizeof s.Han);
      r.Zen = pstr(s.Zen, sizeof s.Zen);
    } else {
      r.Styl = "STANDARD";
      r.Han.clear();
      r.Zen.clear();
    }
  }
  return r;
}

// ------------------------------------------------------------ blocks

std::string MAKE_BLOCK_NAME(int kind, int no) {
  // The stem has ten letters, so the 16-byte cut leaves room for six digits: symbol 12 becomes
  // "QOR-SYMBOL12".
  std::string n = kind == SYMBOL_KIND ? "QOR-SYMBOL" : "QOR-PLOTMK";
  n += std::to_string(no);
  return n.substr(0, 16);
}

std::string SERCH_BLOCK_DATA(int kind, int no) {
  for (const BlockEntry& b : g_blocks) {
    if (b.kind == kind && b.no == no) return b.block_name;
  }
  return {};
}

// Asking again for the same kind and number gives the name already registered. A full table gives
// "", which the caller must expect, and is logged once until DXF_BUFF_INIT.
std::string BLOCK_BUFF_PUT(int kind, int no) {
  std::string name = SERCH_BLOCK_DATA(kind, no);
  if (!name.empty()) return name;
  if (static_cast<int>(g_blocks.size()) >= kBlockMax) {
    if (!g_block_full_logged) {
      g_block_full_logged = true;
      qor::PStr msg("DXF: block table full (512): " + MAKE_BLOCK_NAME(kind, no));
      LOGOUT(kLogBlockFull, msg.raw());
    }
    return {};
  }
  name = MAKE_BLOCK_NAME(kind, no);
  g_blocks.push_back(BlockEntry{name, kind, no});
  return name;
}

int block_count() { return static_cast<int>(g_blocks.size()); }
const BlockEntry& block_entry(int i) { return g_blocks.at(static_cast<size_t>(i)); }

}  // namespace cnvrtr::dxfout
