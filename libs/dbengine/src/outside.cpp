/*
 * Forwards engine requests to the base system, or to the standard library once qor::host_path has
 * turned a suite path into a host path. Nothing is kept between calls, and filesystem errors do
 * not throw.
 */
#include "outside.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace dbeng::out {

namespace fs = std::filesystem;

void db_error(int code) { SETNUBEXDBERROR(code); }

int16_t cad_version() { return int16_t(REP_CAD_VERSION()); }

bool file_copy(const std::string& from, const std::string& to) {
  qor::PStr a(from), b(to);
  int32_t result = 0;
  FILECOPY(a.raw(), b.raw(), &result);
  return result == 0;
}

void remove_file(const std::string& name) {
  auto h = qor::host_path(name);
  std::error_code ec;
  // The error code is dropped, so a missing file and a failed removal look alike to the caller.
  if (h.ok()) fs::remove(h.path, ec);
}

void pad_to_pages(const std::string& name) {
  auto h = qor::host_path(name);
  if (!h.ok()) return;
  std::error_code ec;
  auto size = fs::file_size(h.path, ec);
  // A missing file stops here, before the append could create it. An empty file stays empty.
  if (ec || size % 2048 == 0) return;
  std::ofstream f(h.path, std::ios::binary | std::ios::app);
  // 5000 bytes leave 904 over, so 1144 zeros bring the file to 6144.
  std::string zeros(2048 - size % 2048, '\0');
  f.write(zeros.data(), std::streamsize(zeros.size()));
}

void today(int16_t& y, int16_t& m, int16_t& d) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  y = int16_t(tm.tm_year + 1900);
  m = int16_t(tm.tm_mon + 1);
  d = int16_t(tm.tm_mday);
}

bool exists(const std::string& name) {
  auto h = qor::host_path(name);
  std::error_code ec;
  // A directory of that name gives false.
  return h.ok() && fs::is_regular_file(h.path, ec);
}

char folder_drive(int no) {
  char c = ' ';
  DRIVETESTDRIVE(int16_t(no), &c);
  return c;
}

std::string folder_path(int no) { return qor::dirs::folder(no); }

bool is_varnok() { return SYSTEMISVARNOK(); }

}  // namespace dbeng::out
