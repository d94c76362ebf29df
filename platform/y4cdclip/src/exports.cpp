// The C interface of the sheet clipboard: the buffer being filled in
// memory, written whole to run/cdclip/<name> at its end and read back
// from there by every paste.
#include <algorithm>
#include <fstream>
#include <mutex>

#include "buffer.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "y4cdclip/y4cdclip.h"
#include "y4cdocio/item_image.h"
#include "y4cdocio/y4cdocio.h"

using namespace y4cdclip;

namespace {

// Read_buffer gives up with kCdaBadData once it has read more than this, 1 GiB.
constexpr size_t kMaxFile = size_t(1) << 30;

// One state for the whole process. Each exported call holds the mutex from start to end, file and
// document work included; it is not recursive, so these calls must not call one another.
struct State {
  std::mutex m;
  std::string name;  // empty before CdfClipBuffInit
  bool filling = false;
  Buffer fill;
};

State& state() {
  static State s;
  return s;
}

qor::fs::path folder() { return qor::Workspace::run_dir() / "cdclip"; }

qor::HostPath file_of(const std::string& name) { return qor::host_path_in(folder(), name); }

// The buffer as its file holds it: 0, kCdaNotFound when there is none.
int32_t read_buffer(const std::string& name, Buffer& out) {
  qor::HostPath hp = file_of(name);
  if (!hp.ok()) return kCdaNotFound;
  std::ifstream in(hp.path, std::ios::binary);
  if (!in) return kCdaNotFound;
  std::string bytes;
  char buf[65536];
  // The last, short block makes read() fail but still counts its bytes, hence the gcount test. A
  // file of 70000 bytes comes as 65536, then 4464, then 0, which ends the loop.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes.append(buf, size_t(in.gcount()));
    if (bytes.size() > kMaxFile) return kCdaBadData;
  }
  return parse(bytes, out);
}

// The error code keeps a failed removal from throwing; its value is not passed on.
void remove_file(const std::string& name) {
  qor::HostPath hp = file_of(name);
  std::error_code ec;
  if (hp.ok()) qor::fs::remove(hp.path, ec);
}

}  // namespace

extern "C" {

// Leaves the file alone, so a buffer from an earlier run can be pasted at once. A fill in progress
// is dropped.
int32_t CdfClipBuffInit(const char* name, int32_t) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  if (!name || !*name) return kCdaOpenError;
  const std::string n = name;
  // Separators and the drive colon are refused here, which keeps names such as "SUB/X" and "A:X"
  // out; file_of judges the rest.
  if (n.find_first_of("\\/:") != std::string::npos || !file_of(n).ok()) return kCdaOpenError;
  s.name = n;
  s.filling = false;
  s.fill = {};
  return 0;
}

int32_t CdfClipBuffTerm() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  s.name.clear();
  s.filling = false;
  s.fill = {};
  return 0;
}

int32_t CdfClipBuffClear() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  if (s.name.empty()) return kCdaNotFound;
  s.filling = false;
  s.fill = {};
  remove_file(s.name);
  return 0;
}

// Starting again drops an unfinished fill. The file is not touched before CdfClipBuffPutEnd, so
// until then a paste still gets the former contents.
int32_t CdfClipBuffPutSatrt(int32_t kind) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  if (s.name.empty()) return kCdaNotFound;
  if (kind != 1 && kind != 2) return kCdaNotPlaced;
  s.filling = true;
  s.fill = {};
  s.fill.kind = kind;
  return 0;
}

int32_t CdClipBuffPutText(CdaDoc* doc, uint16_t item, int32_t row, int32_t column) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  if (s.name.empty()) return kCdaNotFound;
  if (!s.filling || s.fill.kind != 1) return kCdaNotPlaced;
  CellText c;
  char text[256] = {};
  int32_t rc;
  // The low byte of an item number tells its type. A free cell keeps row and column 0, which marks
  // it in the file.
  if ((item & 0xFF) == kCdaFreeCell) {
    CdaTextRec rec{};
    rc = CdaGetFreCell(doc, item, &rec, text);
    c.attr = cda_text_attr(rec);
  } else {
    // Checked before the places are narrowed to 16 bits, where 65537 would turn into 1.
    if (row < 1 || column < 1 || row > 0xFFFF || column > 0xFFFF) return kCdaBadPlace;
    rc = CdaGetChartCell(doc, item, row, column, &c.attr, text);
    c.row = uint16_t(row), c.column = uint16_t(column);
  }
  // A cell past the chart's edge ends here: nothing is added, the fill stays open, and the caller
  // can take the code as its sign to stop.
  if (rc != 0) return rc;
  // At most 255 bytes, cut at the first zero: the two rules that the file format sets for a text.
  c.text.assign(text, strnlen(text, 255));
  s.fill.cells.push_back(std::move(c));
  return 0;
}

int32_t CdClipBuffPutData(CdaDoc* doc, uint16_t item) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  if (s.name.empty()) return kCdaNotFound;
  if (!s.filling || s.fill.kind != 2) return kCdaNotPlaced;
  std::string im;
  if (int32_t rc = qor::cda::item_image(doc, item, im); rc != 0) return rc;
  // The file holds an item's size in 32 bits.
  if (im.size() > 0xFFFFFFFFu) return kCdaNotPlaced;
  s.fill.items.push_back(std::move(im));
  return 0;
}

int32_t CdfClipBuffPutEnd() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  if (s.name.empty()) return kCdaNotFound;
  if (!s.filling) return kCdaNotPlaced;
  // The fill ends before the write is tried, so after kCdaCopyFailed the caller has to start over
  // with CdfClipBuffPutSatrt.
  s.filling = false;
  const std::string bytes = serialise(s.fill);
  s.fill = {};
  std::error_code ec;
  qor::fs::create_directories(folder(), ec);
  qor::HostPath hp = file_of(s.name);
  if (!hp.ok() || !qor::replace_whole(hp.path, bytes, ".new")) return kCdaCopyFailed;
  return 0;
}

// Reads and checks the whole file at each call. A buffer with no entries still has its kind.
int32_t CdfClipBuffType() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  if (s.name.empty()) return 0;
  Buffer b;
  return read_buffer(s.name, b) == 0 ? b.kind : 0;
}

int32_t CdClipBuffTextGet(CdaDoc* doc, uint16_t item, int32_t row, int32_t column) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  if (s.name.empty()) return kCdaNotFound;
  Buffer b;
  if (int32_t rc = read_buffer(s.name, b); rc != 0) return rc;
  if (b.kind != 1) return kCdaNotPlaced;
  if (b.cells.empty()) return 0;
  char old[256];
  if ((item & 0xFF) == kCdaFreeCell) {
    // The record is read first so that the cell's frame and input kind survive; the text and the
    // other attributes come from the copy.
    CdaTextRec rec{};
    if (int32_t rc = CdaGetFreCell(doc, item, &rec, old); rc != 0) return rc;
    const CellText& c = b.cells.front();
    CdaCellAttr a = c.attr;
    a.kind = cda_text_attr(rec).kind;
    cda_set_text_attr(rec, a);
    return CdaPutFreCell(doc, item, &rec, c.text.c_str());
  }
  CdaChartInf inf{};
  if (int32_t rc = CdaGetChartInf(doc, item, &inf); rc != 0) return rc;
  // Places relative to the first copied cell (a free cell counts as the
  // chart's first).
  int32_t r0 = 0xFFFF, c0 = 0xFFFF;
  // The smallest row and the smallest column are taken separately, so the order of copying does
  // not matter: cells (2,5) and (4,3) give the origin (2,3).
  for (const CellText& c : b.cells) {
    r0 = std::min<int32_t>(r0, std::max<int32_t>(c.row, 1));
    c0 = std::min<int32_t>(c0, std::max<int32_t>(c.column, 1));
  }
  for (const CellText& c : b.cells) {
    // With the origin (1,1) and a paste at (2,2), the copied cell (2,2) goes to (3,3). In a chart
    // of 3 by 3 a copied (3,3) would go to (4,4) and is dropped.
    const int32_t r = row + std::max<int32_t>(c.row, 1) - r0, col = column + std::max<int32_t>(c.column, 1) - c0;
    if (r < 1 || col < 1 || r > inf.rows || col > inf.columns) continue;
    CdaCellAttr own{};
    // A target that cannot be read is passed over and the paste goes on, so a result of 0 does not
    // mean that each cell was written.
    if (CdaGetChartCell(doc, item, r, col, &own, old) != 0) continue;
    CdaCellAttr a = c.attr;
    a.kind = own.kind;
    CdaPutChartCell(doc, item, r, col, &a, c.text.c_str());
  }
  return 0;
}

// Items are added in the order they were copied. The first failure ends the paste with its code,
// and this function does not take back the items added before it.
int32_t CdClipBuffDataGet(CdaDoc* doc, int32_t dx, int32_t dy) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.m);
  if (s.name.empty()) return kCdaNotFound;
  Buffer b;
  if (int32_t rc = read_buffer(s.name, b); rc != 0) return rc;
  if (b.kind != 2) return kCdaNotPlaced;
  for (const std::string& im : b.items)
    if (int32_t rc = qor::cda::add_item_image(doc, reinterpret_cast<const uint8_t*>(im.data()), im.size(), dx, dy);
        rc != 0)
      return rc;
  return 0;
}

}  // extern "C"
