// XSSHTDRW (stand-in): draws the sketch of a cross section. It receives 8
// blanks, a byte and the two reals of the sheet's picture field (width and
// height), reads the ground lines the converter left in "GR_OUDAN.WF1" and
// "GR_OUDAN.WF2" of folder 100, draws them as polylines into
// "XSSKETCH.SVG" of the same folder (written whole) and answers the file
// name (text of 80) and a result byte: 0 drawn, 1 no points or not written.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/usage.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace {

TCB g_channel{};

// The work files hold 35-byte point records: the distance and height are
// the 4-byte reals at offsets 4 and 8.
constexpr size_t kPointBytes = 35;
constexpr size_t kMaxPoints = 300;

struct Point {
  float distance, height;
};

std::vector<Point> read_line(const std::string& folder, const char* file) {
  std::vector<Point> out;
  const qor::HostPath path = qor::host_path(folder + file);
  if (!path.ok()) return out;
  std::ifstream in(path.path, std::ios::binary);
  char rec[kPointBytes];
  while (out.size() < kMaxPoints && in.read(rec, sizeof rec)) {
    Point p{};
    std::memcpy(&p.distance, rec + 4, 4);
    std::memcpy(&p.height, rec + 8, 4);
    if (std::isfinite(p.distance) && std::isfinite(p.height)) out.push_back(p);
  }
  return out;
}

bool write_whole(const std::filesystem::path& target, const std::string& text) {
  return qor::replace_whole(target, text, ".part");
}

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// The SVG picture of the lines, scaled to fit width × height (millimetres).
std::string sketch(const std::vector<Point>& l1, const std::vector<Point>& l2, double width, double height) {
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (const auto* l : {&l1, &l2})
    for (const Point& p : *l) {
      x0 = std::min(x0, p.distance), x1 = std::max(x1, p.distance);
      y0 = std::min(y0, p.height), y1 = std::max(y1, p.height);
    }
  const double margin = 2.0;
  const double sx = (width - 2 * margin) / std::max(1e-3, double(x1 - x0));
  const double sy = (height - 2 * margin) / std::max(1e-3, double(y1 - y0));
  const double s = std::min(sx, sy);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width) + "mm\" height=\"" +
                    num(height) + "mm\" viewBox=\"0 0 " + num(width) + " " + num(height) + "\">\n";
  const double cx = margin - x0 * s;
  svg += "<line x1=\"" + num(cx) + "\" y1=\"0\" x2=\"" + num(cx) + "\" y2=\"" + num(height) +
         "\" stroke=\"gray\" stroke-width=\"0.2\"/>\n";
  const char* colour[] = {"black", "blue"};
  int k = 0;
  for (const auto* l : {&l1, &l2}) {
    if (!l->empty()) {
      svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour[k]) + "\" stroke-width=\"0.3\" points=\"";
      for (const Point& p : *l)
        svg += num(cx + p.distance * s) + "," + num(height - margin - (p.height - y0) * s) + " ";
      svg += "\"/>\n";
    }
    ++k;
  }
  return svg + "</svg>\n";
}

}  // namespace

extern "C" void MAIN() {
  if (CTSKOPN(&g_channel) != 0) return;
  char blanks[8];
  uint8_t flag = 0;
  double width = 0, height = 0;
  if (C_RECV(&g_channel, blanks, 8) != 0 || C_RECV(&g_channel, &flag, 1) != 0 ||
      C_RECV(&g_channel, &width, 8) != 0 || C_RECV(&g_channel, &height, 8) != 0)
    return;
  const std::string folder = qor::dirs::folder(100);
  const std::vector<Point> l1 = read_line(folder, "GR_OUDAN.WF1");
  const std::vector<Point> l2 = read_line(folder, "GR_OUDAN.WF2");
  uint8_t name[81] = {};
  uint8_t result = 1;
  const std::string suite_name = folder + "XSSKETCH.SVG";
  const qor::HostPath out = qor::host_path(suite_name);
  if ((!l1.empty() || !l2.empty()) && std::isfinite(width) && std::isfinite(height) && width > 0 &&
      height > 0 && width < 10000 && height < 10000 && out.ok() && suite_name.size() <= 80 &&
      write_whole(out.path, sketch(l1, l2, width, height))) {
    result = 0;
    name[0] = uint8_t(suite_name.size());
    std::memcpy(name + 1, suite_name.data(), suite_name.size());
  }
  std::memset(name + 1 + name[0], ' ', 80 - name[0]);
  C_SEND(&g_channel, name, 81);
  C_SEND(&g_channel, &result, 1);
}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("XSSHTDRW",
                                      "a stand-in that draws the sketch of a cross section on a sheet.",
                                      "Reads: the ground lines the converter left. Writes: the sketch.")))
    return 0;
  return TASKHEAD();
}
