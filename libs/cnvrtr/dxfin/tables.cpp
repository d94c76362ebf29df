/*
 * Builds the working tables for one conversion and answers lookups from them, with the single
 * instance `t` as the shared state. TABLES_BUFF_INIT empties line kinds, layers and fonts, so it
 * has to run before DXFINJOKENSET, which fills line kinds and fonts from the conditions.
 * TABLE_BUFF_PUT then adds file entries whose names are still unknown, which lets the conditions
 * win over the file. GASOU0ARINOSYORI closes the layer table by numbering the unmapped layers;
 * until then LAYNO_GET can return -1 even for a layer that is present. Table positions handed out
 * are 1-based, with 0 meaning not found.
 */
#include "dxfin/tables.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "dxf/dxfin_cond.h"
#include "core/entry.h"
#include "dxfin/params.h"
#include "dxfin/prim_checks.h"
#include "dxfin/transform.h"
#include "qcore/text.h"
#include "y4cad_de/dimmode.h"
#include "y4cad_mo/y4cad_mo.h"

namespace cnvrtr::dxfin {

namespace {

struct Tables {
  std::vector<LnoEntry> lno;  // entries 1..LNO_CNT at [i - 1]
  std::vector<LayEntry> lay;
  std::vector<FonEntry> fon;
  // Layer "0" waits here, outside `lay`, until GASOU0ARINOSYORI appends it; the layer lookups
  // search `lay` only and do not see it before that.
  LayEntry lay0;
  bool lay0_set = false;
  int32_t names_cut = 0;  // names cut by GASOU0ARINOSYORI
  Pclr pen{};
  HatDat hat{};
  ChgPrm prm{};
  dimmode dim{};
  // BYBLOCK state of the insert or dimension being expanded.
  bool byblock_on = false;
  std::string byblock_lay;
  int32_t byblock_pen = 0;
  std::string byblock_lkd;
  // Header variables.
  double ext_min[2] = {}, ext_max[2] = {}, lim_min[2] = {}, lim_max[2] = {};
  bool ang_left = true;
};
Tables t;

const LnoEntry kNoLno{};
const LayEntry kNoLay{};
const FonEntry kNoFon{};

// Stored names and lookup keys must go through the same cut with the same width, otherwise a long
// name would be filed under one key and searched under another.
std::string cut(std::string_view s, size_t n) {
  return std::string(s.substr(0, qor::safe_cut(s, n, qor::LeadSet::Ext)));
}
std::string pstr(const uint8_t* p) { return std::string(qor::pstr_view(p)); }
std::string upper16(std::string_view s) { return cut(qor::upper_sjis(s, qor::LeadSet::Ext), 16); }

void add_layer_entry(LayEntry* e, const std::string& name) {
  e->Gasou = cut(name, 32);
  qor::PStr key(e->Gasou);
  // Starts at -1 so that a name the conditions do not map keeps layno -1, the mark
  // GASOU0ARINOSYORI looks for when it hands out numbers.
  int32_t layno = -1;
  uint8_t laynam[18] = {};
  SRCDXFINCONVLAYRREC(key.raw(), &layno, laynam);
  e->layno = static_cast<int16_t>(layno);
  e->laynam = layno >= 0 ? pstr(laynam) : std::string();
  e->lnam = cut(PARAM_TEXT(6), 16);
  // The sign is kept because LAYPEN_GET takes the absolute value itself. Visibility is worked out
  // separately below: colour -3, or bit 1 set in group 70, gives disp 2.
  e->Pen = PARAM_INT(62);
  e->disp = ((PARAM_INT(70) & 1) == 0 && PARAM_INT(62) > 0) ? 1 : 2;
}

void put_ltype(uint8_t* dbcb) {
  const LtypeEntry& src = PARAM_LTYPE_ENTRY();
  // The first definition of a name stays: one loaded from the conditions, or entered earlier from
  // the file, is not replaced. Beyond LNO_MAX entries a line type is dropped, and LTYPE_GET then
  // draws that name solid.
  if (LKNDSTYLEID(src.name) != 0 || static_cast<int32_t>(t.lno.size()) >= LNO_MAX) return;
  // Pattern lengths are stored in drawing units, so COORD_TRANS_SET must have been called before
  // the line types are filed.
  const double scale = COORD_TRANS_SCALE_GET();
  LnoEntry e;
  e.lnam = cut(src.name, 16);
  int32_t cnt = src.count;
  // Lengths are used as dash and gap pairs, so an odd last one is dropped: 3 lengths become a
  // HASEN of 2, and a single length becomes a solid line.
  if (cnt % 2 != 0) --cnt;
  switch (cnt) {
    case 0: e.lno = JISSEN; break;
    case 2: e.lno = HASEN; break;
    case 4: e.lno = TEN1SEN; break;
    case 6: e.lno = TEN2SEN; break;
    case 8: e.lno = TEN3SEN; break;
    case 10: e.lno = LFREE; break;
    default: e.lno = JISSEN; break;
  }
  double len[10] = {};
  for (int k = 0; k < 10; ++k) {
    if (k < cnt) {
      len[k] = std::fabs(src.len[k] * scale);
      // The sign that tells dash from gap is already gone here, and the test is made on the scaled
      // value, so a very small scale turns real dashes into dots too.
      if (len[k] < 1e-5) len[k] = 0.2;  // a dot
    }
  }
  // The drawing's spacing of the kind, in the order the condition defaults
  // take it (dash, gap, dot): taken the other way round, a dashed line got
  // a dash of length 0 (the kind's third value).
  auto spacing = [&](double* l1, double* l2, double* l3) { GET_MODE_LSPACE(dbcb, e.lno, l1, l2, l3); };
  switch (e.lno) {
    case HASEN:
      e.segcnt = 2;
      // Equal dash and gap of 0.5 after scaling are taken as the dotted kind, which carries no
      // segments of its own. Other pairs stay HASEN; only when they add up to less than 0.1, such
      // as 0.02 and 0.03, are they replaced by the drawing's spacing.
      if (std::fabs(len[0] - 0.5) < 1e-5 && std::fabs(len[1] - 0.5) < 1e-5) {
        e.lno = TENSEN;
        e.segcnt = 0;
        len[0] = len[1] = 0.0;
      } else if (len[0] + len[1] < 0.1) {
        double l3 = 0.0;
        spacing(&len[0], &len[1], &l3);
      }
      e.segs[0] = len[0];
      e.segs[1] = len[1];
      break;
    case TEN1SEN:
    case TEN2SEN:
    case TEN3SEN: {
      if (len[0] + len[1] + len[2] < 0.1) spacing(&len[0], &len[1], &len[2]);
      // Kinds 3, 4 and 5 give 4, 6 and 8 segments. Only the first three lengths are used: 10, 2,
      // 0.2 for TEN2SEN becomes 10, 2, 0.2, 2, 0.2, 2, so differing later dots or gaps in the file
      // are evened out.
      e.segcnt = static_cast<uint8_t>((e.lno - 1) * 2);
      e.segs[0] = len[0];
      e.segs[1] = len[1];
      for (int k = 2; k < e.segcnt; k += 2) {
        e.segs[k] = len[2];
        e.segs[k + 1] = len[1];
      }
      break;
    }
    case LFREE:
      e.segcnt = static_cast<uint8_t>(cnt);
      for (int k = 0; k < 10; ++k) e.segs[k] = len[k];
      break;
    default:
      e.segcnt = 0;
      break;
  }
  t.lno.push_back(e);
}

// Compares the first 32 bytes only, as LAYNO_GET does, so two longer names that agree that far are
// one layer.
bool layer_known(const std::string& name) {
  const std::string key = cut(name, 32);
  for (const LayEntry& e : t.lay)
    if (e.Gasou == key) return true;
  return false;
}

}  // namespace

// ------------------------------------------------------- load and build
void TABLES_HEAP_INIT() {
  t.names_cut = 0;
  // The additions check these same limits, so the vectors do not reallocate while filling and
  // references from the _ENTRY functions stay valid until a table is cleared or freed.
  t.lno.reserve(LNO_MAX);
  t.lay.reserve(LAY_MAX);
  t.fon.reserve(FON_MAX);
}

void TABLES_HEAP_FINISH() {
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<LnoEntry>().swap(t.lno);
  std::vector<LayEntry>().swap(t.lay);
  std::vector<FonEntry>().swap(t.fon);
}

void DXFINJOKENSET(uint8_t* dbcb) {
  DXFINCONVERTDATAINIT(dbcb);
  PARAM_CUR_MODE_READ(dbcb);
  Lknd lk{};
  GETDXFINCONVLKNDREC(&lk);
  t.lno.clear();
  const int n = held_count(lk.TblMax, kLkndMax);
  for (int i = 0; i < n && static_cast<int32_t>(t.lno.size()) < LNO_MAX; ++i) {
    const LkndTbl& s = lk.tbl[i];
    // A kind 9 row is not entered, so its name stays unknown and put_ltype can still take the
    // pattern from the file.
    if (s.Lkind == 9) continue;
    LnoEntry e;
    e.lnam = cut(qor::pstr_view(s.Lstyl), 16);
    e.lno = s.Lkind;
    const double l1 = s.l1, l2 = s.l2, l3 = s.l3;
    switch (s.Lkind) {
      case 2: e.segcnt = 2; e.segs[0] = l1; e.segs[1] = l2; break;
      case 3: case 4: case 5:
        e.segcnt = static_cast<uint8_t>((s.Lkind - 1) * 2);
        e.segs[0] = l1;
        e.segs[1] = l2;
        // The first pair is l1, l2 and the rest repeat l3, l2: kind 4 with 10, 2, 1 gives 10, 2,
        // 1, 2, 1, 2. This is the same layout put_ltype builds.
        for (int k = 2; k < e.segcnt; k += 2) {
          e.segs[k] = l3;
          e.segs[k + 1] = l2;
        }
        break;
      default: e.segcnt = 0; break;
    }
    t.lno.push_back(e);
  }
  GETDXFINCONVPCLRREC(&t.pen);
  GETDXFINCONVDIMREC(&t.dim);
  if (!NUBEXTESSARASYSTEM()) {
    // Has to follow GETDXFINCONVDIMREC, since it writes to the same record; the flag is set last
    // so that neither read decides it.
    DIM_MODE_GET(dbcb, &t.dim);
    t.dim.dim_mode1_rec.dim_arrow_rec.str_flg = true;
  }
  GETDXFINCONVHATCHREC(&t.hat);
  GETDXFINCONVPRIMREC(&t.prm);
  PrmDat2 sub{};
  GETDXFINCONVPRIMSUBREC(&sub);
  if (sub.skip)
    SETSKIPMAXSIZE(sub.size);
  else
    SETSKIPMAXSIZE_OFF();
  auto fr = std::make_unique<Font>();
  GETDXFINCONVFONTREC(fr.get());
  t.fon.clear();
  const int nf = held_count(fr->TblMax, kFontMax);
  for (int i = 0; i < nf && static_cast<int32_t>(t.fon.size()) < FON_MAX; ++i) {
    FonEntry e;
    e.fonnam = upper16(qor::pstr_view(fr->tbl[i].Styl));
    e.font = fr->tbl[i].font;
    e.HScl = fr->tbl[i].HScl;
    e.AScl = fr->tbl[i].AScl;
    t.fon.push_back(e);
  }
  DXFINCONVERTDATAFINISH();
}

void TABLES_BUFF_INIT() {
  t.lno.clear();
  t.lay.clear();
  t.fon.clear();
  t.lay0 = LayEntry{};
  t.lay0_set = false;
  t.names_cut = 0;
}

void TABLE_BUFF_PUT(uint8_t* dbcb, bool tqd_prtout_flg, int32_t table) {
  switch (table) {
    case TBL_LTYPE:
      put_ltype(dbcb);
      break;
    case TBL_LAYER: {
      // A name met before is not entered again (its number may still be
      // unassigned, so the look-up is by name).
      const std::string& name = PARAM_TEXT(2);
      if (layer_known(name)) return;
      // With tqd_prtout_flg set, layer "0" is entered in file order like the others. Otherwise it
      // is held back, and a second "0" is ignored.
      if (name == "0" && !tqd_prtout_flg) {
        if (t.lay0_set) return;
        add_layer_entry(&t.lay0, name);
        t.lay0_set = true;
      } else if (static_cast<int32_t>(t.lay.size()) < LAY_MAX) {
        LayEntry e;
        add_layer_entry(&e, name);
        t.lay.push_back(e);
      }
      break;
    }
    case TBL_STYLE: {
      const std::string& name = PARAM_TEXT(2);
      const bool tate = TEXT_TATE();
      const bool tfnt = !PARAM_TEXT(3).empty() && PARAM_TEXT(3)[0] == '@';
      // A style the conditions already hold keeps their font and scales and takes only the two
      // vertical-writing flags from the file.
      if (int32_t id = FONTSTYLEID(name); id != 0) {
        t.fon[static_cast<size_t>(id - 1)].tate = tate;
        t.fon[static_cast<size_t>(id - 1)].isTateFnt = tfnt;
      } else if (static_cast<int32_t>(t.fon.size()) < FON_MAX) {
        FonEntry e;
        e.fonnam = upper16(name);
        e.font = PARAM_CUR_FONT();
        e.tate = tate;
        e.isTateFnt = tfnt;
        t.fon.push_back(e);
      }
      break;
    }
    default:
      break;
  }
}

// Run once the last LAYER entry is in. Since "0" is appended at the end, the other unmapped layers
// get the lower free numbers.
void GASOU0ARINOSYORI() {
  if (t.lay0_set && static_cast<int32_t>(t.lay.size()) < LAY_MAX) {
    t.lay.push_back(t.lay0);
    t.lay0 = LayEntry{};
    t.lay0.layno = 0;
    t.lay0_set = false;
  }
  t.names_cut = 0;
  for (LayEntry& e : t.lay) {
    if (e.layno >= 0) continue;
    // Each number is stored before the next is asked for, because NEXTLAYNOGET looks for gaps in
    // this same table: with 1 and 3 mapped, two unmapped layers get 2 and 4.
    e.layno = NEXTLAYNOGET();
    e.laynam = cut(e.Gasou, kLayerNameBytes);
    if (e.Gasou.size() > kLayerNameBytes) ++t.names_cut;
  }
}

int32_t LAYER_NAMES_CUT() { return t.names_cut; }

std::vector<std::pair<std::string, int32_t>> LAYER_NAMES_ALIKE() {
  // Layers the writer defines (1 to 999) by name, each number once.
  std::map<std::string, std::set<int16_t>> by_name;
  // The set folds DXF layers mapped to one drawing number into one. Two layers numbered 4 and 7
  // whose names were cut to the same 16 bytes are reported once, with count 2.
  for (const LayEntry& e : t.lay)
    if (e.layno >= 1 && e.layno <= 999 && !e.laynam.empty()) by_name[e.laynam].insert(e.layno);
  std::vector<std::pair<std::string, int32_t>> alike;
  for (const auto& [name, numbers] : by_name)
    if (numbers.size() > 1) alike.emplace_back(name, static_cast<int32_t>(numbers.size()));
  return alike;
}

// Must run while the parameter buffer still holds the INSERT or DIMENSION, before the block's own
// entities are read into it. There is one level of state: a further call replaces it, and clearing
// does not bring the earlier one back.
void INS_DIM_LAYINF_SET() {
  t.byblock_lay = cut(PARAM_TEXT(8), 80);
  t.byblock_pen = PARAM_INT(62);
  t.byblock_lkd = PARAM_TEXT(6);
  t.byblock_on = true;
}

void INS_DIM_LAYINF_CLEAR() {
  t.byblock_on = false;
  t.byblock_lay.clear();
  t.byblock_pen = 0;
  t.byblock_lkd.clear();
}

void HEADERS_BUFF_INIT() {
  t.ext_min[0] = t.ext_min[1] = t.ext_max[0] = t.ext_max[1] = 0.0;
  t.lim_min[0] = t.lim_min[1] = t.lim_max[0] = t.lim_max[1] = 0.0;
  t.ang_left = true;
}

void HEADER_BUFF_PUT(int32_t header) {
  double* p = nullptr;
  switch (header) {
    case EXTMIN: p = t.ext_min; break;
    case EXTMAX: p = t.ext_max; break;
    case LIMMAX: p = t.lim_max; break;
    case LIMMIN: p = t.lim_min; break;
    case ANGDIR: t.ang_left = PARAM_INT(70) == 0; return;
    default: return;
  }
  p[0] = PARAM_REAL(10);
  p[1] = PARAM_REAL(20);
}

void GET_HEADER_BUFF_INF(int32_t /*coord*/, double* xmin, double* ymin, double* xmax, double* ymax,
                         bool* ang_flg) {
  *xmin = t.ext_min[0];
  *ymin = t.ext_min[1];
  *xmax = t.ext_max[0];
  *ymax = t.ext_max[1];
  *ang_flg = t.ang_left;
}

// -------------------------------------------------------------- lookups
void LAYPEN_GET(bool paint, int16_t* Lay, int16_t* Pen) {
  std::string name = PARAM_TEXT(8);
  // Layer "0" in a block means the layer of the insert, so the name is swapped before the number
  // lookup, and a BYLAYER colour below then comes from the insert's layer too.
  if (t.byblock_on && (name == "BYBLOCK" || name == "0" || name.empty())) name = t.byblock_lay;
  int32_t lay = LAYNO_GET(name);
  int32_t colour = PARAM_INT(62);
  if (t.byblock_on && colour == 0) colour = t.byblock_pen;
  // BYLAYER (256), absent, or BYBLOCK outside a block: the layer's colour.
  // A switched-off layer keeps its colour as a negative number.
  if (colour == 0 || colour == 256) {
    // Searches by drawing number, so when several DXF layers map to one number the colour is that
    // of the first in the table. It uses `lay` before the range check, so an unknown layer does
    // not borrow the current layer's colour.
    if (int32_t id = SARCHLAYERNOTBLNO(static_cast<int16_t>(lay)); id != 0)
      colour = std::abs(static_cast<int32_t>(t.lay[static_cast<size_t>(id - 1)].Pen));
  }
  // Brings the colour to 1..256 for the table index: 7 reads tbl[6], while an unresolved 256 masks
  // to 0, goes back to 256 and reads tbl[255].
  colour &= 0xFF;
  if (colour == 0) colour = 256;
  const PenTbl& pt = t.pen.tbl[colour - 1];
  int32_t pen = paint ? pt.Pnt : pt.Pen;
  if (lay < 0 || lay > 999) lay = PARAM_CUR_LAY();
  if (pen < 1 || pen > 9999) pen = PARAM_CUR_PEN();
  *Lay = static_cast<int16_t>(lay);
  *Pen = static_cast<int16_t>(pen);
}

void LKIND_GET(int32_t /*pkd*/, int16_t layno, ltype_rec* lt) {
  std::string name = PARAM_TEXT(6);
  // An insert without a line type leaves the name empty here, and the next step then takes the
  // line type of the layer.
  if (t.byblock_on && (name == "BYBLOCK" || name.empty())) name = t.byblock_lkd;
  if (name.empty()) {
    if (int32_t id = SARCHLAYERNOTBLNO(layno); id != 0) name = t.lay[static_cast<size_t>(id - 1)].lnam;
  }
  LTYPE_GET(lt, name);
}

void LTYPE_GET(ltype_rec* lt, const std::string& name) {
  const int32_t id = LKNDSTYLEID(name);
  if (id == 0) {
    JISSEN_SET(lt);
    return;
  }
  const LnoEntry& e = t.lno[static_cast<size_t>(id - 1)];
  *lt = ltype_rec{};
  lt->lno = e.lno;
  lt->namNo = 0;
  // Held to the 10 segments an LnoEntry stores, so the copy below cannot read past them.
  lt->segcnt = e.segcnt > 10 ? 10 : e.segcnt;
  for (int k = 0; k < lt->segcnt; ++k) lt->segs[k] = static_cast<float>(e.segs[k]);
}

void FONT_GET(const std::string& nam, int16_t* font, double* Hs, double* As, bool* tate, bool* isTateFnt) {
  // "STANDARD" is looked up like any other style; if neither the conditions nor the file define
  // it, the current font is used.
  const int32_t id = FONTSTYLEID(nam.empty() ? std::string("STANDARD") : nam);
  if (id == 0) {
    *font = PARAM_CUR_FONT();
    *Hs = *As = 1.0;
    *tate = *isTateFnt = false;
    return;
  }
  const FonEntry& e = t.fon[static_cast<size_t>(id - 1)];
  *font = e.font;
  *Hs = e.HScl;
  *As = e.AScl;
  *tate = e.tate;
  *isTateFnt = e.isTateFnt;
}

int16_t LAYNO_GET(const std::string& name) {
  const std::string key = cut(name, 32);
  for (const LayEntry& e : t.lay)
    if (e.Gasou == key) return e.layno;
  return -1;
}

int32_t SARCHLAYERNOTBLNO(int16_t layno) {
  for (size_t i = 0; i < t.lay.size(); ++i)
    if (t.lay[i].layno == layno) return static_cast<int32_t>(i + 1);
  return 0;
}

int32_t LKNDSTYLEID(const std::string& name) {
  const std::string key = cut(name, 16);
  for (size_t i = 0; i < t.lno.size(); ++i)
    if (t.lno[i].lnam == key) return static_cast<int32_t>(i + 1);
  return 0;
}

int32_t FONTSTYLEID(const std::string& name) {
  const std::string key = upper16(name);
  for (size_t i = 0; i < t.fon.size(); ++i)
    if (t.fon[i].fonnam == key) return static_cast<int32_t>(i + 1);
  return 0;
}

bool LAYNOARI(int16_t Lay) {
  for (const LayEntry& e : t.lay)
    if (e.layno == Lay) return true;
  return false;
}

// Returns the lowest number no layer holds. With 1 to 999 all taken it returns 1, so further
// layers share drawing layer 1.
int16_t NEXTLAYNOGET() {
  for (int16_t n = 1; n <= 999; ++n)
    if (!LAYNOARI(n)) return n;
  return 1;
}

int32_t GET_BUFF_LAYER_COUNT() { return static_cast<int32_t>(t.lay.size()); }

void GET_BUFF_LAYER(int32_t cnt, int16_t* layno, std::string* LayNm, int16_t* disp) {
  if (cnt < 1 || cnt > GET_BUFF_LAYER_COUNT()) {
    *layno = -1;
    LayNm->clear();
    *disp = 0;
    return;
  }
  const LayEntry& e = t.lay[static_cast<size_t>(cnt - 1)];
  *layno = e.layno;
  *LayNm = e.laynam;
  *disp = e.disp;
}

// Returns the stored DXF colour with its sign, negative for a switched-off layer, and not a pen
// number from the pen table.
void GET_BUFF_BYLAYER(int32_t cnt, int16_t* Pen) {
  *Pen = (cnt < 1 || cnt > GET_BUFF_LAYER_COUNT()) ? 1 : t.lay[static_cast<size_t>(cnt - 1)].Pen;
}

int32_t GETENTITIEDXFINJOKEN(int32_t kind) {
  if (kind < 0 || kind >= kChgGroups) return 0;
  // The switch is read as a signed byte, so a stored 255 comes back as -1.
  return static_cast<int8_t>(t.prm.grp[kind]);
}

void GETDIMENSIONDXFINJOKEN(dimmode* dm) { *dm = t.dim; }
int16_t GET_HATCH_PATTERN() { return t.hat.Pattern; }

int32_t LNO_CNT() { return static_cast<int32_t>(t.lno.size()); }
// Returns a reference, so an index out of range needs an object that outlives the call: the
// constant empty entry.
const LnoEntry& LNO_ENTRY(int32_t i) {
  return i >= 1 && i <= LNO_CNT() ? t.lno[static_cast<size_t>(i - 1)] : kNoLno;
}
const LayEntry& LAY_ENTRY(int32_t i) {
  return i >= 1 && i <= GET_BUFF_LAYER_COUNT() ? t.lay[static_cast<size_t>(i - 1)] : kNoLay;
}
int32_t FON_CNT() { return static_cast<int32_t>(t.fon.size()); }
const FonEntry& FON_ENTRY(int32_t i) {
  return i >= 1 && i <= FON_CNT() ? t.fon[static_cast<size_t>(i - 1)] : kNoFon;
}
const PenTbl& PEN_ENTRY(int32_t colour) {
  if (colour < 1 || colour > 256) colour = 256;
  return t.pen.tbl[colour - 1];
}

}  // namespace cnvrtr::dxfin
