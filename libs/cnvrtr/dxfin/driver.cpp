#include "dxfin/driver.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "cnvtext/cnvtext.h"
#include "core/dwg_convert.h"
#include "core/elemwrite.h"
#include "core/entry.h"
#include "core/logfile.h"
#include "core/newdraft.h"
#include "core/progress.h"
#include "core/result_codes.h"
#include "core/workfile.h"
#include "cnvrtr/left_out.h"
#include "dxfin/blktable.h"
#include "dxfin/blocks.h"
#include "dxfin/drawcalls.h"
#include "dxfin/fillbuf.h"
#include "dxfin/hatch.h"
#include "dxfin/nurbs.h"
#include "dxfin/pairs.h"
#include "dxfin/params.h"
#include "dxfin/tables.h"
#include "dxfin/transform.h"
#include "qcore/text.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr::dxfin {

namespace {

DxfInRun g_run;

const char* const kEntityNames[] = {
    "3DFACE", "3DSOLID", "ACAD_PROXY_ENTITY", "ARC", "ATTDEF", "", "BODY", "CIRCLE", "DIMENSION",
    "ELLIPSE", "HATCH", "IMAGE", "INSERT", "LEADER", "LINE", "LWPOLYLINE", "MLINE", "MTEXT",
    "OLEFRAME", "OLE2FRAME", "POINT", "POLYLINE", "RAY", "REGION", "SHAPE", "SOLID", "SPLINE",
    "TEXT", "TOLERANCE", "TRACE", "VERTEX", "VIEWPORT", "XLINE"};
static_assert(sizeof kEntityNames / sizeof kEntityNames[0] == ENTITY_OTHER);

void msg(const char* text) {
  qor::PStr m(text);
  PROCESSMESSAGEDISPLAYSTART(m.raw());
}

void dout(const std::string& line) {
  qor::PStr m(line);
  DOUT(m.raw());
}

void logout(int32_t code, const char* text) {
  qor::PStr m(text);
  LOGOUT(code, m.raw());
}

void delete_file(const std::string& name) {
  qor::PStr p(name);
  if (L_FSTAT(p.raw())) FILEDEL(p.raw());
}

// The live elements of the drawing.
int32_t live_elements(uint8_t* dbcb) {
  DB_EOF(dbcb);
  int32_t next = 0;
  DB_RTN(dbcb, &next);
  int32_t live = 0;
  for (int32_t i = 1; i < next; ++i)
    if (DB_SEEK(dbcb, i) == 0) ++live;
  DB_EOF(dbcb);
  return live;
}

// What the run read and wrote, and what it could not keep, as blocks of
// the log (cnvrtr/left_out.h): the host tells a person from them.
void log_what_was_kept(uint8_t* dbcb) {
  logout(kLogReadCounts, read_counts_message(g_run.entities, live_elements(dbcb)).c_str());
  if (g_run.texts_cut > 0)
    logout(kLogTextsCut, texts_cut_message(g_run.texts_cut, 255, g_run.longest_text).c_str());
  if (const int32_t cut = LAYER_NAMES_CUT(); cut > 0)
    logout(kLogNamesCut, names_cut_message(cut, static_cast<int32_t>(kLayerNameBytes)).c_str());
  for (const auto& [name, layers] : LAYER_NAMES_ALIKE())
    logout(kLogNamesAlike, names_alike_message(layers, name).c_str());
}

// The next pair of the DXF file; false at its end or once a stop is asked.
bool next_pair(DxfPair* p) {
  // A drawing that refused an element takes no more: the run stops.
  g_run.stop = g_run.stop || BREAKKEYON() || draw::refused();
  if (g_run.stop) return false;
  return READ_DXF_PAIR(dxf_file(), p);
}

// Writers mark extents they never set with 1e20 and -1e20 (the minimum
// above the maximum). Such an extent, and one that is not finite or lies
// at that marker's size, is no extent: the header counts as one without
// them, so the paper keeps its size and the scale stays 1.
constexpr double kUnsetExtent = 1e20;

bool usable_extent(double xmin, double ymin, double xmax, double ymax) {
  for (double v : {xmin, ymin, xmax, ymax})
    if (!(std::fabs(v) < kUnsetExtent)) return false;
  return xmin <= xmax && ymin <= ymax;
}

void header_trans_put(uint8_t* dbcb, bool AutoSize, int32_t CoordMode, bool AutoScale, double Scale) {
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  bool ang = true;
  GET_HEADER_BUFF_INF(0, &xmin, &ymin, &xmax, &ymax, &ang);
  if (!usable_extent(xmin, ymin, xmax, ymax)) xmin = ymin = xmax = ymax = 0.0;
  if (AutoSize && std::fabs(xmax - xmin) > 0.1 && std::fabs(ymax - ymin) > 0.1) {
    SET_PFRAME(dbcb, 0.0, 0.0, std::fabs(xmax - xmin), std::fabs(ymax - ymin));
    SET_PSIZE(dbcb, 0.0, 0.0, std::fabs(xmax - xmin), std::fabs(ymax - ymin));
  }
  if (AutoScale) {
    double px0 = 0, py0 = 0, px1 = 0, py1 = 0;
    GET_PFRAME(dbcb, &px0, &py0, &px1, &py1);
    const double xvec = px0 - xmin, yvec = py0 - ymin;
    if (CoordMode == 1) {
      xmin *= 1000.0;
      ymin *= 1000.0;
      xmax *= 1000.0;
      ymax *= 1000.0;
    }
    const double drf_w = std::fabs(px1 - px0), drf_h = std::fabs(py1 - py0);
    const double dxf_w = std::fabs(xmax - xmin), dxf_h = std::fabs(ymax - ymin);
    const double scl_w = std::fabs(dxf_w) > 0.00001 ? drf_w / dxf_w : 1.0;
    const double scl_h = std::fabs(dxf_h) > 0.00001 ? drf_h / dxf_h : 1.0;
    Scale = scl_w < scl_h ? scl_w : scl_h;
    COORD_TRANS_SET(CoordMode, g_run.curlay, Scale, xvec, yvec);
    g_run.scale = Scale;
    g_run.xvec = xvec;
    g_run.yvec = yvec;
    if (CoordMode == 1) {
      // X0, Y0, SXF, SYF, A, SXR, SYR, DX, DY
      const double trans[9] = {-xvec, -yvec, 1000.0 * Scale, 1000.0 * Scale, 0.0, 1.0, 1.0, 0.0, 0.0};
      uint8_t name[17] = {};
      DEF_LAYER(dbcb, g_run.curlay, name, 1, 0, trans);
    }
  }
  DB_EOF(dbcb);
  int32_t id = 0;
  if (DB_RTN(dbcb, &id) == 1 && id == 1) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GET_PSIZE(dbcb, &x0, &y0, &x1, &y1);
    ZUWAKUPOLYLINEPUT(dbcb, y1 - y0, x1 - x0);
  }
}

void table_layer_put(uint8_t* dbcb, int32_t CoordMode) {
  int16_t group = 1, kind = 0;
  double trans[9] = {0.0, 0.0, 1000.0, 1000.0, 0.0, 1.0, 1.0, 0.0, 0.0};
  if (CoordMode == 1) {
    uint8_t name[18] = {};
    int16_t g1 = 0, k1 = 0, status = 1;
    double tr[9] = {};
    REP_LAYER(dbcb, g_run.curlay, name, &g1, &k1, tr, &status);
    if (status == 0) {
      group = g1;
      kind = k1;
      std::memcpy(trans, tr, sizeof trans);
    }
  }
  const int32_t n = GET_BUFF_LAYER_COUNT();
  for (int32_t i = 1; i <= n; ++i) {
    int16_t layno = -1, disp = 0;
    std::string name;
    GET_BUFF_LAYER(i, &layno, &name, &disp);
    if (layno < 1 || layno > 999) continue;
    if (g_run.tqd_prtout) {
      int16_t pen = 1;
      GET_BUFF_BYLAYER(i, &pen);
      const std::string num = std::to_string(pen);
      const size_t keep = num.size() < 15 ? 15 - num.size() : 0;
      if (name.size() > keep) name.resize(qor::safe_cut(name, keep, qor::LeadSet::Ext));
      name += "," + num;
    }
    char fixed[16];
    qor::put_fixed(fixed, 16, name);
    uint8_t lname[17];
    qor::pstr_set(lname, std::string_view(fixed, 16), 16);
    DEF_LAYER(dbcb, layno, lname, group, kind, trans);
    WRAP_LAYDISP(dbcb, layno, disp);
  }
}

void get_header_section(uint8_t* dbcb, bool AutoSize, int32_t CoordMode, bool AutoScale, double Scale) {
  HEADERS_BUFF_INIT();
  PARAM_BUFF_INIT();
  int32_t kind = HEADER_OTHER;
  DxfPair p;
  while (next_pair(&p)) {
    const bool endsec = p.code == 0 && p.value == "ENDSEC";
    if ((p.code == 9 && !p.value.empty() && p.value[0] == '$') || endsec) {
      if (kind != HEADER_OTHER) HEADER_BUFF_PUT(kind);
      PARAM_BUFF_INIT();
      if (endsec) {
        header_trans_put(dbcb, AutoSize, CoordMode, AutoScale, Scale);
        return;
      }
      kind = GET_HEADER_KIND(p.value);
      continue;
    }
    PARAM_BUFF_PUT(p);
  }
}

void get_tables_section(uint8_t* dbcb, int32_t CoordMode) {
  TABLES_BUFF_INIT();
  DXFINJOKENSET(dbcb);
  PARAM_BUFF_INIT();
  int32_t kind = TABLE_OTHER;
  DxfPair p;
  while (next_pair(&p)) {
    if (p.code == 0) {
      if (kind != TABLE_OTHER) TABLE_BUFF_PUT(dbcb, g_run.tqd_prtout, kind);
      if (p.value == "ENDSEC") {
        GASOU0ARINOSYORI();
        table_layer_put(dbcb, CoordMode);
        return;
      }
      kind = GET_TABLE_KIND(p.value);
    }
    if (p.code == 2) {
      PARAM_BUFF_INIT();
      if (kind == TBL_LTYPE) PARAM_LTYPE_START();
    }
    PARAM_BUFF_PUT(p);
  }
}

// The entities of the section converted and written, entity by entity.
void convert_entities(uint8_t* dbcb, int32_t* RTN) {
  int32_t kind = ENTITY_OTHER;
  DxfPair p;
  while (next_pair(&p)) {
    if (p.code == 0) {
      if (p.value == "VERTEX") {
        PARAM_VERTEX_START();
        continue;
      }
      if (kind != ENTITY_OTHER) {
        PARAM_BUFF_PUT_END();
        ENTITY_PUT(dbcb, kind, RTN);
      }
      if (p.value == "ENDSEC") break;
      kind = GET_ENTITY_KIND(p.value);
      PARAM_BUFF_INIT();
      ENTITY_SIDE_START(kind, false, false);
      continue;
    }
    PARAM_BUFF_PUT(p);
  }
}

// The ENTITIES section. Its entities are converted on a thread of their
// own while this one writes what they make into the drawing, in their
// order (dxfin/drawcalls.h); with the layers' own coordinates
// (CoordMode 1) every point is transformed by the drawing, so they are
// converted here.
void get_entities_section(uint8_t* dbcb, int32_t CoordMode, int32_t* RTN) {
  PARAM_BUFF_INIT();
  DB_BLOCK_START(dbcb);
  int32_t rtn = *RTN;
  if (CoordMode == 1 || !draw::converted_apart(dbcb, [&] { convert_entities(dbcb, &rtn); }))
    convert_entities(dbcb, &rtn);
  *RTN = rtn;
  // A drawing that refused an element gets back what the run wrote: the
  // run answers its error with the drawing's elements as they were.
  if (element_refused()) DB_STEP_RECOVER(dbcb);
  DB_BLOCK_END(dbcb);
}

}  // namespace

int32_t GET_ENTITY_KIND(std::string_view name) {
  // The kinds by the length of their names: a name is compared only with
  // those of its length, first byte first.
  constexpr size_t kLongest = 17;
  static const auto kByLength = [] {
    std::array<std::vector<int32_t>, kLongest + 1> v{};
    for (int32_t k = 0; k < ENTITY_OTHER; ++k) {
      const std::string_view n(kEntityNames[k]);
      if (k != ATTRIB && !n.empty() && n.size() <= kLongest) v[n.size()].push_back(k);
    }
    return v;
  }();
  if (name == "ATTRIB") return TXT;
  if (name.empty() || name.size() > kLongest) return ENTITY_OTHER;
  for (const int32_t k : kByLength[name.size()]) {
    const char* n = kEntityNames[k];
    if (n[0] == name[0] && std::memcmp(n, name.data(), name.size()) == 0) return k;
  }
  return ENTITY_OTHER;
}

int32_t GET_TABLE_KIND(std::string_view name) {
  if (name == "LTYPE") return TBL_LTYPE;
  if (name == "LAYER") return TBL_LAYER;
  if (name == "STYLE") return TBL_STYLE;
  return TABLE_OTHER;
}

int32_t GET_HEADER_KIND(std::string_view name) {
  static const char* const kNames[] = {"$EXTMIN", "$EXTMAX", "$LIMMAX", "$LIMMIN", "$DIMASZ",
                                       "$DIMEXE", "$ANGDIR", "$DIMTXT", "$ACADVER"};
  for (int32_t k = 0; k < HEADER_OTHER; ++k)
    if (name == kNames[k]) return k;
  return HEADER_OTHER;
}

void ENTITY_SIDE_START(int32_t kind, bool insflg, bool arcchg) {
  switch (kind) {
    case LWPOLYLINE: PARAM_LWPOLY_START(); break;
    case MLINE: PARAM_MLINE_START(); break;
    case SPLINE: PARAM_SPLINE_START(); break;
    case LEADER: PARAM_LEADER_START(); break;
    case ENT_HATCH: PARAM_HATCH_START(insflg, arcchg); break;
    default: break;
  }
}

DxfInRun& dxfin_run() { return g_run; }
int16_t DXFIN_ZUBAN() { return g_run.zuban; }
bool ARCTODIMCHANGE() { return g_run.arctodim; }

namespace {

// An insert: a symbol or mark of this suite's writer, a centred string, or
// its block expanded. A block that cannot be expanded leaves the insert
// out; the run goes on.
void INSERT_PUT(uint8_t* dbcb) {
  INS_DIM_LAYINF_SET();
  InsertParams ip;
  INSERT_PARAM_GET2(&ip);
  BEGIN_INSERT_SHAPE();
  int32_t rtn = 0;
  if (ip.block_name.starts_with("QOR-SYMBOL") || ip.block_name.starts_with("QOR-PLOTMK"))
    INSERT_SYMMARK_PUT(dbcb, ip, &rtn);
  else if (ip.block_name.starts_with("QOR-DIMARC") && GETENTITIEDXFINJOKEN(_DIMEN) == 0)
    INSERT_AMEASURE_PUT(dbcb, ip, &rtn);
  else if (ip.block_name.starts_with("QOR-CSTRNG"))
    ENTITY_SHAPE_PUT(dbcb, ENT_INSERT, false, false, &rtn);
  else
    INSERT_BLOCK_PUT(dbcb, ip, &rtn);
  INS_DIM_LAYINF_CLEAR();
  END_INSERT_SHAPE();
}

// A dimension drawn from its block, placed at its insertion point.
void DIMENSION_BLOCK_PUT(uint8_t* dbcb) {
  INS_DIM_LAYINF_SET();
  BEGIN_INSERT_SHAPE();
  DimensParams dp;
  DIMENS_PARAM_GET(&dp);
  InsertParams ip;
  ip.block_name = dp.block_name;
  ip.ins_x = dp.dim_xy[2][0];
  ip.ins_y = dp.dim_xy[2][1];
  ip.ins_z = dp.dim_xy[2][2];
  ip.scl_z = 1.0;
  int32_t rtn = 0;
  INSERT_BLOCK_PUT(dbcb, ip, &rtn);
  END_INSERT_SHAPE();
  INS_DIM_LAYINF_CLEAR();
}

}  // namespace

void ENTITY_PUT(uint8_t* dbcb, int32_t kind, int32_t* RTN) {
  switch (kind) {
    case ENT_INSERT: INSERT_PUT(dbcb); return;
    case ENT_HATCH:
      ++g_run.entities;
      HATCH_SHAPE_PUT(dbcb, false);
      return;
    case SPLINE:
      ++g_run.entities;
      SPLINE_SHAPE_PUT(dbcb, false, RTN);
      return;
    case DIMENSION:
      if (GETENTITIEDXFINJOKEN(_DIMEN) != 0) {
        DIMENSION_BLOCK_PUT(dbcb);
        return;
      }
      break;
    default: break;
  }
  ++g_run.entities;
  if (kind == MTEXT) MTEXT_TEXT_JOIN();
  ENTITY_SHAPE_PUT(dbcb, kind, false, false, RTN);
}

void DXFINCONVERTSUB(uint8_t* dbcb, const std::string& name, bool AutoSize, int32_t CoordMode,
                     bool AutoScale, double Scale, int32_t* RTN) {
  *RTN = DXF_FILE_READ_START(name);
  if (*RTN != 0) return;
  // Its pairs are made ahead while the whole-file check reads it. A file
  // that is not whole is refused before the drawing is touched.
  DXF_FILE_READ_AHEAD();
  if (!DXF_FILE_WHOLE(name)) {
    DXF_FILE_READ_END(RTN);
    *RTN = DXFIN_ERROR_FILE_READ;
    logout(*RTN, "ＤＸＦファイルが途中で終わっているか、ＤＸＦではありません。");
    dout("DXFN,S080," + name);
    return;
  }
  PARA_BUFF_HEAP_INIT(dbcb);
  BLOCKS_BUFF_INIT();
  BREAKKEYINIT();
  CLEAR_TESSARA_FLG();
  DB_ZUBAN_GET(dbcb, &g_run.zuban);
  int32_t curlay = 1;
  GET_MODE_LAYNO(dbcb, &curlay);
  g_run.curlay = static_cast<int16_t>(curlay);
  g_run.stop = false;
  clear_element_refused();
  g_run.arctodim = false;
  g_run.entities = 0;
  g_run.texts_cut = 0;
  g_run.longest_text = 0;
  g_run.scale = Scale;
  g_run.xvec = g_run.yvec = 0.0;
  COORD_TRANS_SET(CoordMode, g_run.curlay, Scale, 0.0, 0.0);
  if (PROCESSDISPLAY()) {
    PROCESSMESSAGEDISPLAY(100);
    qor::PStr m("図形情報変換中");
    PROCESSMESSAGEDISPLAYCHANGE(m.raw());
  }
  bool section = false;
  DxfPair p;
  while (next_pair(&p)) {
    OCS_TRANS_INIT();
    if (p.code == 999 && p.value.find("TESSARA") != std::string::npos) SETTESSARAFLG();
    if (p.code == 0 && p.value == "SECTION") {
      section = true;
      continue;
    }
    if (p.code != 2) continue;
    if (section) {
      if (p.value == "HEADER")
        get_header_section(dbcb, AutoSize, CoordMode, AutoScale, Scale);
      else if (p.value == "TABLES")
        get_tables_section(dbcb, CoordMode);
      else if (p.value == "BLOCKS")
        GET_BLOCKS_SECTION(dbcb, RTN);
      else if (p.value == "ENTITIES")
        get_entities_section(dbcb, CoordMode, RTN);
    }
    section = false;
  }
  int32_t r = 0;
  DXF_FILE_READ_END(&r);
  if (element_refused()) {
    *RTN = ERROR_DISK_FREE_SIZE;
    logout(*RTN, "図面に空きがないため、要素を書き込めません。");
    dout("DXFN,S080," + name);
  } else {
    log_what_was_kept(dbcb);
  }
  BLOCKS_BUFF_FINISH(BLOCK_FILES_MADE());
  PARA_BUFF_HEAP_FINISH();
  if (PROCESSDISPLAY()) PROCESSMESSAGEDISPLAYEND();
}

void DWG2DXFCONVERT(const std::string& dwg, std::string* dxf, int32_t* result) {
  if (PROCESSDISPLAY()) {
    qor::PStr m("ＤＷＧ展開中");
    PROCESSMESSAGEDISPLAYWAIT(m.raw());
  }
  *result = dwg_convert(dwg, DwgMake::Dxf, *dxf);
  if (PROCESSDISPLAY()) PROCESSMESSAGEDISPLAYEND();
}

void DXFINCONVERTMAIN(uint8_t* dbcb, const std::string& name, bool DwgFlag, bool AutoSize,
                      int32_t CoordMode, bool AutoScale, double Scale, bool tqdflg, int32_t* RTN) {
  LOGOUTINIT();
  g_run.tqd_prtout = tqdflg;
  uint8_t dir[256] = {};
  TEMPDIRECTORYGET(dir);
  const std::string work(qor::pstr_view(dir));
  const std::string temp_dwg = work + "########.DWG";
  std::string temp = work + (DwgFlag ? "########.DWG" : "########.DXF");
  delete_file(temp);
  {
    qor::PStr src(name), dst(temp);
    FILECOPY(src.raw(), dst.raw(), RTN);
  }
  if (*RTN != 0) {
    logout(*RTN, "ﾃﾝﾎﾟﾗﾘﾌｧｲﾙのｺﾋﾟｰに失敗しました。");
    dout("####,S080,DxfFile[" + name + "]");
    dout("####,S080,TempDxf[" + temp + "]");
  }
  if (*RTN == 0 && DwgFlag) {
    std::string made;
    DWG2DXFCONVERT(temp_dwg, &made, RTN);
    temp = *RTN == 0 ? made : std::string();
  }
  // The DWG copy goes on every path, a failed conversion included.
  if (DwgFlag) delete_file(temp_dwg);
  if (*RTN == 0) {
    if (PROCESSDISPLAY()) msg("DXF変換初期処理中");
    DXFINCONVERTSUB(dbcb, temp, AutoSize, CoordMode, AutoScale, Scale, RTN);
  }
  if (!temp.empty() && !DwgFlag) delete_file(temp);
  if (DwgFlag) delete_file(work + "########.DXF");
  if (PROCESSDISPLAY()) PROCESSMESSAGEDISPLAYEND();
}

}  // namespace cnvrtr::dxfin
