#include "dxfin/drawcalls.h"
#include "dxfin/blocks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cnvrtr/result_text.h"
#include "cnvtext/cnvtext.h"
#include "core/elemwrite.h"
#include "core/logfile.h"
#include "core/progress.h"
#include "core/shape_io.h"
#include "dxfin/driver.h"
#include "dxfin/hatch.h"
#include "dxfin/nurbs.h"
#include "dxfin/params.h"
#include "dxfin/prim_checks.h"
#include "dxfin/tables.h"
#include "dxfin/transform.h"
#include "dxfin/values.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr::dxfin {

namespace {

constexpr const char* kRebuildFile = "BLCKWORK.WFP";

int32_t g_made = 0;  // block work files made by this run

// The host folder of the block files being made (BlockOut::open); forgotten
// at the start and end of each BLOCKS section.
struct OutFolder {
  std::string dir;
  std::filesystem::path host;
};
OutFolder g_out_folder;

// The state of the copy of one block into another (ENTITY_BLOCK_PUT).
struct Copy {
  double sx = 1.0, sy = 1.0;
  double x = 0.0;             // the x of the point whose y comes next
  double ecx = 0.0, ecy = 0.0;  // the ellipse's centre as read
  double etx = 0.0, ety = 0.0;  // and transformed
  double ang50 = 0.0;
};
Copy g_copy;

bool stop() {
  DxfInRun& run = dxfin_run();
  run.stop = run.stop || BREAKKEYON() || draw::refused();
  return run.stop;
}

void fail(int32_t code, const char* text, bool reput, int32_t* RTN) {
  *RTN = code;
  dxfin_run().stop = true;
  qor::PStr m(text);
  draw::log(code, m.raw());
  if (reput) {
    qor::PStr d("####,S080,REPUT");
    draw::dout(d.raw());
  }
}

void fail_reference(bool reput, int32_t* RTN) {
  fail(DXFIN_ERROR_BLOCK_FORMAT, cnvrtr::result_message(DXFIN_ERROR_BLOCK_FORMAT), reput, RTN);
}

// A real as written into a block work file: the shortest form that reads
// back to the same double.
std::string real_text(double v) {
  char buf[40];
  for (int digits : {15, 16, 17}) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (digits == 17 || std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

std::string code_line(int32_t code) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%3d", static_cast<int>(code));
  return buf;
}

// World point of a block point under the insert.
void trans_point(double& x, double& y) {
  INSERT_TRANS_POINT(x, y);
  OCS_TO_WCS(x, y, 0.0);
}

std::string block_file_name(int32_t n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "BLK%05d.WFP", static_cast<int>(n));
  return buf;
}

// Reads block definitions from `src`. First pass: the BLOCKS section, each
// block into a work file of its own and registered. Second pass (`rebuild`
// names the block): one block's work file into the rebuild file.
void read_blocks(DxfLines& src, const std::string* rebuild, int32_t* RTN) {
  BlockOut out;
  bool registered = false;
  bool any_insert = false;  // some insert of this block is still to expand
  int32_t kind = ENTITY_OTHER;
  std::string fname, name;
  if (rebuild != nullptr) name = *rebuild;
  DxfPair p;
  while (!stop() && READ_DXF_PAIR(src, &p)) {
    if (p.code == 0 && p.value == "BLOCK") {
      PARAM_BUFF_INIT();
      out.close();
      registered = rebuild != nullptr;
      any_insert = false;
      kind = ENTITY_OTHER;
      if (rebuild == nullptr) {
        fname = block_file_name(++g_made);
        name.clear();
      } else {
        fname = kRebuildFile;
      }
      out.open(BLOCK_WORK_PATH(fname));
      out.pair("  0", "BLOCK");
      continue;
    }
    const bool end = p.code == 0 && (p.value == "ENDSEC" || p.value == "ENDBLK");
    if (p.code == 0 && (end || GET_ENTITY_KIND(p.value) != ENTITY_OTHER)) {
      if (out.is_open()) {
        if (!registered) {
          int32_t r = 0;
          BLOCKS_BUFF_PUT(fname, &name, &r);
          registered = true;
          if (r != 0) {
            fail(DXFIN_ERROR_BLOCK_OVER, cnvrtr::result_message(DXFIN_ERROR_BLOCK_OVER), false, RTN);
            break;
          }
        }
        if (kind == ENT_INSERT) {
          InsertParams ip;
          INSERT_PARAM_GET2(&ip);
          if (ip.block_name == name) {
            fail_reference(rebuild != nullptr, RTN);
            break;
          }
          bool ins = false;
          INSERT_ENTITY_PUT(out, ip, &ins, RTN);
          any_insert = any_insert || ins;
          BLOCKS_INSERT_SET(name, any_insert);
        }
        if (end) {
          out.pair("  0", "ENDBLK");
          out.close();
          BLOCKS_INSERT_SET(name, any_insert);
        } else {
          kind = GET_ENTITY_KIND(p.value);
          if (kind != ENT_INSERT) out.pair(p.raw_code, p.raw_value);
        }
      }
      PARAM_BUFF_INIT();
      if (p.value == "ENDSEC") break;
      continue;
    }
    if (out.is_open() && kind != ENT_INSERT && kind != ENTITY_OTHER) out.pair(p.raw_code, p.raw_value);
    // The buffer is read here only for the block's own groups (its name
    // and base point, until it is registered) and for an insert; the
    // groups of the other entities are copied as they stand.
    if (!registered || kind == ENT_INSERT) PARAM_BUFF_PUT(p);
  }
}

// Names of the inserts a block's work file still holds.
std::vector<std::string> inserts_of(const std::string& fname) {
  std::vector<std::string> names;
  BlockFile f;
  int32_t r = 0;
  BLOCK_FILE_READ_START(&f, BLOCK_WORK_PATH(fname), &r);
  if (r != 0) return names;
  bool in_insert = false;
  DxfPair p;
  while (READ_DXF_PAIR(f, &p)) {
    if (p.code == 0)
      in_insert = p.value == "INSERT";
    else if (in_insert && p.code == 2)
      names.emplace_back(p.value);
  }
  BLOCK_FILE_READ_END(&f, &r);
  return names;
}

// The bytes of a work file (suite path); false when it cannot be read.
bool read_whole(const std::string& name, std::string* out) {
  const qor::HostPath hp = qor::host_path(name);
  std::FILE* fp = hp.ok() ? std::fopen(hp.path.c_str(), "rb") : nullptr;
  if (fp == nullptr) return false;
  char buf[65536];
  for (size_t got; (got = std::fread(buf, 1, sizeof buf, fp)) > 0;) out->append(buf, got);
  const bool ok = std::ferror(fp) == 0;
  std::fclose(fp);
  return ok;
}

// Rebuilds one block: its inserts expanded again into the rebuild file,
// which then replaces its work file. False when the file does not open.
bool rebuild_block(const std::string& fname, const std::string& name, int32_t* RTN) {
  BlockFile f;
  int32_t r = 0;
  BLOCK_FILE_READ_START(&f, BLOCK_WORK_PATH(fname), &r);
  if (r != 0) return false;
  read_blocks(f, &name, RTN);
  BLOCK_FILE_READ_END(&f, &r);
  if (dxfin_run().stop) return true;
  const std::string from = BLOCK_WORK_PATH(kRebuildFile), to = BLOCK_WORK_PATH(fname);
  // The rebuild replaces the block's text held in memory or its file,
  // whichever of them holds the rebuild or the block.
  std::string_view text, held;
  std::string bytes;
  bool have = block_text_find(from, &text);
  if (!have && block_text_find(to, &held)) {
    if (!read_whole(from, &bytes)) return false;
    text = bytes;
    have = true;
  }
  if (have) {
    BlockOut out;
    if (!out.open(to)) return false;
    out.raw(text);
    return out.close();
  }
  qor::PStr src(from), dst(to);
  FILECOPY(src.raw(), dst.raw(), &r);
  return r == 0;
}

bool flagged(const std::string& name) { return BLOCKS_INSERT_GET(name); }

// Opens the block file of an insert; false, *RTN -1, when the block has no
// file or it cannot be read.
// The folder of the block files read back, looked up once while the
// workspace stays the same (forgotten at the start of each BLOCKS
// section): every block file lies in the run's folder, named by this
// module.
// Whether the file part of `path` (from `at`) is plain ASCII, the names
// this module makes: only those are joined to a folder looked up before;
// any other name goes through the workspace layer, which maps it.
bool plain_name(const std::string& path, size_t at) {
  for (size_t i = at; i < path.size(); ++i)
    if (static_cast<unsigned char>(path[i]) >= 0x80) return false;
  return true;
}

struct InFolder {
  std::string dir;
  std::filesystem::path host;
  uint64_t workspace = 0;
};
InFolder g_in_folder;

bool open_insert_block(const std::string& fnam, BlockFile* f, int32_t* RTN) {
  int32_t r = -1;
  if (!fnam.empty()) {
    const std::string path = BLOCK_WORK_PATH(fnam);
    if (BLOCK_FILE_READ_HELD_PAIRS(f, path)) return true;
    const std::string dir = path.substr(0, qor::name_start(path));
    const uint64_t ws = qor::Workspace::generation();
    if (!dir.empty() && dir == g_in_folder.dir && ws == g_in_folder.workspace && plain_name(path, dir.size())) {
      BLOCK_FILE_READ_HOST(f, g_in_folder.host / path.substr(dir.size()), &r);
    } else if (qor::HostPath hp = qor::host_path(path); hp.ok()) {
      BLOCK_FILE_READ_HOST(f, hp.path, &r);
      if (r == 0 && !dir.empty()) g_in_folder = InFolder{dir, hp.path.parent_path(), ws};
    }
  }
  if (r != 0) {
    *RTN = -1;
    return false;
  }
  return true;
}

// Reads an opened block file up to its next code-0 pair, the groups before
// it into the parameter buffer; false at the end of the file or on a stop.
bool next_entity_pair(BlockFile& f, DxfPair* p) {
  while (!stop() && READ_DXF_PAIR(f, p)) {
    if (p->code == 0) return true;
    PARAM_BUFF_PUT(*p);
  }
  return false;
}

}  // namespace

// ------------------------------------------------------------ BlockOut
bool BlockOut::open(const std::string& path) {
  close();
  // The folder is looked up once: a new name costs the workspace layer a
  // scan of the folder for a case variant, and a run makes up to 25,000
  // block files in its own folder, all named by this module in capitals.
  std::string& folder = g_out_folder.dir;
  std::filesystem::path& host_folder = g_out_folder.host;
  const std::string dir = path.substr(0, qor::name_start(path));
  const std::string name = path.substr(dir.size());
  if (plain_name(path, dir.size())) {
    text_ = block_text_create(path);
    if (text_ >= 0) return true;
  }
  std::filesystem::path host;
  if (!dir.empty() && dir == folder && plain_name(path, dir.size())) {
    host = host_folder / name;
  } else {
    qor::HostPath hp = qor::host_path(path);
    if (!hp.ok()) return false;
    host = hp.path;
    folder = dir;
    host_folder = host.parent_path();
  }
  fp_ = std::fopen(host.c_str(), "wb");
  return fp_ != nullptr;
}

void BlockOut::pair(std::string_view code, std::string_view value) {
  if (text_ >= 0) {
    block_text_append(text_, code, "\r\n", value, "\r\n");
    return;
  }
  if (fp_ == nullptr) return;
  std::fwrite(code.data(), 1, code.size(), fp_);
  std::fwrite("\r\n", 1, 2, fp_);
  std::fwrite(value.data(), 1, value.size(), fp_);
  std::fwrite("\r\n", 1, 2, fp_);
}

void BlockOut::raw(std::string_view bytes) {
  if (text_ >= 0) {
    block_text_append(text_, bytes);
  } else if (fp_ != nullptr) {
    failed_ = failed_ || std::fwrite(bytes.data(), 1, bytes.size(), fp_) != bytes.size();
  }
}

bool BlockOut::close() {
  bool ok = !failed_;
  if (fp_ != nullptr) ok = std::fclose(fp_) == 0 && ok;
  fp_ = nullptr;
  text_ = -1;
  failed_ = false;
  return ok;
}

// ------------------------------------------------------------ the section
int32_t BLOCK_FILES_MADE() { return g_made; }

void GET_BLOCKS_SECTION(uint8_t* dbcb, int32_t* RTN) {
  (void)dbcb;
  held_pairs_stop();
  g_made = 0;
  g_out_folder = OutFolder{};
  g_in_folder = InFolder{};
  read_blocks(dxf_file(), nullptr, RTN);
  if (!dxfin_run().stop) {
    INSERT_ENTITY_REPUT(RTN);
    BLOCKS_QUICK_SORT(true);
  }
  g_out_folder = OutFolder{};
  // The blocks are written: their pairs are made ahead of the inserts.
  if (!dxfin_run().stop) held_pairs_start();
}

void INS_DUMMY_PUT(BlockOut& out, const std::string& name, double x, double y, double sx, double sy, double rot,
                   int32_t* RTN) {
  (void)RTN;
  out.pair("  0", "INSERT");
  out.pair("  8", "0");
  out.pair("  2", name);
  out.pair(" 10", real_text(x));
  out.pair(" 20", real_text(y));
  out.pair(" 41", real_text(sx));
  out.pair(" 42", real_text(sy));
  out.pair(" 50", real_text(rot * 180.0 / M_PI));
}

void INSERT_ENTITY_PUT(BlockOut& out, const InsertParams& ip, bool* ins_ari, int32_t* RTN) {
  *ins_ari = false;
  std::string fnam;
  double bx = 0, by = 0, bz = 0;
  BLOCKS_FILE_GET(ip.block_name, &fnam, &bx, &by, &bz);
  if (fnam.empty()) {
    INS_DUMMY_PUT(out, ip.block_name, ip.ins_x, ip.ins_y, ip.scl_x, ip.scl_y, ip.rotate, RTN);
    *ins_ari = true;
    return;
  }
  INSERT_TRANS_SET(bx, by, bz, ip.ins_x, ip.ins_y, ip.ins_z, ip.scl_x, ip.scl_y, ip.scl_z, ip.rotate);
  g_copy = Copy{};
  g_copy.sx = ip.scl_x;
  g_copy.sy = ip.scl_y;
  PARAM_BUFF_INIT();
  BEGIN_INSERT_SHAPE();
  BlockFile f;
  int32_t r = 0;
  BLOCK_FILE_READ_START(&f, BLOCK_WORK_PATH(fnam), &r);
  if (r == 0) {
    int32_t kind = ENTITY_OTHER;
    DxfPair p;
    while (READ_DXF_PAIR(f, &p)) {
      if (p.code == 0) {
        if (p.value == "ENDBLK") break;
        kind = GET_ENTITY_KIND(p.value);
        PARAM_BUFF_INIT();
      }
      if (kind == ENTITY_OTHER) continue;
      ENTITY_BLOCK_PUT(out, kind, p, RTN);
      // Any insert copied (a placeholder) leaves this block to the second pass.
      if (kind == ENT_INSERT) *ins_ari = true;
    }
    BLOCK_FILE_READ_END(&f, &r);
  }
  END_INSERT_SHAPE();
}

void ENTITY_BLOCK_PUT(BlockOut& out, int32_t entity, const DxfPair& p, int32_t* RTN) {
  (void)RTN;
  std::string value(p.raw_value);
  std::erase(value, ' ');
  const int32_t code = p.code;
  Copy& c = g_copy;
  if (code >= 10 && code <= 14) {
    c.x = val_real(value);
    return;
  }
  if (code >= 20 && code <= 24) {
    double x = c.x, y = val_real(value);
    if (entity == ELLIPSE && code == 21) {
      x += c.ecx;
      y += c.ecy;
      trans_point(x, y);
      out.pair(" 11", real_text(x - c.etx));
      out.pair(" 21", real_text(y - c.ety));
      return;
    }
    if (entity == ELLIPSE && code == 20) {
      c.ecx = x;
      c.ecy = y;
    }
    trans_point(x, y);
    if (entity == ELLIPSE && code == 20) {
      c.etx = x;
      c.ety = y;
    }
    out.pair(code_line(code - 10), real_text(x));
    out.pair(code_line(code), real_text(y));
    return;
  }
  if (code == 40 && entity != ELLIPSE) {
    double len = val_real(value);
    INSERT_TRANS_LENGTH(len);
    out.pair(p.raw_code, real_text(len));
    return;
  }
  if (code == 42 && (entity == LWPOLYLINE || entity == VERTEX) && c.sx * c.sy < 0.0) {
    out.pair(p.raw_code, real_text(-val_real(value)));
    return;
  }
  if (code == 50 || code == 51) {
    if (entity == ENT_ARC) {
      if (code == 50) {
        c.ang50 = val_real(value);
        return;
      }
      double s = c.ang50, e = val_real(value);
      INSERT_TRANS_ANGLE(s);
      INSERT_TRANS_ANGLE(e);
      if (c.sx * c.sy < 0.0) std::swap(s, e);
      out.pair(" 50", real_text(s));
      out.pair(" 51", real_text(e));
      return;
    }
    double a = val_real(value);
    INSERT_TRANS_ANGLE(a);
    out.pair(p.raw_code, real_text(a));
    return;
  }
  out.pair(p.raw_code, p.raw_value);
}

void INSERT_ENTITY_REPUT(int32_t* RTN) {
  while (!stop() && BLOCKS_INSERT_COUNT() > 0) {
    std::string file, name;
    GET_BLOCKS_INSERT_INF(&file, &name);
    // Depth first: a block is rebuilt once every block it inserts is
    // complete. A name that no block defines, or one already on the path
    // (a cycle, through one block or several), can never be resolved.
    std::vector<std::string> path{name};
    std::unordered_set<std::string> on_path{name};
    while (!path.empty() && !stop()) {
      const std::string cur = path.back();
      std::string cur_file;
      double bx = 0, by = 0, bz = 0;
      BLOCKS_FILE_GET(cur, &cur_file, &bx, &by, &bz);
      std::string next;
      bool bad = false;
      for (const std::string& dep : inserts_of(cur_file)) {
        std::string dep_file;
        BLOCKS_FILE_GET(dep, &dep_file, &bx, &by, &bz);
        if (dep_file.empty() || on_path.count(dep) != 0) {
          bad = true;
          break;
        }
        if (flagged(dep)) {
          next = dep;
          break;
        }
      }
      if (!bad && next.empty()) {
        bad = !rebuild_block(cur_file, cur, RTN) || (!stop() && flagged(cur));
        if (stop()) return;
      }
      if (bad) {
        fail_reference(true, RTN);
        return;
      }
      if (!next.empty()) {
        path.push_back(next);
        on_path.insert(next);
        continue;
      }
      on_path.erase(cur);
      path.pop_back();
    }
  }
}

// ------------------------------------------------------------ ENTITIES
void INSERT_BLOCK_PUT(uint8_t* dbcb, const InsertParams& ip, int32_t* RTN) {
  double z1 = 0, z2 = 0, z3 = 0;
  INSERT_OBJ_Z_VECTOR_GET(&z1, &z2, &z3);
  std::string fnam;
  double bx = 0, by = 0, bz = 0;
  BLOCKS_FILE_GET(ip.block_name, &fnam, &bx, &by, &bz);
  INSERT_TRANS_SET(bx, by, bz, ip.ins_x, ip.ins_y, ip.ins_z, ip.scl_x, ip.scl_y, ip.scl_z, ip.rotate);
  BlockFile f;
  if (!open_insert_block(fnam, &f, RTN)) return;
  const bool mirror = ip.scl_x * ip.scl_y < 0.0;
  int32_t kind = ENTITY_OTHER;
  DxfPair p;
  while (next_entity_pair(f, &p)) {
    if (p.value == "VERTEX") {
      PARAM_VERTEX_START();
      continue;
    }
    if (kind != ENTITY_OTHER) {
      PARAM_BUFF_PUT_END();
      INSERT_OBJ_Z_VECTOR_PUT(z1, z2, z3);
      if (kind == MTEXT) MTEXT_TEXT_JOIN();
      if (kind == ENT_HATCH)
        HATCH_SHAPE_PUT(dbcb, true);
      else if (kind == SPLINE)
        SPLINE_SHAPE_PUT(dbcb, true, RTN);
      else
        ENTITY_SHAPE_PUT(dbcb, kind, true, mirror, RTN);
    }
    if (p.value == "ENDBLK" || p.value == "ENDSEC") break;
    kind = GET_ENTITY_KIND(p.value);
    PARAM_BUFF_INIT();
    ENTITY_SIDE_START(kind, true, mirror);
  }
  int32_t r = 0;
  BLOCK_FILE_READ_END(&f, &r);
}

void INSERT_AMEASURE_PUT(uint8_t* dbcb, const InsertParams& ip, int32_t* RTN) {
  std::string fnam;
  double bx = 0, by = 0, bz = 0;
  BLOCKS_FILE_GET(ip.block_name, &fnam, &bx, &by, &bz);
  INSERT_TRANS_SET(bx, by, 0.0, ip.ins_x, ip.ins_y, 0.0, ip.scl_x, ip.scl_y, 1.0, ip.rotate);
  BlockFile f;
  if (!open_insert_block(fnam, &f, RTN)) return;
  const bool mirror = ip.scl_x * ip.scl_y < 0.0;
  int32_t kind = ENTITY_OTHER;
  DxfPair p;
  while (next_entity_pair(f, &p)) {
    if (kind == ENT_ARC) {
      PARAM_BUFF_PUT_END();
      dxfin_run().arctodim = true;
      ENTITY_SHAPE_PUT(dbcb, kind, true, mirror, RTN);
      dxfin_run().arctodim = false;
      break;
    }
    if (p.value == "ENDBLK" || p.value == "ENDSEC") break;
    kind = GET_ENTITY_KIND(p.value);
    PARAM_BUFF_INIT();
  }
  int32_t r = 0;
  BLOCK_FILE_READ_END(&f, &r);
}

void INSERT_SYMMARK_PUT(uint8_t* dbcb, const InsertParams& ip, int32_t* RTN) {
  (void)RTN;
  const bool symbol = ip.block_name.find("QOR-SYMBOL") != std::string::npos;
  int16_t lay = 0, pen = 0;
  LAYPEN_GET(false, &lay, &pen);
  std::string num = ip.block_name;
  std::erase(num, ' ');
  size_t at = num.find("QOR-SYMBOL");
  if (at == std::string::npos) at = num.find("QOR-PLOTMK");
  if (at != std::string::npos) num.erase(at, 10);
  const int16_t no = val_int(num);
  double x = ip.ins_x, y = ip.ins_y, size = std::fabs(ip.scl_x + ip.scl_y) / 2.0;
  COORD_TRANS_POINT(dbcb, x, y);
  COORD_TRANS_LENGTH(dbcb, size);
  shape s{};
  if (symbol) {
    double ang = ip.rotate;
    COORD_TRANS_ANGLE(dbcb, ang);
    s.usymbol.pkd = PKD_USymbol;
    s.usymbol.layno = lay;
    s.usymbol.vfno = DXFIN_ZUBAN();
    s.usymbol.penno = pen;
    s.usymbol.symno = no;
    s.usymbol.size = size;
    s.usymbol.X = x;
    s.usymbol.y = y;
    s.usymbol.ang = ang;
  } else {
    s.mark.pkd = PKD_MARK;
    s.mark.layno = lay;
    s.mark.vfno = DXFIN_ZUBAN();
    s.mark.penno = pen;
    s.mark.mkno = no;
    s.mark.size = size;
    s.mark.X = x;
    s.mark.y = y;
  }
  if (!DB_SHAPE_OK(s)) return;
  draw::eof(dbcb);
  draw::write(dbcb, s);
  draw::close(dbcb);
}

}  // namespace cnvrtr::dxfin
