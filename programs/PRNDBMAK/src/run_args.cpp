/*
 * Turns the command-line words into Args, finds a free extension-file name beside the database,
 * looks up one number in a condition file and formats the run time. The functions share no state
 * and tell of trouble only by their result: false, an empty string or the caller's fallback.
 * Switches and keys are compared with ASCII letters folded to upper case, while other bytes must
 * match exactly.
 */
#include "run_args.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "prntools/prntools.h"
#include "qcore/paths.h"

namespace prndb {

namespace {

bool equal_ci(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool parse_args(const std::vector<std::string>& w, Args* out) {
  *out = Args{};
  if (w.size() < 3) return false;
  out->drawing = w[0];
  out->database = w[1];
  int kind = 0;
  // A third word without a leading number leaves source_kind at 0, and the parse still succeeds.
  if (std::sscanf(w[2].c_str(), "%d", &kind) == 1) out->source_kind = kind;
  if (w.size() >= 4) {
    if (equal_ci(w[3], "/D1"))
      out->dashes = true;
    else if (!equal_ci(w[3], "/D0"))
      out->conditions = w[3];
  }
  // This can only switch dashes on, so "/D1" followed by "/D0" keeps them.
  if (w.size() >= 5 && equal_ci(w[4], "/D1")) out->dashes = true;
  return true;
}

std::string extension_file_name(const std::string& database) {
  char base[260];
  if (TqdDos_MakeSiblingPath(database.c_str(), ".F", base) != 0) return {};
  for (int i = 1; i <= 99; ++i) {
    char name[300];
    std::snprintf(name, sizeof name, "%s%02d", base, i);
    if (std::strlen(name) < 260 && !TqdDos_FileExists(name)) return name;
  }
  return {};
}

int32_t condition_value(const std::string& file, const std::string& key, int32_t fallback) {
  if (file.empty()) return fallback;
  auto hp = qor::host_path(file);
  if (!hp.ok()) return fallback;
  std::ifstream in(hp.path, std::ios::binary);
  if (!in) return fallback;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > 256) line.resize(256);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // The size test comes first so that the index stays inside the line; "DownLevel 1" has its
    // blank at index 9.
    if (line.size() <= key.size() || line[key.size()] != ' ') continue;
    if (!equal_ci(line.substr(0, key.size()), key.c_str())) continue;
    // A key followed by no digits gives 0, not the fallback.
    return static_cast<int32_t>(std::strtol(line.c_str() + key.size() + 1, nullptr, 10));
  }
  return fallback;
}

std::string time_report(int64_t seconds) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "      [%d]分 [%d]秒 [%.3lf]", static_cast<int>(seconds / 60),
                static_cast<int>(seconds % 60), static_cast<double>(seconds));
  return buf;
}

}  // namespace prndb
