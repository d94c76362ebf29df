#include "y4rkouzo/y4rkouzo.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4gr_zus/y4gr_zus.h"

namespace {

constexpr char kMark[8] = {'K', 'I', 'G', 'O', 'C', 'O', 'D', 'E'};

std::mutex g_mu;
std::vector<KIGO_CODE_REC> g_table;

std::string table_path() {
  return y4gr_zus::join(y4gr_zus::folder("PATDIR", "B:\\ROAD\\PAT\\"), y4rkouzo::kFileName);
}

// Four characters, blank-padded, of a length-prefixed code.
std::string code4(const uint8_t* code) {
  std::string c(code ? qor::pstr_view(code).substr(0, 4) : std::string_view());
  c.resize(4, ' ');
  return c;
}

KIGO_CODE_REC none() {
  KIGO_CODE_REC r{};
  qor::pstr_set(r.code, "    ", 4);
  return r;
}

}  // namespace

extern "C" {

bool OUDAN_KIGO_START() {
  std::lock_guard<std::mutex> l(g_mu);
  g_table.clear();
  const qor::HostPath hp = qor::host_path(table_path());
  if (!hp.ok()) return false;
  std::ifstream in(hp.path, std::ios::binary);
  char head[12];
  if (!in.read(head, sizeof head) || std::memcmp(head, kMark, 8) != 0) return false;
  const uint32_t count = qor::ld_u32(head + 8);
  if (count > 65535) return false;
  std::vector<KIGO_CODE_REC> t(count);
  if (count && !in.read(reinterpret_cast<char*>(t.data()), std::streamsize(count * sizeof(KIGO_CODE_REC)))) return false;
  g_table = std::move(t);
  return true;
}

void OUDAN_KIGO_MENORY_GET(int32_t index, KIGO_CODE_REC* rec) {
  if (!rec) return;
  std::lock_guard<std::mutex> l(g_mu);
  *rec = index >= 1 && size_t(index) <= g_table.size() ? g_table[size_t(index) - 1] : none();
}

void OUDAN_KIGO_MENORY_GET2(const uint8_t* code, KIGO_CODE_REC* rec) {
  if (!rec) return;
  const std::string want = code4(code);
  std::lock_guard<std::mutex> l(g_mu);
  for (const KIGO_CODE_REC& r : g_table)
    if (code4(r.code) == want) {
      *rec = r;
      return;
    }
  *rec = none();
}

int32_t OUDAN_KIGO_MAX_GET() {
  std::lock_guard<std::mutex> l(g_mu);
  return int32_t(g_table.size());
}

void OUDAN_KIGO_END() {}

}  // extern "C"

namespace y4rkouzo {

KIGO_CODE_REC record(int16_t no, std::string_view code, std::string_view name, int16_t group, int16_t part,
                     uint8_t form, std::array<float, 4> defaults, uint8_t usage) {
  KIGO_CODE_REC r{};
  r.no = no;
  qor::pstr_set(r.code, code.substr(0, qor::safe_cut(code, 4)), 4);
  qor::pstr_set(r.name, name.substr(0, qor::safe_cut(name, 16)), 16);
  r.group = group, r.part = part, r.form = form;
  for (int i = 0; i < 4; ++i) r.defaults[i] = defaults[size_t(i)];
  r.usage = usage;
  return r;
}

std::string file_bytes(const std::vector<KIGO_CODE_REC>& records) {
  std::string b(kMark, 8);
  b.resize(12);
  qor::st_u32(b.data() + 8, uint32_t(records.size()));
  b.append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(KIGO_CODE_REC));
  return b;
}

bool write_table(const std::vector<KIGO_CODE_REC>& records) {
  const qor::HostPath hp = qor::host_path(table_path());
  if (!hp.ok()) return false;
  std::error_code ec;
  qor::fs::create_directories(hp.path.parent_path(), ec);
  const std::string bytes = file_bytes(records);
  qor::FileReplacement r;
  if (!r.begin(hp.path, ".tmp")) return false;
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t n = ::write(r.fd(), bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += size_t(n);
  }
  return r.commit();
}

}  // namespace y4rkouzo
