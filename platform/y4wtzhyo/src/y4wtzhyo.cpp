// Y4WTZHYO stand-in: the identity conversion of systems 1 to 19 and the
// refused points of the test setting.
#include "y4wtzhyo/y4wtzhyo.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "qcore/paths.h"
#include "qcore/settings.h"

namespace {

constexpr double kMatch = 1e-6;

// True when "X Y" (blanks or a comma between) names the point.
bool names_point(std::string_view item, double x, double y) {
  const std::string text(item);
  const char* p = text.c_str();
  char* end = nullptr;
  const double ix = std::strtod(p, &end);
  if (end == p) return false;
  p = end;
  while (*p == ' ' || *p == ',' || *p == '\t') ++p;
  const double iy = std::strtod(p, &end);
  if (end == p) return false;
  return std::fabs(ix - x) <= kMatch && std::fabs(iy - y) <= kMatch;
}

// The refused points, read by ZHEN_STT (or by the first conversion).
std::optional<std::string> g_refused;

const std::string& refused_list() {
  if (!g_refused)
    g_refused = qor::ini::get_or(qor::Workspace::settings_dir() / "y4wtzhyo.ini", "test",
                                 "refuse", "");
  return *g_refused;
}

bool refused(double x, double y) {
  const std::string& list = refused_list();
  size_t at = 0;
  while (at < list.size()) {
    size_t end = list.find(';', at);
    if (end == std::string::npos) end = list.size();
    if (names_point(std::string_view(list).substr(at, end - at), x, y)) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace

extern "C" {

void ZHEN_STT() {
  g_refused.reset();
  refused_list();
}

bool ZHEN_MID(int32_t system, const double* in, double* out) {
  if (in == nullptr || out == nullptr) return false;
  if (system < 1 || system > 19) return false;
  const double x = in[0], y = in[1];
  if (refused(x, y)) return false;
  out[0] = x;
  out[1] = y;
  return true;
}

void ZHEN_END() { g_refused.reset(); }

}  // extern "C"
