// The print-database builder's work names.
#include "work_database.h"

#include <cstdio>

#include "qcore/paths.h"

namespace prndb {

std::string work_database_file(unsigned long pid) {
  char name[32];
  std::snprintf(name, sizeof name, "~PD%lX.TMP", pid);
  return name;
}

bool is_work_database(std::string_view path, unsigned long* pid) {
  const std::string_view n = path.substr(qor::name_start(path));
  // Eight characters are the least: "~PD", one digit and ".TMP", compared with case.
  if (n.size() < 8 || n.substr(0, 3) != "~PD" || n.substr(n.size() - 4) != ".TMP") return false;
  unsigned long value = 0;
  for (char c : n.substr(3, n.size() - 7)) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    // The bound is tested before multiplying, since value * 16 would lose its top bits above ~0UL
    // >> 4.
    if (d < 0 || value > (~0UL >> 4)) return false;
    value = value * 16 + unsigned(d);
  }
  if (value == 0) return false;
  // On a false answer the caller's pid stays untouched.
  if (pid) *pid = value;
  return true;
}

}  // namespace prndb
