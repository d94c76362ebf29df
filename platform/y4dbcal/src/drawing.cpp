// Drawings of this process: files in engine slots of this process, and the
// host's drawing reached over a link to the drawing-database server; and the
// server itself, which the host runs on its drawing.
#include "drawing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <array>
#include <system_error>
#include <thread>
#include <vector>

#include "dbengine/dbengine.h"
#include "drawfile/format.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qcore/writer_lock.h"
#include "y4dbcal/server.h"
#include "y4dbcal/view.h"
#include "y4dbcal/y4dbcal.h"
#include "y4newosg/y4newosg.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace y4dbcal {

namespace {

// ------------------------------------------------------------------ engine slots

struct SlotFns {
  void (*control)(uint8_t*, int32_t*, uint8_t*);
  void (*open)(const uint8_t*, uint8_t*);
  void (*close)(uint8_t*);
  void (*open0)(uint8_t*);
  void (*close0)(uint8_t*);
  const dbeng::ElementCalls* (*element)();
};
#define Y4DBCAL_SLOT(n)                                                                        \
  SlotFns {                                                                                    \
    DBX_CONTROL_X##n, ZUMEN_OPEN_LONG_X##n, ZUMEN_CLOSE_X##n, DB_OPEN0_X##n, DB_CLOSE0_X##n,   \
        DBX_ELEMENT_CALLS_X##n                                                                 \
  }
const SlotFns kSlots[8] = {Y4DBCAL_SLOT(1), Y4DBCAL_SLOT(2), Y4DBCAL_SLOT(3), Y4DBCAL_SLOT(4),
                           Y4DBCAL_SLOT(5), Y4DBCAL_SLOT(6), Y4DBCAL_SLOT(7), Y4DBCAL_SLOT(8)};
#undef Y4DBCAL_SLOT

// The full builds first: they keep the undo journal; 7 and 8 are the
// database-only builds.
const int kSlotOrder[8] = {3, 5, 1, 6, 2, 4, 8, 7};

std::mutex g_mu;          // the slots, the files and every call into a file's slot
std::atomic<uint32_t> g_serial{0};
std::mutex g_lent_mu;     // the link to the host's drawing (never held with g_mu)
uint32_t g_slots = 0;     // slots taken (bit n-1 for slot n)

int take_slot() {
  for (int s : kSlotOrder)
    if (!(g_slots & (1u << (s - 1)))) {
      g_slots |= 1u << (s - 1);
      return s;
    }
  return 0;
}
void free_slot(int s) { g_slots &= ~(1u << (s - 1)); }

bool file_exists(const std::string& suite_path) {
  qor::HostPath p = qor::host_path(suite_path);
  std::error_code ec;
  return p.ok() && std::filesystem::is_regular_file(p.path, ec);
}

// A new empty drawing file.
bool create_file(const std::string& suite_path, int size_class) {
  qor::HostPath p = qor::host_path(suite_path);
  if (!p.ok()) return false;
  std::vector<uint8_t> img = drawfile::new_file_image(size_class);
  std::FILE* f = std::fopen(p.path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(img.data(), 1, img.size(), f) == img.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) std::remove(p.path.c_str());
  return ok;
}

// A drawing file opened into slot `s` with the engine's own control block,
// in the given open mode (1, an ordinary open, loads and draws the raster
// layers; 0 leaves them out).
bool slot_open(int s, const std::string& suite_path, uint8_t* own_dbcb, int16_t db_id = 0,
               uint8_t open_mode = 0) {
  uint8_t name[256];
  if (suite_path.size() > 80) return false;
  qor::pstr_set(name, suite_path, 80);
  std::memset(own_dbcb, 0, kDbcb);
  qor::st_i16(own_dbcb + kDbId, db_id != 0 ? db_id : int16_t(s));
  own_dbcb[kOpenMode] = open_mode;
  kSlots[s - 1].open(name, own_dbcb);
  return true;
}

void slot_exec(int s, uint8_t* block, uint8_t* redrawn, int32_t* copy_back) {
  uint8_t work[kBlock];
  std::memcpy(work, block, kBlock);
  *redrawn = 0;
  *copy_back = 0;
  kSlots[s - 1].control(redrawn, copy_back, work);
  int32_t n = *copy_back;
  if (n < 0) n = 0;
  if (n > kBlock) n = kBlock;
  std::memcpy(block, work, size_t(n));
}

// ------------------------------------------------------------------ this process's drawings

uint32_t new_serial() { return ++g_serial; }
uint32_t serial_of(const uint8_t* dbcb) { return qor::ld_u32(dbcb + kSerial); }

struct LocalDrawing {
  int slot = 0;
  int users = 0;
  uint32_t serial = 0;
  uint8_t own[kDbcb] = {};
  std::filesystem::path file;  // claimed for writing while open
  bool shown = false;          // in the host's window 1
};
std::array<std::optional<LocalDrawing>, 9> g_files;  // by db_id (= slot 1 .. 8)

// The drawing a control block designates (its db_id and serial), or null.
LocalDrawing* file_of(int16_t db_id, const uint8_t* dbcb) {
  if (db_id < 1 || db_id > 8) return nullptr;
  std::optional<LocalDrawing>& f = g_files[size_t(db_id)];
  return f && serial_of(dbcb) == f->serial ? &*f : nullptr;
}

struct Lent {
  bool linked = false;
  int users = 0;
  uint32_t serial = 0;
  TCB link{};
};
Lent g_lent;

// Server answer: status (0 done, 1 no drawing lent), redrawn flag, copy-back
// length, the block.
constexpr int kAnswer = 1 + 1 + 4 + kBlock;

bool remote_exec(uint8_t* block, uint8_t* status) {
  if (P_SEND(&g_lent.link, block, kBlock) != 0) return false;
  uint8_t answer[kAnswer];
  if (P_RECV(&g_lent.link, answer, kAnswer) != 0) return false;
  *status = answer[0];
  int32_t n = qor::ld_i32(answer + 2);
  if (n < 0) n = 0;
  if (n > kBlock) n = kBlock;
  std::memcpy(block, answer + 6, size_t(n));
  return true;
}

void lent_unlink() {
  if (g_lent.linked) SRVUNLNK(&g_lent.link);
  g_lent = Lent{};
}

}  // namespace

int16_t open_lent(uint32_t* serial) {
  std::lock_guard<std::mutex> lock(g_lent_mu);
  if (!g_lent.linked) {
    if (SRVLNK2(&g_lent.link, kServerName) != 0) {
      g_lent = Lent{};
      return -1;
    }
    g_lent.linked = true;
    g_lent.serial = new_serial();
  }
  // Ask whether the host has a drawing to lend: a command that changes
  // nothing (-141) answers status 1 when there is none.
  uint8_t block[kBlock] = {};
  qor::st_i16(block, -141);
  uint8_t status = 1;
  if (!remote_exec(block, &status) || status != 0) {
    if (g_lent.users == 0) lent_unlink();
    return -1;
  }
  ++g_lent.users;
  *serial = g_lent.serial;
  return kLentId;
}

int16_t open_file(const std::string& suite_path, int size_class, uint32_t* serial) {
  std::lock_guard<std::mutex> lock(g_mu);
  if (suite_path.empty() || suite_path.size() > 80) return -1;
  qor::HostPath hp = qor::host_path(suite_path);
  if (!hp.ok()) return -1;
  // The slot writes the drawing back: not while another process does.
  if (!qor::claim_for_writing(hp.path)) return kDbOpenElsewhere;
  const int s = file_exists(suite_path) || create_file(suite_path, size_class) ? take_slot() : 0;
  LocalDrawing d;
  d.slot = s;
  d.file = hp.path;
  if (s == 0 || !slot_open(s, suite_path, d.own)) {
    if (s != 0) free_slot(s);
    qor::release_writing(hp.path);
    return -1;
  }
  d.users = 1;
  d.serial = new_serial();
  *serial = d.serial;
  g_files[size_t(s)] = d;
  return int16_t(s);
}

bool close_drawing(uint8_t* dbcb) {
  int16_t db_id = qor::ld_i16(dbcb + kDbId);
  if (db_id == kLentId) {
    std::lock_guard<std::mutex> lock(g_lent_mu);
    if (!g_lent.linked || g_lent.users == 0 || serial_of(dbcb) != g_lent.serial) return false;
    uint8_t block[kBlock] = {};
    qor::st_i16(block, 10);  // close the control block
    std::memcpy(block + kDbcbOff, dbcb, kDbcb);
    uint8_t status = 0;
    remote_exec(block, &status);
    if (--g_lent.users == 0) lent_unlink();
    return true;
  }
  std::lock_guard<std::mutex> lock(g_mu);
  LocalDrawing* d = file_of(db_id, dbcb);
  if (!d) return false;
  const SlotFns& f = kSlots[d->slot - 1];
  f.close0(dbcb);
  if (--d->users > 0) return true;
  f.close(d->own);
  free_slot(d->slot);
  qor::release_writing(d->file);
  g_files[size_t(db_id)].reset();
  return true;
}

namespace {

// A control block received from another task (TCB_SET / TCB_UNSET of the
// base system). The host's drawing is reached from every task: the block
// takes a use of this process's link to it and its serial; releasing gives
// the use back. A drawing file opened in another process cannot be reached
// from here (4); one opened here already is usable (0).
int32_t adopt(uint8_t* dbcb, bool set) {
  const int16_t db_id = qor::ld_i16(dbcb + kDbId);
  if (db_id == kLentId) {
    if (set) {
      uint32_t serial = 0;
      if (open_lent(&serial) != kLentId) return 1;
      qor::st_u32(dbcb + kSerial, serial);
      return 0;
    }
    std::lock_guard<std::mutex> lock(g_lent_mu);
    if (!g_lent.linked || g_lent.users == 0 || serial_of(dbcb) != g_lent.serial) return 4;
    if (--g_lent.users == 0) lent_unlink();
    return 0;
  }
  if (db_id < 1 || db_id > 8) return -1;
  std::lock_guard<std::mutex> lock(g_mu);
  return file_of(db_id, dbcb) ? 0 : 4;
}

[[maybe_unused]] const bool g_adopter = (nubex::add_block_adopter([](::TCB* tcb, bool set) {
                          return adopt(reinterpret_cast<uint8_t*>(tcb), set);
                        }),
                        true);

}  // namespace

bool exec(uint8_t* block) {
  const uint8_t* dbcb = block + kDbcbOff;
  int16_t db_id = qor::ld_i16(dbcb + kDbId);
  if (db_id == kLentId) {
    std::lock_guard<std::mutex> lock(g_lent_mu);
    if (!g_lent.linked || g_lent.users == 0 || serial_of(dbcb) != g_lent.serial) return false;
    uint8_t status = 0;
    return remote_exec(block, &status) && status == 0;
  }
  std::lock_guard<std::mutex> lock(g_mu);
  LocalDrawing* d = file_of(db_id, dbcb);
  if (!d) return false;
  uint8_t redrawn;
  int32_t copy_back;
  slot_exec(d->slot, block, &redrawn, &copy_back);
  return true;
}

DirectSlot direct_slot(const uint8_t* dbcb) {
  DirectSlot d;
  const int16_t db_id = qor::ld_i16(dbcb + kDbId);
  if (db_id == kLentId) return d;
  d.lock = std::unique_lock<std::mutex>(g_mu);
  const LocalDrawing* f = file_of(db_id, dbcb);
  if (!f) {
    d.lock.unlock();
    return d;
  }
  d.calls = kSlots[f->slot - 1].element();
  return d;
}

uint32_t slots_in_use() {
  std::lock_guard<std::mutex> lock(g_mu);
  return g_slots;
}

// ------------------------------------------------------------------ the server

namespace {

// The host's drawing is the drawing of the host's main window, window 1:
// its engine slot knows it by that number (its view opens window 1).
constexpr int16_t kHostWindow = 1;
constexpr uint8_t kOrdinaryOpen = 1;  // the open mode that loads and draws raster layers

std::atomic<bool> g_no_writes{false};  // stop_writing_back()
bool no_writes() { return g_no_writes; }

// The host's drawing, shared by every link of the server.
struct Served {
  std::mutex mu;
  bool tried = false;
  int slot = 0;
  uint8_t own[kDbcb] = {};
  std::filesystem::path file;  // claimed for writing while open
  bool shown = false;          // in the host's window 1
  bool changed = false;        // a task sent a command that changes the drawing

  // An element a task rewrites leaves the view at its first write and is
  // drawn again when the task's cursor moves on. A task that then waits
  // for the user (the change made, the next pick asked) would leave it
  // missing from the view all that time: once the task has been quiet for
  // kSettleMs after a write, the view is drawn again from the drawing: the
  // element as it now stands, and the neighbours whose pixels its erasing
  // wiped (a line under it, drawn over it before) as they were.
  static constexpr int kSettleMs = 60;
  std::condition_variable settle_cv;
  bool settle_due = false, stopping = false;
  std::chrono::steady_clock::time_point last_write;
  std::thread settler;

  void note_request(int16_t code) {  // under mu
    if (code == 18) {
      last_write = std::chrono::steady_clock::now();
      if (!settle_due) {
        settle_due = true;
        if (!settler.joinable()) settler = std::thread([this] { settle_loop(); });
        settle_cv.notify_one();
      }
    } else if (code == 10 || code == 11 || code == 12 || code == 13 || code == 14 || code == 15 || code == 21) {
      settle_due = false;  // the engine draws it itself
    }
  }

  void settle_loop() {
    std::unique_lock<std::mutex> lock(mu);
    while (!stopping) {
      if (!settle_due) {
        settle_cv.wait(lock);
        continue;
      }
      const auto at = last_write + std::chrono::milliseconds(kSettleMs);
      if (std::chrono::steady_clock::now() < at) {
        settle_cv.wait_until(lock, at);
        continue;
      }
      settle_due = false;
      if (slot == 0 || !shown) continue;
      command(1001);
    }
  }

  ~Served() {
    {
      std::lock_guard<std::mutex> lock(mu);
      stopping = true;
    }
    settle_cv.notify_all();
    if (settler.joinable()) settler.join();
    if (slot == 0) return;
    // Written back only when a task changed the drawing (and the host was
    // not stopped): a drawing the tasks only read stays byte for byte, the
    // engine's own changes at its open and close (a format brought up to
    // date, the header's close mark) not written for nothing.
    if (!changed || no_writes()) command(kNoWriteBack);
    kSlots[slot - 1].close(own);
    qor::release_writing(file);
    std::lock_guard<std::mutex> lock(g_mu);
    free_slot(slot);
  }

  // Opens the lent drawing once; false when there is none.
  bool ready() {
    if (tried) return slot != 0;
    tried = true;
    const char* name = std::getenv("QOR_LENT_DRAWING");
    if (!name || !*name || !file_exists(name)) return false;
    std::string path = qor::full_suite_path(name);
    // Lent only while no other process writes the drawing (the host that
    // lends it holds it already).
    const std::filesystem::path hp = qor::host_path(path).path;
    if (hp.empty() || !qor::claim_for_writing(hp)) return false;
    int s;
    {
      std::lock_guard<std::mutex> lock(g_mu);
      s = take_slot();
    }
    // Opened as the host's main window opens a drawing: its raster images
    // are shown.
    if (s == 0 || !slot_open(s, path, own, kHostWindow, kOrdinaryOpen)) {
      std::lock_guard<std::mutex> lock(g_mu);
      if (s != 0) free_slot(s);
      qor::release_writing(hp);
      return false;
    }
    slot = s;
    file = hp;
    keep_host_wmatrix(nullptr);  // a view of an earlier session is not this one
    show();
    return true;
  }

  // When the host has its window (window 1 holds a surface), the drawing
  // is shown in it: the view opens, the window matrix shows the paper
  // whole, and the drawing is drawn. From then on every change a task
  // makes is drawn there by the engine.
  void show() {
    uint8_t info[120] = {};
    GET_WINDOW_INFO(info);
    const int32_t handle = qor::ld_i32(info + 8 + 4 * kHostWindow);
    const int32_t surface = qor::ld_i32(info + 36 + 8 * kHostWindow);
    if (handle == 0 || surface == 0) return;
    command(201);
    shown = fit();
  }

  // The paper whole at the window's size, drawn anew (under mu).
  bool fit() {
    int32_t width = 0, height = 0;
    if (!osgw_window_size(kHostWindow, &width, &height)) return false;
    uint8_t block[kBlock] = {};
    command(90, block);
    double paper[4];
    for (int k = 0; k < 4; ++k) paper[k] = qor::ld_f64(block + 286 + 8 * k);
    DBCAL_VO_WMATRIX m{};
    wmatrix_paper(m, paper, width, height);
    redraw_at(m);
    return true;
  }

  // The view at window matrix `m`, drawn anew (under mu).
  void redraw_at(const DBCAL_VO_WMATRIX& m) {
    uint8_t block[kBlock] = {};
    std::memcpy(block + 286, &m, sizeof m);
    command(706, block);
    keep_host_wmatrix(&m);
    command(1001);
  }

  void command(int16_t code, uint8_t* block = nullptr) {
    uint8_t own_block[kBlock] = {};
    if (!block) block = own_block;
    qor::st_i16(block, code);
    std::memcpy(block + kDbcbOff, own, kDbcb);
    uint8_t redrawn;
    int32_t copy_back;
    slot_exec(slot, block, &redrawn, &copy_back);
  }

  void save() { command(-107); }
};

// Commands after which nothing needs writing back.
bool reads_only(int16_t code) {
  switch (code) {
    case -141: case 9: case 10: case 46: case 11: case 12: case 13: case 14: case 17: case 22:
    case 25: case 28: case 110: case 121:
    // getters of the tables and of the drawing information
    case 23: case 32: case 34: case 36: case 38: case 40: case 42: case 56: case 57: case 60:
    case 61: case 64: case 65: case 66: case 67: case 82: case 84: case 86: case 88: case 90:
    case 92: case 94: case 96: case 98: case 104: case 131: case 132: case 133: case 308: case 309:
    case 1405: case 1407: case 1410: case 1430: case 1432: case 1434: case 1437: case 1451:
    case 1453: case 1455: case 1462: case 1478: case 1481: case 1482: case 1501: case 1503: case 1512:
    // the drawing file, its source name, links
    case 113: case -36: case 48: case 49: case 954:
    // set searches, view batches, the view window, colour brackets and
    // primitives drawn from the block
    case 413: case 414: case 417: case 419: case 852: case 853: case 201: case 202: case 701: case 706:
    case 903: case 904: case 905: case 906: case 1112: case 1201: case 1202: case 1203:
      return true;
    default:
      return false;
  }
}

class Session : public nubex::Session {
 public:
  explicit Session(std::shared_ptr<Served> d) : d_(std::move(d)) {}

  void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
    uint8_t answer[kAnswer] = {};
    std::lock_guard<std::mutex> lock(d_->mu);
    if (length != size_t(kBlock) || !d_->ready()) {
      answer[0] = 1;
      reply.send(answer, sizeof answer);
      return;
    }
    uint8_t* block = answer + 6;
    std::memcpy(block, data, kBlock);
    int16_t code = qor::ld_i16(block);
    // The block's control block is the task's: its db_id names the drawing
    // in the task; the engine gets the host's window number.
    int16_t task_id = qor::ld_i16(block + kDbcbOff + kDbId);
    qor::st_i16(block + kDbcbOff + kDbId, kHostWindow);
    uint8_t redrawn = 0;
    int32_t copy_back = 0;
    slot_exec(d_->slot, block, &redrawn, &copy_back);
    qor::st_i16(block + kDbcbOff + kDbId, task_id);
    d_->note_request(code);
    // A window matrix handed to the host's view is kept where every process
    // of the session can read it.
    // (The engine takes only records of tag 61; others change nothing.)
    if (code == 706) {
      const auto* m = reinterpret_cast<const DBCAL_VO_WMATRIX*>(data + kArg);
      if (m->tag == 61) keep_host_wmatrix(m);
    }
    if (!reads_only(code)) dirty_ = d_->changed = true;
    // The task closes its block: its changes are written back before it
    // hears the answer, so the file holds them once the task has ended.
    if (code == 10 && dirty_ && !g_no_writes) {
      d_->save();
      dirty_ = false;
    }
    answer[1] = redrawn;
    qor::st_i32(answer + 2, copy_back);
    reply.send(answer, sizeof answer);
  }

  // The link ended (a task that ended without closing): what it changed is
  // written back.
  void closed() override {
    std::lock_guard<std::mutex> lock(d_->mu);
    if (dirty_ && d_->slot != 0 && !g_no_writes) d_->save();
    dirty_ = false;
  }

 private:
  std::shared_ptr<Served> d_;
  bool dirty_ = false;
};

nubex::HostedServer hosted(kServerName, [] { return make_server(); });

// The drawing of the server made last, for the host's window.
std::mutex g_view_mu;
std::weak_ptr<Served> g_view;

// `work` on the shown drawing under its lock; false when none is shown.
template <class Work>
bool on_host_view(Work work) {
  std::shared_ptr<Served> d;
  {
    std::lock_guard<std::mutex> lock(g_view_mu);
    d = g_view.lock();
  }
  if (!d) return false;
  std::lock_guard<std::mutex> lock(d->mu);
  if (d->slot == 0 || !d->shown) return false;
  return work(*d);
}

}  // namespace

bool show_host_view(const DBCAL_VO_WMATRIX& record) {
  if (record.tag != 61) return false;
  return on_host_view([&](Served& d) {
    d.redraw_at(record);
    return true;
  });
}

bool resize_host_view(int32_t width, int32_t height) {
  return on_host_view([&](Served& d) {
    int32_t w = 0, h = 0;
    DBCAL_VO_WMATRIX m{};
    if (!osgw_window_size(kHostWindow, &w, &h) || !host_wmatrix(m)) return false;
    if (w == width && h == height) return true;
    if (!osgw_window_resize(kHostWindow, width, height)) return false;
    m.part[2] = width;
    m.part[3] = height;
    m.m[2] += (width - w) / 2.0;
    m.m[5] += (height - h) / 2.0;
    d.redraw_at(m);
    return true;
  });
}

bool fit_host_view() {
  return on_host_view([](Served& d) { return d.fit(); });
}

std::shared_ptr<nubex::Server> make_server() {
  auto d = std::make_shared<Served>();
  {
    std::lock_guard<std::mutex> lock(g_view_mu);
    g_view = d;
  }
  return nubex::make_server([d](const nubex::ClientInfo&) -> std::unique_ptr<nubex::Session> {
    return std::make_unique<Session>(d);
  });
}

void stop_writing_back() { g_no_writes = true; }

}  // namespace y4dbcal
