// Opening, creating and closing a drawing; protected mode and work files.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "drawfile/file_check.h"
#include "internal.h"
#include "qcore/owner.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace dfa {

State g;

// -------------------------------------------------- text helpers

size_t safe_len(std::string_view s, size_t max) { return qor::safe_cut(s, max); }

std::string fixed_text(const char* src, size_t width) { return std::string(qor::get_fixed(src, width)); }

std::string pstr(const uint8_t* p, size_t cap) {
  if (!p) return {};
  size_t n = std::min<size_t>(p[0], cap);
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}

void set_pstr(uint8_t* p, std::string_view s, size_t cap) {
  if (!p) return;
  size_t n = safe_len(s, cap);
  p[0] = uint8_t(n);
  std::memcpy(p + 1, s.data(), n);
}

std::string zstr(const char* z, size_t cap) {
  if (!z) return {};
  size_t n = 0;
  while (n < cap && z[n]) ++n;
  return std::string(z, n);
}

void set_zstr(char* dst, std::string_view s, size_t cap) {
  if (!dst || cap == 0) return;
  size_t n = safe_len(s, cap - 1);
  std::memcpy(dst, s.data(), n);
  dst[n] = 0;
}

// -------------------------------------------------- work files

namespace {

// The work-file counter shared by every process of this user.
uint32_t next_work_number() {
  static std::atomic<uint32_t>* shared = nullptr;
  static std::atomic<uint32_t> local{0};
  if (!shared) {
    std::string name = "/qor_dfaccess_work_" + std::to_string(::getuid());
    int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT, 0600);
    if (fd >= 0) {
      if (::ftruncate(fd, sizeof(uint32_t)) == 0) {
        void* p = ::mmap(nullptr, sizeof(uint32_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (p != MAP_FAILED) shared = static_cast<std::atomic<uint32_t>*>(p);
      }
      ::close(fd);
    }
  }
  return (shared ? shared : &local)->fetch_add(1) + 1;
}

fs::path temp_folder() {
  if (qor::Workspace::is_open()) {
    auto hp = qor::host_path("C:\\TEMP\\");
    if (hp.ok()) return hp.path;
  }
  std::error_code ec;
  fs::path t = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : t;
}

// Open a new work file "Dbx<n>.001" in the "xDBw" folder of the temp folder.
// A name already taken (by another process) is never reused: the next
// number is tried.
int open_work_file(fs::path& out) {
  std::error_code ec;
  fs::path dir = temp_folder() / "xDBw";
  fs::create_directories(dir, ec);
  for (int tries = 0; tries < 1000; ++tries) {
    uint32_t n = next_work_number();
    if (n == 1) {
      for (auto& e : fs::directory_iterator(dir, ec)) {
        std::string f = e.path().filename().string();
        if (f.size() > 7 && f.compare(0, 3, "Dbx") == 0 && f.compare(f.size() - 4, 4, ".001") == 0)
          fs::remove(e.path(), ec);
      }
    }
    fs::path p = dir / ("Dbx" + std::to_string(n) + ".001");
    // Noted before it is made: a reader that is killed leaves it to a later
    // run or the next host start (qcore/owner.h).
    qor::own_path(p);
    int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      out = p;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool write_all(int fd, const uint8_t* data, size_t n, off_t at) {
  while (n > 0) {
    ssize_t w = ::pwrite(fd, data, n, at);
    if (w <= 0) return false;
    data += w;
    n -= size_t(w);
    at += w;
  }
  return true;
}

void release() {
  ctx_release_all();
  ex_close();
  if (g.fd >= 0) ::close(g.fd);
  if (g.work_fd >= 0) {
    ::close(g.work_fd);
    std::error_code ec;
    fs::remove(g.work_path, ec);
  }
  g.fd = g.work_fd = -1;
  g.store.reset();
  g.open = false;
}

bool stamp_is(const char* text) {
  return g.stamp.len == 4 && std::memcmp(g.stamp.text, text, 4) == 0;
}

bool cadcam_cnv_present() {
  if (!qor::Workspace::is_open()) return false;
  auto hp = qor::host_path("cadcam.cnv");
  if (!hp.ok()) return false;
  int fd = ::open(hp.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The current layer (mode bytes 512) is copied to 514 unless cadcam.cnv
// is there; the file is looked for only when the copy differs (else a
// lookup in the folder at every open and close).
void zuban_copy() {
  if (std::memcmp(g.mode + 514, g.mode + 512, 2) == 0 || cadcam_cnv_present()) return;
  std::memcpy(g.mode + 514, g.mode + 512, 2);
  g.mode_changed = true;
}

int16_t create_file(const fs::path& p, const char* suite_path, int size_class) {
  int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::printf("Can not create file %s\nPlease Check Your Disk!", suite_path);
    std::fflush(stdout);
    return -1;
  }
  auto img = df::new_file_image(size_class);
  bool ok = write_all(fd, img.data(), img.size(), 0);
  ::close(fd);
  if (!ok) {
    std::printf("Can not create file %s\nPlease Check Your Disk!", suite_path);
    std::fflush(stdout);
    return -1;
  }
  return 0;
}

// Writes the changed pages back: the file as opened with the changed pages
// in place of its own, byte for byte what writing them into the file would
// give, but as a whole new file renamed over the drawing, so that another
// process reading or saving the drawing meanwhile never meets a mix of two
// saves. Nothing is written when no page changed. False when the new file
// could not be put in place (the drawing is then as it was).
bool save_back() {
  if (!g.store.any_dirty()) return true;
  // Bytes after the whole pages held (a partial last page) stay.
  std::vector<uint8_t> tail;
  struct stat st {};
  off_t from = off_t(g.held_pages) * off_t(df::kPageSize);
  if (::fstat(g.fd, &st) == 0 && st.st_size > from) {
    tail.resize(size_t(st.st_size - from));
    size_t got = 0;
    while (got < tail.size()) {
      ssize_t r = ::pread(g.fd, tail.data() + got, tail.size() - got, from + off_t(got));
      if (r <= 0) break;
      got += size_t(r);
    }
    tail.resize(got);
  }
  uint32_t pages = g.store.page_count();
  if (pages > g.held_pages && !tail.empty()) {
    // New pages follow: the partial page is the start of the first of them,
    // unless that page was written whole.
    if (!g.store.dirty(g.held_pages)) g.store.write(g.held_pages, 0, tail.size(), tail.data());
    tail.clear();
  }
  return g.store.save_whole(g.path, pages, tail, !g.unsynced);
}

}  // namespace

// -------------------------------------------------- element directory helpers

void elem_write(df::AreaPos& p, const void* buf, size_t n) {
  g.map.write(df::kAreaElem, p, buf, n, &g.elem.desc());
}

}  // namespace dfa

using namespace dfa;

extern "C" {

int16_t db_open_ex(dfa_dbcb* cb, const char* path, int16_t size_class, uint8_t protect) {
  if (!cb || !path) return -1;
  auto hp = qor::host_path(path);
  if (!hp.ok()) return -1;
  std::error_code ec;
  bool exists = fs::is_regular_file(hp.path, ec);
  if (!exists) {
    if (protect) return -100;
    if (int16_t r = create_file(hp.path, path, size_class); r != 0) return r;
  }
  if (g.open) release();  // a second open drops the earlier drawing's changes
  std::memset(cb, 0, sizeof *cb);
  cb->db_id = 1;

  g.path = hp.path;
  g.prot = protect != 0;
  // Temporaries of saves that a crash left beside the drawing go.
  if (!g.prot) df::remove_stale_saves(hp.path);
  g.fd = ::open(hp.path.c_str(), (g.prot ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (g.fd < 0) return -1;
  if (!g.store.map_fd(g.fd) || !df::holds_drawing(g.store)) {
    g.open = true;
    release();
    return -2;
  }
  g.open = true;
  g.held_pages = g.store.page_count();
  g.not_update = false;
  g.unsynced = false;
  g.converted = false;
  g.hdr_changed = g.img_changed = g.mode_changed = false;

  // Header block, image block, version stamp.
  hdr_open();
  uint8_t sb[9];
  g.store.read(0, df::kStampOff, 9, sb);
  g.stamp = qor::ld_rec<df::VersionStamp>(sb);
  if (g.stamp.len > 4) g.stamp.len = 0;

  // Area table and the extended-data descriptor.
  uint8_t atb[82];
  g.store.read(0, df::kAreaTableOff, 82, atb);
  g.at = qor::ld_rec<df::AreaTable>(atb);
  df::AreaDesc exdesc{};
  if (stamp_is("STEP") || stamp_is("step")) {
    uint8_t eb[12];
    g.store.read(0, df::kExDescOff, 12, eb);
    exdesc = qor::ld_rec<df::AreaDesc>(eb);
  }

  g.map.open(&g.store, std::min<uint32_t>(g.store.capacity(), df::kMaxMapPages));

  g.vfield.open(&g.store, &g.map, g.at.vfield, df::kVFieldDir);
  g.layer.open(&g.store, &g.map, g.at.layer, df::kLayerDir);
  g.attr.open(&g.store, &g.map, g.at.attr, df::kAttrDir);
  g.elem.open(&g.store, &g.map, g.at.elem, df::kElemDir);
  g.open_count = g.elem.count();
  std::memset(g.mode, 0, sizeof g.mode);
  if (g.at.mode.first > 0) g.store.read(g.at.mode.first, 0, 2048, g.mode);
  mode_check();
  vfield_open();
  layer_open();

  if (g.at.close_mark != df::kCloseMark) g.at.reserved = 0;

  if (exdesc.first == 0) {
    exdesc = df::AreaDesc{};
    exdesc.first = uint16_t(g.map.new_table_page());
    exdesc.run = 1;
    exdesc.end_page = 1;
    exdesc.end_off = 1;
  }
  g.exd.open(&g.store, &g.map, exdesc, df::kExDataDir);
  ex_open();

  g.wrote = false;
  g.moved = State::Moved{};
  arrows_reset();
  att_reset_caches();
  def_defaults();

  auto write_stamp = [] {
    g.stamp = df::VersionStamp{df::kStampCurrent, 4, {'S', 'T', 'E', 'P'}};
    g.store.write(0, df::kStampOff, 9, &g.stamp);
  };
  if (stamp_is("STEP") && g.stamp.value == df::kStampCurrent) {
    def_load_from_drawing();
  } else if (stamp_is("STEP") && g.stamp.value == df::kStampPrevious) {
    att_convert_all(3);
    write_stamp();
    def_load_from_drawing();
  } else {
    if (stamp_is("step")) {
      def_load_from_drawing();
    } else {
      def_load_file(0, "*NEW");
      layer_companions_from_records();
    }
    att_convert_all(1);
    write_stamp();
    gnames_to_ex();
    g.converted = true;
  }
  dim_convert_old();
  zuban_copy();

  cb->state = DFA_QUIET;
  cb->rtn1 = 0;
  cb->id = 0;
  cb->leng = cb->pos = cb->r_pno = cb->l_dno = 0;
  cb->b276 = cb->b277 = 0;
  db_head(cb);
  return 0;
}

int16_t db_open_long(dfa_dbcb* cb, const char* path) { return db_open_ex(cb, path, 0, 0); }

void db_not_update(void) { g.not_update = true; }

void db_save_unsynced(void) { g.unsynced = true; }

uint8_t db_converted(dfa_dbcb*) { return g.converted ? 1 : 0; }

int16_t db_close(dfa_dbcb* cb) {
  if (!g.open) return 0;
  // Nothing is to reach the disk: what the steps below change lives in
  // memory only, and that goes now.
  if (g.not_update) {
    release();
    return 0;
  }
  // A new element that received bytes but was never ended is dropped.
  if (cb && cb->state == DFA_SINKI && cb->pos > 1) {
    df::PrmEntry e = prm_get(cb->id);
    e.len = uint16_t(cb->pos - 1);
    e.deleted = 1;
    prm_put(cb->id, e);
  }
  def_store_to_drawing();

  // Give back the id of an empty appended last element.
  int32_t c = g.elem.count();
  if (c > 0) {
    df::PrmEntry e = prm_get(c);
    if (e.page != 0 && e.len == 0) {
      int32_t n = c - 1;
      if (n % 128 != 0 || n == 0) {
        g.elem.set_count(n);
        // A slot this session prepared past the count it opened with (a
        // walk to the end makes one) gets back the bytes it had, so that a
        // drawing only read stays unchanged.
        uint32_t p = 0;
        size_t o = 0;
        if (c > g.open_count && g.elem.locate(c, p, o))
          if (const uint8_t* was = g.store.original(p)) g.store.write(p, o, sizeof(df::PrmEntry), was + o);
      }
    }
  }

  hdr_close();
  zuban_copy();

  // Descriptors of the tables.
  g.at.vfield = g.vfield.desc();
  g.at.layer = g.layer.desc();
  g.at.attr = g.attr.desc();
  g.at.elem = g.elem.desc();
  if (g.mode_changed && g.at.mode.first > 0) g.store.write(g.at.mode.first, 0, 2048, g.mode);
  df::AreaDesc exdesc = g.exd.desc();

  g.at.close_mark = df::kCloseMark;
  g.map.store();
  uint32_t next = std::min<uint32_t>(g.map.next_free(), g.map.size());
  uint32_t cap = std::min<uint32_t>(std::max<uint32_t>(g.at.capacity, next), df::kMaxMapPages);
  g.at.capacity = uint16_t(cap);
  g.store.write(0, df::kAreaTableOff, 82, &g.at);
  g.store.write(0, df::kExDescOff, 12, &exdesc);

  bool saved = true;
  if (g.prot) {
    // The changed pages go to a work file, made now that there are some
    // (nothing reads it while the drawing is open: the pages are held in
    // memory), and dropped with it.
    if (g.store.any_dirty()) {
      g.work_fd = open_work_file(g.work_path);
      saved = g.work_fd >= 0;
      if (saved)
        g.store.flush([&](uint32_t p, const uint8_t* bytes) {
          write_all(g.work_fd, bytes, df::kPageSize, off_t(p) * off_t(df::kPageSize));
        });
    }
  } else {
    saved = save_back();
  }
  release();
  // A save that could not be put in place is not answered as done.
  return saved ? 0 : -1;
}

}  // extern "C"
