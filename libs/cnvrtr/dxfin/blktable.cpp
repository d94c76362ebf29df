/*
 * Keeps the table of the DXF file's blocks, tying each block name to its work file, base point and
 * insert flag, and reads insert and dimension values out of the parameter buffer. BLOCKS_BUFF_PUT
 * adds a record from the current parameters, the sort reorders the table and rebuilds its name
 * index, and later look-ups go through that index. The text routines at the end use it to reopen a
 * block's work file and scan its pairs. BLOCKS_BUFF_FINISH deletes the work files and releases the
 * table.
 */
#include "dxfin/blktable.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "cnvtext/cnvtext.h"

#include "core/cal_srv.h"
#include "core/workfile.h"
#include "dxfin/pairs.h"
#include "dxfin/params.h"
#include "dxfin/transform.h"
#include "dxfin/values.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr::dxfin {

namespace {

// The index holds positions, not pointers, so it survives growth of the vector, but any reordering
// of the records must be followed by reindex().
struct Table {
  std::vector<BlockRec> recs;
  std::unordered_map<std::string, size_t> index;  // name -> first record
};
Table g;

std::string cut(const std::string& s, size_t n) {
  return s.size() > n ? s.substr(0, qor::safe_cut(s, n, qor::LeadSet::Ext)) : s;
}

// The record of the name, or nullptr. The index keeps look-ups cheap while
// the section is still being read (the table is sorted once, at its end).
BlockRec* find(const std::string& name) {
  // The pointer is good only until the next record is added or the table is sorted.
  const auto it = g.index.find(name);
  return it == g.index.end() ? nullptr : &g.recs[it->second];
}

void reindex() {
  g.index.clear();
  // emplace does not replace an existing key, so of several records with one name the first in
  // table order is found. The sort is stable in both directions, which keeps that the same record
  // before and after sorting.
  for (size_t i = 0; i < g.recs.size(); ++i) g.index.emplace(g.recs[i].full_name, i);
}

void delete_work(const std::string& fname) {
  qor::PStr p(BLOCK_WORK_PATH(fname));
  if (L_FSTAT(p.raw())) FILEDEL(p.raw());
}

// The block's work file as a line source; false when the block is unknown
// or its file does not open.
bool open_block(const std::string& name, BlockFile* f) {
  std::string fnam;
  double x0 = 0, y0 = 0, z0 = 0;
  BLOCKS_FILE_GET(name, &fnam, &x0, &y0, &z0);
  // An empty file name is how BLOCKS_FILE_GET reports an unknown block.
  if (fnam.empty()) return false;
  int32_t rtn = 0;
  BLOCK_FILE_READ_START(f, BLOCK_WORK_PATH(fnam), &rtn);
  return rtn == 0;
}

}  // namespace

std::string BLOCK_WORK_PATH(const std::string& fname) {
  qor::PStr p(fname);
  TEMPFILENAMEMAKE(p.raw());
  return p.str();
}

void BLOCKS_BUFF_INIT() {
  g.recs.clear();
  g.index.clear();
}

void BLOCKS_BUFF_PUT(const std::string& fname, std::string* blknm, int32_t* rtn) {
  // A full table is answered with -1 and leaves the caller's block name as it was.
  if (static_cast<int32_t>(g.recs.size()) >= kBlockMax) {
    *rtn = -1;
    return;
  }
  BlockRec r;
  r.full_name = PARAM_TEXT(2);
  // Only this copy is shortened. Look-ups use the full name, so long names that differ only past
  // the cut stay separate blocks.
  r.block_name = cut(r.full_name, kBlockNameBytes);
  r.file_name = cut(fname, kBlockFileBytes);
  r.x0 = PARAM_REAL(10);
  r.y0 = PARAM_REAL(20);
  r.z0 = PARAM_REAL(30);
  *blknm = r.full_name;
  if (g.recs.empty()) g.recs.reserve(500);
  // Must come before the push: size() is still the new record's position, and the name has not yet
  // been moved away.
  g.index.emplace(r.full_name, g.recs.size());
  g.recs.push_back(std::move(r));
  *rtn = 0;
}

void BLOCKS_QUICK_SORT(bool asending) {
  auto less = [](const BlockRec& a, const BlockRec& b) { return a.full_name < b.full_name; };
  auto more = [](const BlockRec& a, const BlockRec& b) { return a.full_name > b.full_name; };
  if (asending)
    std::stable_sort(g.recs.begin(), g.recs.end(), less);
  else
    std::stable_sort(g.recs.begin(), g.recs.end(), more);
  reindex();
}

void BLOCKS_FILE_GET(const std::string& block_name, std::string* fnam, double* x0, double* y0, double* z0) {
  fnam->clear();
  const BlockRec* r = find(block_name);
  // For an unknown block the base point is left as the caller set it; only the file name is
  // cleared.
  if (r == nullptr) return;
  *fnam = r->file_name;
  *x0 = r->x0;
  *y0 = r->y0;
  *z0 = r->z0;
}

void BLOCKS_INSERT_SET(const std::string& block_name, bool flg) {
  // An unknown name is ignored, and of records sharing a name only the indexed one gets the flag.
  if (BlockRec* r = find(block_name)) r->ins_ari = flg;
}

bool BLOCKS_INSERT_GET(const std::string& block_name) {
  const BlockRec* r = find(block_name);
  return r != nullptr && r->ins_ari;
}

void GET_BLOCKS_INSERT_INF(std::string* blockfile, std::string* blockname) {
  blockfile->clear();
  blockname->clear();
  // Yields the first flagged record in table order, so the answer can change with a sort; both
  // strings stay empty when none is flagged.
  for (const BlockRec& r : g.recs) {
    if (!r.ins_ari) continue;
    *blockfile = r.file_name;
    *blockname = r.full_name;
    return;
  }
}

int32_t BLOCKS_INSERT_COUNT() {
  return static_cast<int32_t>(std::count_if(g.recs.begin(), g.recs.end(), [](const BlockRec& r) { return r.ins_ari; }));
}

int32_t BLOCKS_COUNT() { return static_cast<int32_t>(g.recs.size()); }

const BlockRec* BLOCKS_RECORD(int32_t i) {
  // Counts from 1, so record 1 is recs[0]. The pointer does not outlast a further PUT, a sort or
  // the final clean-up.
  if (i < 1 || i > BLOCKS_COUNT()) return nullptr;
  return &g.recs[static_cast<size_t>(i - 1)];
}

namespace {

// Removes the block files 1..made of `folder` found by one pass over it
// (most blocks were held in memory and have no file: a removal tried per
// name costs a lookup each). False when the folder cannot be listed.
bool remove_block_files(const std::filesystem::path& folder, int32_t made) {
  std::error_code ec;
  std::vector<std::filesystem::path> found;
  char name[32];
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    // Twelve characters is the shortest name the builder makes: BLK, five digits and .WFP.
    if (n.size() < 12 || n.compare(0, 3, "BLK") != 0 || n.compare(n.size() - 4, 4, ".WFP") != 0) continue;
    int32_t k = 0;
    bool digits = true;
    for (size_t i = 3; i + 4 < n.size() && digits; ++i) {
      digits = n[i] >= '0' && n[i] <= '9' && k < 100000000;
      k = k * 10 + (n[i] - '0');
    }
    if (!digits || k < 1 || k > made) continue;
    // Formatting the number again rejects other spellings of it: "BLK000012.WFP" reads as 12, but
    // the builder's name is "BLK00012.WFP", so that file is kept.
    std::snprintf(name, sizeof name, "BLK%05d.WFP", static_cast<int>(k));
    if (n == name) found.push_back(it->path());
  }
  // Nothing has been removed yet at this point, so after a listing that broke off the caller can
  // start over name by name.
  if (ec) return false;
  for (const std::filesystem::path& f : found) ::unlink(f.c_str());
  return true;
}

}  // namespace

void BLOCKS_BUFF_FINISH(int32_t made) {
  // The block files lie in the run's folder, named by this module: the
  // folder is looked up once.
  const qor::HostPath work = qor::host_path(BLOCK_WORK_PATH("BLCKWORK.WFP"));
  char name[32];
  if (work.ok() && made > 0 && remove_block_files(work.path.parent_path(), made)) {
    // removed by one pass over the folder
  } else {
    // The slower way, taken when the folder could not be listed or resolved; for numbers that
    // never had a file, the removal simply finds nothing.
    for (int32_t i = 1; i <= made; ++i) {
      std::snprintf(name, sizeof name, "BLK%05d.WFP", static_cast<int>(i));
      if (work.ok()) ::unlink((work.path.parent_path() / name).c_str());
      else delete_work(name);
    }
  }
  delete_work("BLCKWORK.WFP");
  block_texts_clear();
  BLOCKS_BUFF_INIT();
  // Clearing keeps the capacity; swapping with an empty container gives the memory back.
  std::vector<BlockRec>().swap(g.recs);
  std::unordered_map<std::string, size_t>().swap(g.index);
}

// ------------------------------------------------------- entity parameters
void INSERT_PARAM_GET(InsertParams* p) {
  p->block_name = PARAM_TEXT(2);
  p->ins_x = PARAM_REAL(10);
  p->ins_y = PARAM_REAL(20);
  p->scl_x = PARAM_REAL(41);
  p->scl_y = PARAM_REAL(42);
  // A factor this close to zero would flatten the insert to nothing, so it counts as 1.0. The test
  // is on the size alone, so a mirroring -1.0 is kept.
  if (std::fabs(p->scl_x) < 1e-5) p->scl_x = 1.0;
  if (std::fabs(p->scl_y) < 1e-5) p->scl_y = 1.0;
  ANGS_GET(&p->rotate);
  p->line = cut(PARAM_TEXT(6), 80);
  p->Pen = PARAM_INT(62);
}

void INSERT_PARAM_GET2(InsertParams* p) {
  INSERT_PARAM_GET(p);
  p->ins_z = PARAM_REAL(30);
  p->scl_z = PARAM_REAL(43);
}

void INSERT_OBJ_Z_VECTOR_GET(double* p210, double* p220, double* p230) {
  *p210 = PARAM_REAL(210);
  *p220 = PARAM_REAL(220);
  *p230 = PARAM_REAL(230);
}

void INSERT_OBJ_Z_VECTOR_PUT(double p210, double p220, double p230) {
  PARAM_REAL_SET(210, p210);
  PARAM_REAL_SET(220, p220);
  PARAM_REAL_SET(230, p230);
}

// Types 1 to 5, with or without 128 added, become kinds 4 to 8. Everything else is sorted by its
// rotation into 1 (0 degrees), 2 (90 degrees) or 3 (another angle), and that rotation is written
// back to parameter 50 in its normalised form.
int16_t GET_DIMENSION_KIND() {
  switch (PARAM_INT(70)) {
    case 1: case 129: return 4;
    case 2: case 130: return 5;
    case 3: case 131: return 6;
    case 4: case 132: return 7;
    case 5: case 133: return 8;
    default: break;
  }
  double rot = few_turns(PARAM_REAL(50), 360.0);
  while (rot < 0.0) rot += 360.0;
  while (rot > 360.0) rot -= 360.0;
  // A rotation of -270 is stored as 90 and so gives kind 2.
  PARAM_REAL_SET(50, rot);
  if (std::fabs(rot) <= 1e-5) return 1;
  if (std::fabs(std::fabs(rot) - 90.0) <= 1e-5) return 2;
  return 3;
}

void DIMENS_PARAM_GET(DimensParams* p) {
  p->block_name = PARAM_TEXT(2);
  // Must run before parameter 50 is read below, since it may replace that value with the
  // normalised rotation.
  p->dim_type = GET_DIMENSION_KIND();
  for (int i = 0; i < 7; ++i) {
    // Point i takes its coordinates from codes 10+i, 20+i and 30+i, so the last one comes from 16,
    // 26 and 36.
    p->dim_xy[i][0] = PARAM_REAL(10 + i);
    p->dim_xy[i][1] = PARAM_REAL(20 + i);
    p->dim_xy[i][2] = PARAM_REAL(30 + i);
  }
  p->dim_str = PARAM_TEXT(1);
  p->dim_len = PARAM_REAL(40);
  p->dim_ang = PARAM_REAL(50);
  p->dim_dir = PARAM_REAL(51);
  p->dim_ang2 = PARAM_REAL(52);
  p->dim_str_ang = PARAM_REAL(53);
}

// ------------------------------------------------------- block texts
void DIMENSTEXTINFOGET(std::string* font, double* size, std::string* Moji) {
  font->clear();
  Moji->clear();
  *size = 0.0;
  BlockFile f;
  if (!open_block(PARAM_TEXT(2), &f)) return;
  bool in_text = false;
  DxfPair p;
  while (READ_DXF_PAIR(f, &p)) {
    if (p.code == 0) {
      // The next entity after the first text ends the scan, so later texts in the block have no
      // effect. Within that text, a repeated code overwrites the earlier value.
      if (in_text) break;
      in_text = p.value == "TEXT" || p.value == "MTEXT";
      continue;
    }
    if (!in_text) continue;
    if (p.code == 1) *Moji = p.value;
    else if (p.code == 7) *font = p.value;
    else if (p.code == 40) *size = val_real(p.value);
  }
  int32_t r = 0;
  BLOCK_FILE_READ_END(&f, &r);
}

void CSTRINGINFOGET(double* X, double* y, double* size, double* ang, std::string* font, std::string* Moji) {
  *X = *y = *size = *ang = 0.0;
  font->clear();
  Moji->clear();
  InsertParams ip;
  INSERT_PARAM_GET2(&ip);
  std::string fnam;
  double bx = 0, by = 0, bz = 0;
  BLOCKS_FILE_GET(ip.block_name, &fnam, &bx, &by, &bz);
  // Sets the transform that the INSERT_TRANS calls at the end work from, so it has to come before
  // them.
  INSERT_TRANS_SET(bx, by, bz, ip.ins_x, ip.ins_y, ip.ins_z, ip.scl_x, ip.scl_y, ip.scl_z, ip.rotate);
  double deg = 0.0;
  BlockFile f;
  // Stays -1 for an unknown block, which skips the reading.
  int32_t r = -1;
  if (!fnam.empty()) BLOCK_FILE_READ_START(&f, BLOCK_WORK_PATH(fnam), &r);
  if (r == 0) {
    enum { NONE, TEXT, CIRCLE } in = NONE;
    DxfPair p;
    auto real = [&p] { return val_real(p.value); };
    while (READ_DXF_PAIR(f, &p)) {
      if (p.code == 0) {
        in = p.value == "TEXT" ? TEXT : p.value == "CIRCLE" ? CIRCLE : NONE;
        continue;
      }
      if (in == TEXT) {
        // The strings of all TEXT entities are joined in file order, "AB" and "C" giving "ABC",
        // and held to 80 bytes. The font is the first one named, while the angle is the last one
        // read.
        if (p.code == 1) *Moji = cut(*Moji + std::string(p.value), 80);
        else if (p.code == 7 && font->empty()) *font = p.value;
        else if (p.code == 50) deg = real();
      } else if (in == CIRCLE) {
        if (p.code == 10) *X = real();
        else if (p.code == 20) *y = real();
        else if (p.code == 40) *size = 2.0 * real();
      }
    }
    BLOCK_FILE_READ_END(&f, &r);
  }
  // Also done when no block file was read; the zeros set at the start then go through the
  // transform. The angle is turned in degrees and converted to radians only afterwards, so 90
  // comes out as about 1.5708.
  INSERT_TRANS_POINT(*X, *y);
  INSERT_TRANS_LENGTH(*size);
  INSERT_TRANS_ANGLE(deg);
  *ang = deg * M_PI / 180.0;
}

}  // namespace cnvrtr::dxfin
