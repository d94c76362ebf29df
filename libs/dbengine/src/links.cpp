// Element links (storage area 6), the cross reference (LNK_XRF, XRF_MAIN)
// kept in two work files beside the drawing, and the shared-memory blocks
// of other processes.
#include <cstdio>
#include <cstring>
#include <map>
#include <algorithm>
#include <array>

#include "engine.h"
#include "outside.h"
#include "qcore/paths.h"
#include "y4nubexd/y4nubexd.h"

namespace dbeng {

// A work file of 2048-byte pages numbered from 1, held in memory while it
// is open and written back at close.
struct Engine::XrfFile {
  fs::path path;
  std::map<int32_t, std::array<uint8_t, 2048>> pages;
  std::map<int32_t, bool> changed;
  int32_t count = 0;

  bool open(const std::string& name) {
    auto hp = qor::host_path(name);
    if (!hp.ok()) return false;
    path = hp.path;
    pages.clear();
    changed.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    count = 0;
    if (f) {
      std::array<uint8_t, 2048> pg{};
      while (std::fread(pg.data(), 1, 2048, f) == 2048) pages[++count] = pg;
      std::fclose(f);
    }
    if (count == 0) {
      for (int32_t p = 1; p <= 10; ++p) {
        pages[p] = {};
        changed[p] = true;
      }
      count = 10;
    }
    return true;
  }
  uint8_t* page(int32_t p, bool write) {
    auto it = pages.find(p);
    if (it == pages.end()) it = pages.emplace(p, std::array<uint8_t, 2048>{}).first;
    if (p > count) count = p;
    if (write) changed[p] = true;
    return it->second.data();
  }
  // Writes the changed pages back; false when one could not be written.
  bool close() {
    if (path.empty()) return true;
    bool ok = true;
    if (!changed.empty()) {
      FILE* f = std::fopen(path.c_str(), "r+b");
      if (!f) f = std::fopen(path.c_str(), "w+b");
      ok = f != nullptr;
      if (f) {
        static const uint8_t zero[2048] = {};
        for (int32_t p = 1; p <= count && ok; ++p) {
          auto it = pages.find(p);
          bool ch = changed.count(p) != 0;
          if (!ch) continue;
          ok = std::fseek(f, long(p - 1) * 2048, SEEK_SET) == 0 &&
               std::fwrite(it != pages.end() ? it->second.data() : zero, 1, 2048, f) == 2048;
        }
        ok = std::fclose(f) == 0 && ok;
      }
    }
    pages.clear();
    changed.clear();
    path.clear();
    return ok;
  }
};

Engine::Engine(SlotConfig c) : EngineRecords(c) {}
Engine::~Engine() = default;

// ------------------------------------------------------------- link table

// LNK_ENTRY_GET and its value twin.
void Engine::lnk_entry(int32_t n, int32_t& key, int32_t& value) {
  key = value = 0;
  if (cfg_.reduced || n < 1 || n > lnk_high_) return;
  uint8_t e[8];
  int32_t p = (n - 1) / 256 + 1, o = ((n - 1) % 256) * 8 + 1;
  area_read(p, o, 8, e, 6);
  key = qor::ld_i32(e);
  value = qor::ld_i32(e + 4);
}

void Engine::lnk_set(int32_t n, int32_t key, int32_t value) {
  // Links belong to elements of the drawing: a number beyond them would
  // fill the table with zero entries up to it.
  if (cfg_.reduced || n < 1 || n > std::max(id_conv(dir_.count, 2), lnk_high_)) return;
  // Every page of the table from the first new entry to entry n must be had
  // before anything is written: a damaged map may claim link pages it does
  // not hold and have none free, and a page that cannot be had is asked
  // once, so the walk takes a step per page of the table, never one per
  // entry over the whole map. The entries between are zero, a page's run
  // at a time.
  const int32_t first = n > lnk_high_ ? std::max(lnk_high_, 0) + 1 : n;
  for (int32_t p = (first - 1) / 256 + 1; p <= (n - 1) / 256 + 1; ++p) {
    int32_t phys = -1;
    if (area_room(6, p, 1, 2048)) page_map(6, p, phys);
    if (phys < 1) {
      db_error_set(3);
      return;
    }
  }
  static const uint8_t zero[2048] = {};
  for (int32_t i = first; i < n;) {
    const int32_t run = std::min(n - i, 256 - (i - 1) % 256);
    int32_t p = (i - 1) / 256 + 1, o = ((i - 1) % 256) * 8 + 1;
    area_write(p, o, run * 8, zero, 6);
    i += run;
  }
  if (n > lnk_high_) lnk_high_ = n;
  uint8_t e[8];
  qor::st_i32(e, key);
  qor::st_i32(e + 4, value);
  int32_t p = (n - 1) / 256 + 1, o = ((n - 1) % 256) * 8 + 1;
  area_write(p, o, 8, e, 6);
  if (key != 0) xrf_add(key, n);
}

// The next element after `prev` (from the first when prev < 1) whose link
// entry holds `key`, read from the link table itself, so that it answers on
// every system (the cross reference exists only on some) and never gives an
// element whose link has since changed; -1 when there is none.
int32_t Engine::lnk_next(int32_t key, int32_t prev) {
  if (cfg_.reduced || key == 0 || prev >= lnk_high_) return -1;
  uint8_t page[2048];
  int32_t loaded = 0;
  for (int32_t n = prev < 1 ? 1 : prev + 1; n > 0 && n <= lnk_high_; ++n) {
    int32_t p = (n - 1) / 256 + 1;
    if (p != loaded) {
      loaded = p;
      int32_t o = 1;
      area_read(p, o, 2048, page, 6);
    }
    if (qor::ld_i32(page + ((n - 1) % 256) * 8) == key) return n;
  }
  return -1;
}

// ---------------------------------------------------------- cross reference

namespace {
constexpr int kNodeSlots = 5;
}

void Engine::xrf_files_open() {
  xrf_open_ = false;
  xrf_work_key_ = 0;
  xrf_work_.clear();
  xrf_read_pos_ = 0;
  xrf_work_loaded_ = false;
  if (cfg_.reduced || xrf_names_[0].empty()) return;
  bool rebuild = !out::exists(xrf_names_[0]);
  xrf_key_ = std::make_unique<XrfFile>();
  xrf_node_ = std::make_unique<XrfFile>();
  if (!xrf_key_->open(xrf_names_[0]) || !xrf_node_->open(xrf_names_[1])) {
    xrf_key_.reset();
    xrf_node_.reset();
    return;
  }
  xrf_open_ = true;
  if (rebuild) {
    for (int32_t n = 1; n <= lnk_high_; ++n) {
      int32_t k, v;
      uint8_t e[8];
      int32_t p = (n - 1) / 256 + 1, o = ((n - 1) % 256) * 8 + 1;
      area_read(p, o, 8, e, 6);
      k = qor::ld_i32(e);
      v = qor::ld_i32(e + 4);
      (void)v;
      if (k > 0) xrf_add(k, n);
    }
  }
}

void Engine::lnk_open() {
  // A damaged header's count beyond the link pages of the map (or below
  // none) is cut back to them, so that walks over the table end with it. A
  // reduced slot has no table and keeps the field as it stands.
  lnk_high_ = qor::ld_i32(hdr_ + 78);
  if (!cfg_.reduced) lnk_high_ = std::clamp<int32_t>(lnk_high_, 0, 256 * area_pages(6));
  xrf_files_open();
}

void Engine::lnk_close() {
  if (xrf_open_) {
    xrf_write_back();
    const bool keys = xrf_key_->close();
    const bool nodes = xrf_node_->close();
    // The cross reference is derived from the link table: when it could
    // not be written whole its files go, and the next open builds it again
    // instead of trusting a torn one.
    if (!keys || !nodes)
      for (const auto& f : xrf_names_) out::remove_file(f);
  }
  xrf_key_.reset();
  xrf_node_.reset();
  xrf_open_ = false;
  xrf_work_.clear();
  xrf_work_key_ = 0;
  xrf_work_loaded_ = false;
}

int32_t Engine::xrf_root(int32_t key) {
  if (!xrf_open_ || key < 1) return 0;
  int32_t high = qor::ld_i32(xrf_key_->page(1, false));
  if (key > high) return 0;
  return qor::ld_i32(xrf_key_->page((key - 1) / 512 + 2, false) + ((key - 1) % 512) * 4);
}

void Engine::xrf_root_set(int32_t key, int32_t root) {
  uint8_t* p1 = xrf_key_->page(1, true);
  if (key > qor::ld_i32(p1)) qor::st_i32(p1, key);
  qor::st_i32(xrf_key_->page((key - 1) / 512 + 2, true) + ((key - 1) % 512) * 4, root);
}

void Engine::xrf_node_rw(int32_t n, uint8_t node[22], bool write) {
  uint8_t* pg = xrf_node_->page((n - 1) / 93 + 2, write) + ((n - 1) % 93) * 22;
  if (write) std::memcpy(pg, node, 22);
  else std::memcpy(node, pg, 22);
}

int32_t Engine::xrf_node_new() {
  uint8_t* p1 = xrf_node_->page(1, true);
  int32_t head = qor::ld_i32(p1 + 4);
  if (head > 0) {
    uint8_t node[22];
    xrf_node_rw(head, node, false);
    qor::st_i32(p1 + 4, qor::ld_i32(node));
    return head;
  }
  int32_t n = qor::ld_i32(p1) + 1;
  qor::st_i32(p1, n);
  return n;
}

void Engine::xrf_node_free_tree(int32_t root) {
  if (root <= 0) return;
  std::vector<int32_t> todo{root};
  for (size_t i = 0; i < todo.size() && i < 1000000; ++i) {
    uint8_t node[22];
    xrf_node_rw(todo[i], node, false);
    if (node[20] > 1)
      for (int s = 0; s < node[21] && s < kNodeSlots; ++s)
        if (qor::ld_i32(node + 4 * s) > 0) todo.push_back(qor::ld_i32(node + 4 * s));
    uint8_t* p1 = xrf_node_->page(1, true);
    uint8_t freed[22] = {};
    qor::st_i32(freed, qor::ld_i32(p1 + 4));
    xrf_node_rw(todo[i], freed, true);
    qor::st_i32(p1 + 4, todo[i]);
  }
}

void Engine::xrf_load(int32_t key) {
  xrf_work_key_ = key;
  xrf_work_.clear();
  xrf_read_pos_ = 0;
  xrf_work_loaded_ = true;
  int32_t root = xrf_root(key);
  if (root <= 0) return;
  // Depth-first in slot order gives the elements in order.
  std::vector<int32_t> stack{root};
  size_t guard = 0;
  while (!stack.empty() && ++guard < 2000000) {
    int32_t n = stack.back();
    stack.pop_back();
    uint8_t node[22];
    xrf_node_rw(n, node, false);
    int cnt = node[21] > kNodeSlots ? kNodeSlots : node[21];
    if (node[20] <= 1) {
      for (int s = 0; s < cnt; ++s)
        if (qor::ld_i32(node + 4 * s) != 0) xrf_work_.push_back(qor::ld_i32(node + 4 * s));
    } else {
      for (int s = cnt - 1; s >= 0; --s)
        if (qor::ld_i32(node + 4 * s) > 0) stack.push_back(qor::ld_i32(node + 4 * s));
    }
  }
}

void Engine::xrf_write_back() {
  if (!xrf_open_ || !xrf_work_loaded_ || xrf_work_key_ < 1) return;
  int32_t k = xrf_work_key_;
  xrf_node_free_tree(xrf_root(k));
  std::vector<int32_t> level = xrf_work_;
  uint8_t lv = 1;
  if (level.empty()) {
    xrf_root_set(k, 0);
    return;
  }
  for (;;) {
    std::vector<int32_t> up;
    for (size_t i = 0; i < level.size(); i += kNodeSlots) {
      uint8_t node[22] = {};
      size_t cnt = std::min<size_t>(kNodeSlots, level.size() - i);
      for (size_t s = 0; s < cnt; ++s) qor::st_i32(node + 4 * s, level[i + s]);
      node[20] = lv;
      node[21] = uint8_t(cnt);
      int32_t n = xrf_node_new();
      xrf_node_rw(n, node, true);
      up.push_back(n);
    }
    if (up.size() == 1) {
      xrf_root_set(k, up[0]);
      return;
    }
    level.swap(up);
    ++lv;
  }
}

void Engine::xrf_add(int32_t key, int32_t elem) {
  if (!xrf_open_ || key < 1) return;
  if (!(xrf_work_loaded_ && key == xrf_work_key_)) {
    xrf_write_back();
    xrf_load(key);
  }
  xrf_work_.push_back(elem);
}

// LNK_XRF_FIND.
int32_t Engine::xrf_find(int32_t key, int32_t prev, int16_t mode) {
  if (cfg_.reduced || !xrf_open_ || mode != 0) return -1;
  if (prev <= 0) {
    if (!(xrf_work_loaded_ && key == xrf_work_key_)) {
      xrf_write_back();
      xrf_load(key);
    }
    xrf_read_pos_ = 0;
    if (xrf_work_.empty()) return -1;
    return xrf_work_[xrf_read_pos_++];
  }
  if (xrf_read_pos_ >= xrf_work_.size()) return -1;
  return xrf_work_[xrf_read_pos_++];
}

void Engine::xrf_drop(int32_t key) {
  if (!xrf_open_ || key < 1) return;
  if (!(xrf_work_loaded_ && key == xrf_work_key_)) {
    xrf_write_back();
    xrf_load(key);
  }
  xrf_work_.clear();
  xrf_read_pos_ = 0;
  xrf_write_back();
}

void Engine::xrf_drop_view(int32_t key, int16_t vf) {
  if (!xrf_open_ || key < 1) return;
  if (!(xrf_work_loaded_ && key == xrf_work_key_)) {
    xrf_write_back();
    xrf_load(key);
  }
  std::vector<int32_t> keep;
  for (int32_t e : xrf_work_) {
    int16_t len_kind_layer = 0;
    (void)len_kind_layer;
    uint16_t len;
    uint8_t del;
    bool ch;
    int16_t k, l, v;
    // PRM_VFBYTE_GET: the view-field byte v.
    prm_info_get(e, len, del, ch, k, l, v);
    if (v != vf) keep.push_back(e);
  }
  xrf_work_ = keep;
  xrf_read_pos_ = 0;
  xrf_write_back();
}

void Engine::links(int16_t code, uint8_t* a) {
  if (cfg_.reduced) {
    switch (code) {
      case 48: qor::st_i32(a + 4, 0); break;
      case 49: qor::st_i32(a + 8, 0); break;
      case 50: case 954: qor::st_i32(a, -1); break;
      case 135: qor::st_i16(a + 10, 0); break;
      case 134: std::memset(a + 4, 0, 100); break;
      default: break;
    }
    return;
  }
  switch (code) {
    case 47: lnk_set(qor::ld_i32(a), qor::ld_i32(a + 4), qor::ld_i32(a + 8)); break;
    case 48: case 49: {
      int32_t k, v;
      lnk_entry(qor::ld_i32(a), k, v);
      if (code == 48) qor::st_i32(a + 4, k);
      else qor::st_i32(a + 8, v);
      break;
    }
    case 50: qor::st_i32(a, xrf_find(qor::ld_i32(a + 4), qor::ld_i32(a + 12), qor::ld_i16(a + 16))); break;
    case 954: qor::st_i32(a, lnk_next(qor::ld_i32(a + 4), qor::ld_i32(a + 12))); break;
    // 135: LNK_XRF_LIST
    case 135: {
      int16_t mode = qor::ld_i16(a);
      int32_t key = qor::ld_i32(a + 2), prev = qor::ld_i32(a + 6);
      int16_t count = 0;
      while (count < 100) {
        int32_t r = xrf_find(key, prev, mode);
        qor::st_i32(a + 12 + 4 * count, r);
        ++count;
        if (r < 0) break;
        prev = r;
      }
      qor::st_i16(a + 10, count);
      break;
    }
    // 134: LNK_XRF_VIEWS
    case 134: {
      std::memset(a + 4, 0, 100);
      int32_t key = qor::ld_i32(a);
      for (int32_t e = xrf_find(key, 0, 0); e > 0; e = xrf_find(key, e, 0)) {
        uint16_t len;
        uint8_t del;
        bool ch;
        int16_t k, l, v;
        prm_info_get(e, len, del, ch, k, l, v);
        if (v >= 1 && v <= 100) a[4 + v - 1] = 1;
      }
      break;
    }
    // 951 LNK_XRF_DROP, 952 LNK_XRF_DROP_VIEW, 953 LNK_XRF_DROP_VIEW_ALL.
    case 951: xrf_drop(qor::ld_i32(a + 4)); break;
    case 952: xrf_drop_view(qor::ld_i32(a + 4), qor::ld_i16(a + 16)); break;
    case 953: {
      int32_t high = qor::ld_i32(a + 4);
      for (int32_t k = 1; k <= high; ++k)
        if (xrf_root(k) > 0 || (xrf_work_loaded_ && xrf_work_key_ == k)) xrf_drop_view(k, qor::ld_i16(a + 16));
      break;
    }
    default: break;
  }
}

// ---------------------------------------------------------- shared memory

namespace {
const char kChangeList[] = "SHAREMEM_KESTRAVO_S_BUFF";
const char kEditBlock[] = "VARNOK_ELMSRV_E_BUFF0";
constexpr int32_t kBits = 160000;

void elmsrv_log(const char* line) {
  auto hp = qor::host_path("ELMSRV.LOG");
  if (!hp.ok()) return;
  FILE* f = std::fopen(hp.path.c_str(), "ab");
  if (!f) return;
  std::fputs(line, f);
  std::fputs("\r\n", f);
  std::fclose(f);
}
}  // namespace

void Engine::smem_open() {
  if (cfg_.reduced || smem_) return;
  void* p = nullptr;
  if (GETSHRSEG(kChangeList, &p, 0) == 0 && p) smem_ = static_cast<uint8_t*>(p);
}

void Engine::smem_close() {
  if (!smem_) return;
  if (FREESEG(smem_) != 0) elmsrv_log("MEM_ACCS.PRE smem_ed_end");
  smem_ = nullptr;
}

int32_t Engine::smem_count() {
  if (!smem_) return 0;
  int32_t n = qor::ld_i32(smem_);
  return n < 0 ? 0 : n > 8191 ? 8191 : n;
}

// SMEM_ENTRY_GET.
int32_t Engine::smem_entry(int32_t i) {
  if (!smem_ || i < 1 || i > smem_count()) return 0;
  return qor::ld_i32(smem_ + 4 + 4 * (i - 1));
}

// The edit-manager blocks (MEM2ACCS).
void Engine::emem_open() {
  if (cfg_.reduced || !emem_.empty()) return;
  auto open_block = [&](int n) -> bool {
    std::string name = kEditBlock;
    name.back() = char(name.back() + n);
    void* p = nullptr;
    if (GETSHRSEG(name.c_str(), &p, 0) != 0 || !p) {
      elmsrv_log("emem_ed_memory error!");
      return false;
    }
    emem_.push_back(static_cast<uint8_t*>(p));
    return true;
  };
  for (int n = 1; n <= 4; ++n)
    if (!open_block(n)) return;
  int32_t high = qor::ld_i32(emem_[0]);
  int32_t need = high > 0 ? (high - 1) / kBits + 1 : 1;
  for (int n = 5; n <= need && n <= 40; ++n)
    if (!open_block(n)) return;
}

void Engine::emem_close() {
  for (uint8_t* p : emem_)
    if (FREESEG(p) != 0) elmsrv_log("emem_ed_end");
  emem_.clear();
}

uint8_t Engine::emem_state() { return emem_.empty() ? 0 : emem_[0][4]; }

// EMEM_BIT_TEST.
bool Engine::emem_bit(int32_t k) {
  if (k < 1) return false;
  size_t blk = size_t((k - 1) / kBits);
  if (blk >= emem_.size()) return false;
  int32_t b = (k - 1) % kBits;
  return (emem_[blk][20006 + b / 8] >> (b % 8)) & 1;
}

}  // namespace dbeng
