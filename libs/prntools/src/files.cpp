// File kinds, the drawing-file check and the file and name services.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "prntools/prntools.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y1iini/y1iini.h"

namespace {

constexpr size_t kPathBytes = 260;

// Start of the extension (at its dot) of the path's name, or its end.
size_t extension_at(std::string_view p) {
  size_t name = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    auto c = static_cast<uint8_t>(p[i]);
    if (qor::is_lead(c) && i + 1 < p.size()) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/' || c == ':') name = i + 1;
  }
  size_t dot = p.size();
  for (size_t i = name; i < p.size(); ++i) {
    auto c = static_cast<uint8_t>(p[i]);
    if (qor::is_lead(c) && i + 1 < p.size()) {
      ++i;
      continue;
    }
    if (c == '.') dot = i;
  }
  return dot;
}

bool equal_ci(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

bool host_stat(const char* path, struct stat& st) {
  if (path == nullptr) return false;
  auto hp = qor::host_path(path);
  return hp.ok() && ::stat(hp.path.c_str(), &st) == 0;
}

}  // namespace

extern "C" {

int32_t TqdDos_FileKind(const char* path) {
  if (path == nullptr) return 0;
  std::string_view p(path);
  std::string_view ext = p.substr(extension_at(p));
  if (ext.size() == 4 && ext[1] == '0' && ext[2] >= '0' && ext[2] <= '9' && ext[3] >= '0' &&
      ext[3] <= '9')
    return 1;
  static const char* const kFixed[] = {".TUF", ".K3S", ".JDF", ".CSF", ".BMP", ".TIF",
                                       ".JPG", ".GIF", ".EMF", ".WMF", ".TXT", ".DOC",
                                       ".XLS", ".DXF", ".DWG", ".SFC", ".P21", ".PDF"};
  for (int i = 0; i < 18; ++i)
    if (equal_ci(ext, kFixed[i])) return i + 2;
  return TqdDb_IsDraftFile(path, true) ? 1 : 0;
}

bool TqdDb_IsDraftFile(const char* path, bool refuse_read_only) {
  struct stat st;
  if (!host_stat(path, st) || !S_ISREG(st.st_mode)) return false;
  if (st.st_size < 40960 || st.st_size % 2048 != 0 || st.st_size >= 0x80000000LL) return false;
  if (refuse_read_only && (st.st_mode & 0222) == 0) return false;
  std::ifstream in(qor::host_path(path).path, std::ios::binary);
  uint8_t w[2];
  if (!in.read(reinterpret_cast<char*>(w), 2)) return false;
  int word = w[0] | (w[1] << 8);
  return word >= 250 && word <= 260;
}

int64_t TqdDos_FileSize(const char* path) {
  struct stat st;
  if (!host_stat(path, st)) {
    std::fprintf(stderr, "TqdDos_FileSize Error [%s]\n", path ? path : "");
    return 0;
  }
  return static_cast<int64_t>(st.st_size);
}

int32_t TqdDb_Head_DirectRead(const char* path, uint8_t* buffer) {
  struct stat st;
  if (!host_stat(path, st)) {
    std::fputs("TqdDb_Head_DirectRead _access Error\n", stderr);
    return 0;
  }
  std::ifstream in(qor::host_path(path).path, std::ios::binary);
  if (!in || buffer == nullptr) {
    std::fputs("TqdDb_Head_DirectRead fopen Error\n", stderr);
    return 0;
  }
  in.read(reinterpret_cast<char*>(buffer), 2048);
  if (in.gcount() < 2048) std::fputs("TqdDb_Head_DirectRead fread Error\n", stderr);
  return 1;
}

int32_t TqdDos_MakeSiblingPath(const char* path, const char* extension, char* out) {
  if (path == nullptr || extension == nullptr || out == nullptr) return -9225;
  std::string_view p(path);
  std::string r(p.substr(0, extension_at(p)));
  r += extension;
  if (r.size() >= kPathBytes) return -9225;
  std::memcpy(out, r.c_str(), r.size() + 1);
  return 0;
}

bool TqdDos_FileExists(const char* path) {
  struct stat st;
  return host_stat(path, st);
}

int32_t TqdDos_TimeStamp(void) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return ((((tm.tm_mon * 31 + tm.tm_mday) * 24 + tm.tm_hour) * 60 + tm.tm_min) * 60) + tm.tm_sec;
}

int32_t TqdDos_TempFileName(char* out, const char* extension) {
  char dir[kPathBytes];
  TqdIni_GetTmpDir(dir, sizeof dir);
  const char* ext = extension ? extension : "";
  static std::mt19937 rng(static_cast<uint32_t>(qor::now_ns()) ^ static_cast<uint32_t>(getpid()));
  char name[kPathBytes * 2];
  for (int i = 0; i < 51; ++i) {
    std::snprintf(name, sizeof name, "%s\\%lX%s", dir, static_cast<unsigned long>(rng() & 0x7FFF),
                  ext);
    if (std::strlen(name) < kPathBytes && !TqdDos_FileExists(name)) {
      std::memcpy(out, name, std::strlen(name) + 1);
      return 1;
    }
  }
  // Then names from the time stamp, a second apart, a few times at most.
  for (int i = 0; i < 3; ++i) {
    std::snprintf(name, sizeof name, "%s\\%ld%s", dir, static_cast<long>(TqdDos_TimeStamp()), ext);
    if (std::strlen(name) < kPathBytes && !TqdDos_FileExists(name)) {
      std::memcpy(out, name, std::strlen(name) + 1);
      return 1;
    }
    if (i < 2) qor::sleep_ms(1000);
  }
  out[0] = 0;
  return 0;
}

bool TqdDos_IsWinNT(void) { return true; }

}
