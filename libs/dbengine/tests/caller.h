// A caller of an engine slot through its exports, and the elements of a
// drawing file as the shared format module reads them: for the engine's
// session tests.
#pragma once

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "dbengine/dbengine.h"
#include "drawfile/store.h"
#include "fixture.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace dbeng::testing {

using Control = void (*)(uint8_t*, int32_t*, uint8_t*);
using Open = void (*)(const uint8_t*, uint8_t*);

// One caller of one slot: its command block and control block.
struct Caller {
  Control control;
  Open open_fn;
  Block blk;

  void cmd(int16_t c) {
    blk.code(c);
    control(&blk.redrawn, &blk.copy_back, blk.b);
  }
  void open(const char* name) {
    qor::PStr n(name);
    open_fn(n.raw(), blk.dbcb());
    cmd(9);
  }
  void write(const std::vector<uint8_t>& bytes) {
    for (size_t done = 0; done < bytes.size();) {
      size_t n = std::min<size_t>(bytes.size() - done, 448);
      qor::st_u16(blk.at(286), uint16_t(n));
      std::memcpy(blk.at(288), bytes.data() + done, n);
      cmd(18);
      done += n;
    }
  }
  std::vector<uint8_t> read_rest() {
    std::vector<uint8_t> out;
    cmd(28);
    size_t left = qor::ld_u16(blk.at(290));
    while (left > 0) {
      size_t n = std::min<size_t>(left, 448);
      qor::st_u16(blk.at(286), uint16_t(n));
      cmd(17);
      out.insert(out.end(), blk.at(288), blk.at(288) + n);
      left -= n;
    }
    return out;
  }
  void append(const std::vector<uint8_t>& e) {
    cmd(13);
    write(e);
  }
  void seek(int32_t n) {
    qor::st_i32(blk.at(286), n);
    cmd(11);
  }
  // Every live element from the first, by external number.
  std::map<int32_t, std::vector<uint8_t>> walk() {
    std::map<int32_t, std::vector<uint8_t>> out;
    for (cmd(12); blk.rtn1() == 0; cmd(14)) {
      cmd(22);
      int32_t n = qor::ld_i32(blk.at(286));
      out[n] = read_rest();
    }
    return out;
  }
};

inline Caller slot1() { return Caller{DBX_CONTROL_X1, ZUMEN_OPEN_LONG_X1, {}}; }
inline Caller slot3() { return Caller{DBX_CONTROL_X3, ZUMEN_OPEN_LONG_X3, {}}; }

// The live elements of a drawing file read with the shared format module
// (a file without page 0 gives the single number -1).
inline std::map<int32_t, std::vector<uint8_t>> file_elements(const std::filesystem::path& p) {
  auto bytes = read_file(p);
  if (bytes.size() < drawfile::kPageSize) return {{-1, {}}};  // no page 0: no drawing
  drawfile::PageStore s;
  s.load(bytes.data(), bytes.size());
  auto at = qor::ld_rec<drawfile::AreaTable>(s.peek(0) + drawfile::kAreaTableOff);
  drawfile::PageMap m;
  m.open(&s, at.capacity);
  drawfile::Directory d;
  d.open(&s, &m, at.elem, drawfile::kElemDir);
  std::map<int32_t, std::vector<uint8_t>> out;
  for (int32_t id = 1; id <= d.count(); ++id) {
    if (id % 128 == 0) continue;
    drawfile::PrmEntry e{};
    d.read(id, &e);
    if (e.page == 0 || (e.deleted & 1) || e.len == 0) continue;
    std::vector<uint8_t> buf(e.len);
    drawfile::AreaPos pos{e.page, e.off};
    m.read(drawfile::kAreaElem, pos, buf.data(), buf.size());
    out[id - id / 128] = buf;
  }
  return out;
}

}  // namespace dbeng::testing
