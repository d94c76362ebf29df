// Modules FKGO_SRV, FKGO_INI, FKGO_GL/PL/GNO, FKGO_STT/END and the entry
// operations: the symbols of the section being edited, in a work file of
// 300 entries read and written a page of 25 at a time. The work file has a
// work name of this run, so two runs never share it; a page that holds
// changes is written back before any other page is read.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "roadcmn/symbols.h"
#include "roadcmn/utl.h"
#include "whole_file.h"
#include "y4gr_zus/y4gr_zus.h"
#include "y4nubexd/y4nubexd.h"

namespace road {

namespace {

constexpr size_t kPageBytes = size_t(kKigoPage) * sizeof(KIGO_ENTRY);

struct Work {
  std::filesystem::path file;  // host path of the work file
  int fd = -1;
  KIGO_ENTRY page[kKigoPage] = {};
  int32_t cur = 0;
  bool dirty = false;
  std::string sym_name;  // the section's symbol file
  int32_t puts = 0;
};

Work g_w;

KIGO_ENTRY empty_entry() {
  KIGO_ENTRY e;
  F_ONEREC_INI(e);
  return e;
}

std::filesystem::path sys_file(const std::string& name) {
  return host_file(y4gr_zus::join(y4gr_zus::folder("SYSDIR", "B:\\ROAD\\SYS\\"), name));
}

bool write_at(int fd, const void* p, size_t n, off_t at) {
  const auto* b = static_cast<const uint8_t*>(p);
  while (n) {
    const ssize_t k = ::pwrite(fd, b, n, at);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    b += k, n -= size_t(k), at += k;
  }
  return true;
}

void read_page(int32_t page) {
  std::memset(g_w.page, 0, sizeof g_w.page);
  if (g_w.fd >= 0) {
    const ssize_t n = ::pread(g_w.fd, g_w.page, kPageBytes, off_t(page) * off_t(kPageBytes));
    (void)n;
  }
  g_w.cur = page;
  g_w.dirty = false;
}

bool write_page() {
  g_w.dirty = false;
  return g_w.fd >= 0 && write_at(g_w.fd, g_w.page, kPageBytes, off_t(g_w.cur) * off_t(kPageBytes));
}

// The page of entry n made current; a changed page is written first.
KIGO_ENTRY& entry(int32_t n) {
  int32_t page = 0, place = 0;
  FPAGE_NO_GET(n, page, place);
  if (page != g_w.cur) {
    if (g_w.dirty) write_page();
    read_page(page);
  }
  return g_w.page[place - 1];
}

bool valid(int32_t n) { return n >= 1 && n <= kKigoEntries; }
bool used(const KIGO_ENTRY& e) { return (e.flags & 1) != 0; }

}  // namespace

void F_ONEREC_INI(KIGO_ENTRY& e) {
  std::memset(&e, 0, sizeof e);
  e.param.chr = ' ';
}

void FPAGE_NO_GET(int32_t n, int32_t& page, int32_t& place) {
  page = n / kKigoPage - (n % kKigoPage == 0 ? 1 : 0);
  place = n % kKigoPage == 0 ? kKigoPage : n % kKigoPage;
}

void SPAGE_NO_GET(uint8_t kind, int32_t n, int32_t& page, int32_t& place) {
  FPAGE_NO_GET(n, page, place);
  page += 6 * kind;
}

int16_t GET_DNO() { return int16_t(++g_w.puts); }
int16_t GET_DEL_DNO() { return int16_t(g_w.puts--); }

void FKIGO_STT(double key, int32_t& status) {
  status = 0;
  if (g_w.fd >= 0) ::close(g_w.fd);
  g_w = Work{};
  uint8_t fname[17];
  FCTL_KIGOUNM_GET(key, fname);
  g_w.sym_name = std::string(qor::pstr_view(fname));
  // Entry n of the symbol file is the symbol of point n: each stays on its
  // place (a place not in use keeps an empty entry), then empty ones up to
  // 300. A file of entries all in use reads as it always did.
  std::vector<KIGO_ENTRY> entries;
  if (auto bytes = read_whole(sys_file(g_w.sym_name), size_t(64) << 20)) {
    for (size_t at = 0; at + sizeof(KIGO_ENTRY) <= bytes->size() && entries.size() < size_t(kKigoEntries);
         at += sizeof(KIGO_ENTRY)) {
      KIGO_ENTRY e;
      std::memcpy(&e, bytes->data() + at, sizeof e);
      entries.push_back(used(e) ? e : empty_entry());
    }
  }
  if (entries.size() < size_t(kKigoEntries)) entries.resize(kKigoEntries, empty_entry());
  uint8_t wf[32] = {};
  GET_WFNM(wf);
  g_w.file = host_file(qor::pstr_view(wf));
  if (!g_w.file.empty())
    g_w.fd = ::open(g_w.file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (g_w.fd < 0 || !write_at(g_w.fd, entries.data(), entries.size() * sizeof(KIGO_ENTRY), 0)) {
    if (g_w.fd >= 0) ::close(g_w.fd), g_w.fd = -1;
    std::error_code ec;
    if (!g_w.file.empty()) std::filesystem::remove(g_w.file, ec);
    status = 1;
    return;
  }
  read_page(0);
  g_w.puts = 0;
}

void FKIGO_END(bool writeback, int32_t& status) {
  status = 0;
  if (g_w.fd < 0) return void(status = 1);
  if (!write_page()) status = 1;
  // The entries up to the last one in use, each on its place: a point
  // without a symbol keeps an empty entry (not in use), so the symbols
  // after it stay on their points when the file is read again.
  std::vector<uint8_t> out;
  if (writeback) {
    KIGO_ENTRY e;
    size_t kept = 0;
    for (off_t at = 0;; at += off_t(sizeof e)) {
      if (::pread(g_w.fd, &e, sizeof e, at) != ssize_t(sizeof e)) break;
      if (!used(e)) e = empty_entry();
      out.insert(out.end(), reinterpret_cast<uint8_t*>(&e), reinterpret_cast<uint8_t*>(&e) + sizeof e);
      if (used(e)) kept = out.size();
    }
    out.resize(kept);
  }
  ::close(g_w.fd);
  g_w.fd = -1;
  std::error_code ec;
  std::filesystem::remove(g_w.file, ec);
  if (writeback && status == 0 && replace_whole(sys_file(g_w.sym_name), out)) {
    uint8_t fname[17];
    qor::pstr_set(fname, g_w.sym_name, 16);
    FCTL_KIGOUNM_PUT(fname);
  }
}

void FKIGO_GET(int32_t n, KIGO_PARAM& param, int32_t& status) {
  if (!valid(n)) return void(status = 1);
  const KIGO_ENTRY& e = entry(n);
  param = e.param;
  status = used(e) ? 0 : 2;
}

void FKIGO_GET2(int32_t n, KIGO_PARAM& param, uint8_t* memo80, int32_t& status) {
  if (!valid(n)) return void(status = 1);
  const KIGO_ENTRY& e = entry(n);
  param = e.param;
  if (memo80) qor::pstr_set(memo80, qor::pstr_view(e.memo).substr(0, 32), 80);
  status = used(e) ? 0 : 2;
}

void FKIGO_ONEREC_GET(int32_t n, KIGO_ENTRY& out, int32_t& status) {
  if (!valid(n)) return void(status = 1);
  out = entry(n);
  status = used(out) ? 0 : 2;
}

void FKIGO_PUT2(int32_t n, const KIGO_PARAM& param, const uint8_t* memo32, int32_t& status) {
  if (!valid(n)) return void(status = 1);
  KIGO_ENTRY& e = entry(n);
  e.param = param;
  e.flags |= 1;
  const std::string_view m = memo32 ? qor::pstr_view(memo32) : std::string_view();
  qor::pstr_set(e.memo, m.substr(0, qor::safe_cut(m, 32)), 32);
  g_w.dirty = true;
  status = 0;
}

void FKIGO_ONEREC_PUT(int32_t n, const KIGO_ENTRY& in) {
  if (!valid(n)) return;
  KIGO_ENTRY& e = entry(n);
  e = in;
  e.flags |= 1;
  g_w.dirty = true;
}

void FKIGO_INP_DATA_GET(int32_t page) {
  if (page >= 0 && page < kKigoEntries / kKigoPage) read_page(page);
}

void FKIGO_INP_DATA_PUT(int32_t page) {
  if (page < 0 || page >= kKigoEntries / kKigoPage) return;
  g_w.cur = page;
  write_page();
}

void FPAGE_CHG(int32_t n) {
  if (valid(n)) entry(n);
}

void FKIGO_INS(int32_t n, int32_t& status) {
  if (!valid(n)) return void(status = 1);
  KIGO_ENTRY last{}, before{};
  int32_t st = 0;
  FKIGO_ONEREC_GET(kKigoEntries, last, st);
  FKIGO_ONEREC_GET(kKigoEntries - 1, before, st);
  if (used(last) && used(before)) return void(status = 1);  // entry 300 would be lost
  for (int32_t i = kKigoEntries - 1; i >= n; --i) {
    KIGO_ENTRY e = entry(i);
    if (used(e)) FKIGO_ONEREC_PUT(i + 1, e);
  }
  FKIGO_ONEREC_PUT(n, empty_entry());
  write_page();
  FPAGE_CHG(n);
  status = 0;
}

void FKIGO_DEL(int32_t n, int32_t& status) {
  if (!valid(n)) return void(status = 1);
  int32_t last_moved = n;
  for (int32_t i = n + 1; i <= kKigoEntries; ++i) {
    const KIGO_ENTRY e = entry(i);
    if (!used(e)) break;
    FKIGO_ONEREC_PUT(i - 1, e);
    last_moved = i;
  }
  FKIGO_ONEREC_PUT(last_moved, empty_entry());
  write_page();
  FPAGE_CHG(n);
  status = 0;
}

bool SAME_FK_DATA(const KIGO_PARAM& a, const KIGO_PARAM& b) {
  return SAME_INT(a.no, b.no) && SAME_INT(a.group, b.group) && SAME_INT(a.part, b.part) && SAME_REA(a.p1, b.p1) &&
         SAME_REA(a.p2, b.p2) && SAME_REA(a.p3, b.p3) && SAME_REA(a.p4, b.p4) && a.chr == b.chr;
}

void SKIGO_GET(uint8_t, int32_t n, KIGO_PARAM& param, int32_t& status) {
  if (n < 1 || n > 150) return void(status = 1);
  param = empty_entry().param;
  status = 2;
}

}  // namespace road
