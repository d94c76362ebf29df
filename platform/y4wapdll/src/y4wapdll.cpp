// Surface heights from the settings-file model, heights kept per point,
// every call logged.
#include "y4wapdll/y4wapdll.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/settings.h"
#include "qcore/text.h"

namespace {

namespace fs = std::filesystem;

// Empty when no workspace is open; callers test for that before they touch the file.
fs::path settings_file(const char* name) {
  if (!qor::Workspace::is_open()) return {};
  return qor::Workspace::settings_dir() / name;
}

// With no workspace open the default is returned, so the model still answers, as the plane h = 0.
std::string setting(const char* section, const char* key, const char* def) {
  const fs::path f = settings_file(y4wapdll::kSettings);
  if (f.empty()) return def;
  return qor::ini::get_or(f, section, key, def);
}

// An empty value, or text that does not begin with a number, gives the default; text after a
// number is ignored, so "3mm" reads as 3.
double number(const char* section, const char* key, double def) {
  const std::string v = setting(section, key, "");
  if (v.empty()) return def;
  char* end = nullptr;
  const double d = std::strtod(v.c_str(), &end);
  return end == v.c_str() ? def : d;
}

// An empty or unreadable item becomes 0 and keeps its place, so later columns do not shift: "1,,3"
// gives 1, 0, 3.
std::vector<double> numbers(const std::string& text, char separator) {
  std::vector<double> v;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, separator)) v.push_back(std::strtod(item.c_str(), nullptr));
  return v;
}

void log(const std::string& line) { qor::append_run_log(y4wapdll::kLogName, line); }

// Kept heights pass through here as well as log lines, so 12.34567 is stored as 12.3457.
std::string fmt(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.4f", v);
  return b;
}

// WGEO_DEF and WGEO_DEL both build their key here, so an overlong name still finds its own entry;
// names that differ only after the cut share one.
std::string name_of(const uint8_t* enm) {
  std::string_view n = qor::pstr_view(enm);
  n = n.substr(0, qor::safe_cut(n, 40));
  return std::string(qor::trim(n));  // the key of the heights file
}

// Both coordinates must lie within the tolerance. An entry without exactly two numbers is skipped
// and the rest still count.
bool refused(double x, double y) {
  std::stringstream in(setting("refuse", "points", ""));
  std::string pair;
  while (std::getline(in, pair, ';')) {
    const auto v = numbers(pair, ',');
    if (v.size() == 2 && std::fabs(v[0] - x) < 0.001 && std::fabs(v[1] - y) < 0.001) return true;
  }
  return false;
}

// Bilinear height of the grid model; false outside the grid.
bool grid_height(double x, double y, double* h) {
  const double x0 = number("model", "x0", 0), y0 = number("model", "y0", 0);
  const double step = number("model", "step", 0);
  // Written as a negation so that a NaN step is refused along with zero and negative ones, before
  // the division below.
  if (!(step > 0)) return false;
  std::vector<std::vector<double>> rows;
  // Rows end at the first missing or empty key: with r0, r1 and r3 set, only two are used.
  for (int i = 0;; ++i) {
    const std::string r = setting("model", ("r" + std::to_string(i)).c_str(), "");
    if (r.empty()) break;
    rows.push_back(numbers(r, ','));
  }
  const double fi = (x - x0) / step, fj = (y - y0) / step;
  // Two rows are needed or `size() - 2` would wrap, and negative offsets must go before the casts
  // to size_t.
  if (rows.size() < 2 || fi < 0 || fj < 0) return false;
  // The clamp lets a point on the last row use the cell before it: with 3 rows, fi = 2 gives i = 1
  // and u = 1, while fi = 2.5 gives u = 1.5 and is refused below.
  const size_t i = std::min(size_t(fi), rows.size() - 2);
  // Rows may differ in length; the shorter of the two bounds the columns, so all four corners
  // exist.
  const size_t cols = rows[i].size() < rows[i + 1].size() ? rows[i].size() : rows[i + 1].size();
  if (cols < 2) return false;
  const size_t j = std::min(size_t(fj), cols - 2);
  const double u = fi - double(i), w = fj - double(j);
  if (u > 1 || w > 1) return false;
  *h = (1 - u) * ((1 - w) * rows[i][j] + w * rows[i][j + 1]) +
       u * ((1 - w) * rows[i + 1][j] + w * rows[i + 1][j + 1]);
  return true;
}

}  // namespace

extern "C" {

void WGEO_STT(void) { log("WGEO_STT"); }
void WGEO_END(void) { log("WGEO_END"); }

void WCAL_STT(int32_t* status) {
  *status = number("calc", "available", 1) != 0 ? 0 : 101;
  log("WCAL_STT " + std::to_string(*status));
}

void WCAL_END(void) { log("WCAL_END"); }

void WCAL_HIGGEO_XY(double x, double y, int32_t zone, double* height, int32_t* status) {
  *height = 0;
  *status = 1;
  // The refusal list comes before the choice of model, so it holds for both kinds. Any kind other
  // than "grid" is taken as the plane, and `zone` only reaches the log.
  if (!refused(x, y)) {
    if (setting("model", "kind", "plane") == "grid") {
      if (grid_height(x, y, height)) *status = 0;
    } else {
      *height = number("model", "h0", 0) + number("model", "gx", 0) * x +
                number("model", "gy", 0) * y;
      *status = 0;
    }
  }
  if (*status != 0) *height = 0;
  log("WCAL_HIGGEO_XY " + fmt(x) + " " + fmt(y) + " " + std::to_string(zone) + " " +
      std::to_string(*status));
}

void WGEORND_K(uint8_t* method) { *method = uint8_t(number("round", "method", 1)); }
void WGEORND_L(int32_t* digits) { *digits = int32_t(number("round", "digits", 3)); }
void WGEO_CAL_RND_L(int32_t* digits) { *digits = int32_t(number("round", "calc_digits", 3)); }

void WGEO_DEF(const uint8_t* entity_name, double height) {
  const std::string name = name_of(entity_name);
  const fs::path f = settings_file(y4wapdll::kHeights);
  // Without a workspace nothing is written, and only the log line tells, as the caller gets no
  // status.
  const bool kept = !f.empty() && qor::ini::write_string(f, "heights", name.c_str(), fmt(height).c_str());
  log("WGEO_DEF " + qor::cp932_to_utf8(name) + " " + fmt(height) + (kept ? "" : " not written"));
}

void WGEO_DEL(const uint8_t* entity_name, int32_t* status) {
  const std::string name = name_of(entity_name);
  const fs::path f = settings_file(y4wapdll::kHeights);
  *status = 1;
  bool written = true;
  // Looking the name up first tells a height that was never kept (1) from one whose removal failed
  // (2).
  if (!f.empty() && qor::ini::get(f, "heights", name)) {
    written = qor::ini::write_string(f, "heights", name.c_str(), nullptr);
    *status = written ? 0 : 2;
  }
  log("WGEO_DEL " + qor::cp932_to_utf8(name) + " " + std::to_string(*status) + (written ? "" : " not written"));
}

void WERR_MSG(int32_t code, const uint8_t* text) {
  log("WERR_MSG " + std::to_string(code) + " " + qor::cp932_to_utf8(qor::pstr_view(text)));
}

}  // extern "C"
