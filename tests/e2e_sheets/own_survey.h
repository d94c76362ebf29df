// A survey of one's own brought into a fresh workspace as the README says:
// the points from a SIMA file of one's own loaded by SIMAXCHG into the
// stores of a new drawing, the observations typed into FBDBEDIT on it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "qortest/host.h"
#include "qortest/tempdir.h"

namespace ownsurvey {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
constexpr double kSecond = kPi / 648000;

struct Point {
  int number;
  const char* name;
  double x, y;  // X north, Y east
};

// One set-up: the angle at `at` from `back` to `fore` and the distance
// from `at` to `fore`, as observed.
struct Obs {
  int at, back, fore;
  double angle;     // radians
  double distance;  // metres
};

inline double direction(double x0, double y0, double x1, double y1) { return std::atan2(y1 - y0, x1 - x0); }
inline double norm(double a) {
  while (a < 0) a += 2 * kPi;
  while (a >= 2 * kPi) a -= 2 * kPi;
  return a;
}

// Packed D.MMSS as FBDBEDIT reads an angle (whole seconds).
inline std::string dmmss(double rad) {
  const long s = std::lround(rad / kSecond);
  char b[32];
  std::snprintf(b, sizeof b, "%ld.%02ld%02ld", s / 3600, (s % 3600) / 60, s % 60);
  return b;
}

inline qortest::Run host_run(qortest::HostWorkspace& host, const std::vector<std::string>& args,
                             const qortest::Env& env = {}) {
  qortest::RunOptions o;
  o.env = env;
  o.err = qortest::Err::Capture;
  return qortest::run_program(host.argv(args), o);
}

// The points from a SIMA file of one's own into the stores of `drawing`
// (a suite path in B:\DATA), the file named `sima` there.
inline void load_points(qortest::HostWorkspace& host, const std::vector<Point>& points, const std::string& sima,
                        const std::string& drawing) {
  std::string text = "G00,03,own survey,\r\nA00,\r\n";
  for (const Point& p : points) {
    char line[96];
    std::snprintf(line, sizeof line, "A01,%d,%s,%.3f,%.3f,\r\n", p.number, p.name, p.x, p.y);
    text += line;
  }
  qortest::write_file(host.root() / "drives/B/DATA" / sima, text + "A99,\r\n");
  const std::string name = "B:\\DATA\\" + sima;
  const fs::path fc50 = host.write("fc50.bin", std::string(1, '\1') + char(name.size()) + name);
  const fs::path sx = host.write("simaxchg.txt", "key 8\n");
  const auto r = host_run(host,
                          {"--drawing", drawing, "run", "SIMAXCHG", "--sysmem", "FC50=" + fc50.string(), "--timeout",
                           "20000"},
                          {{"QOR_CONSOLE_SCRIPT", sx.string()}});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  ASSERT_NE(r.out.find("SIMA load: " + std::to_string(points.size()) + " points"), std::string::npos) << r.out;
}

// The observations typed into FBDBEDIT on `drawing`: automatic numbering,
// detailed input (the third row: heights, horizontal distance, scale
// factor), then per set-up instrument, backsight, target, angle, vertical
// angle, slope distance, heights, horizontal distance and scale factor.
inline void type_observations(qortest::HostWorkspace& host, const std::vector<Obs>& obs, const std::string& drawing) {
  std::string typed = "key 89\nclick 9 3\nkey 1\nkey 84\nclick 4 0\nkey 8\n";
  for (const Obs& o : obs) {
    char d[32];
    std::snprintf(d, sizeof d, "%.3f", o.distance);
    typed += "type " + std::to_string(o.at) + "\ntype " + std::to_string(o.back) + "\ntype " +
             std::to_string(o.fore) + "\ntype " + dmmss(o.angle) + "\ntype 0\ntype " + d +
             "\ntype 1.5\ntype 1.5\ntype " + d + "\ntype 1\n";
  }
  typed += "key 7\n";
  const fs::path fb = host.write("fbdbedit.txt", typed);
  const auto r = host_run(host, {"--drawing", drawing, "run", "FBDBEDIT", "--mode", "16=1", "--timeout", "30000"},
                          {{"QOR_CONSOLE_SCRIPT", fb.string()}});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
}

}  // namespace ownsurvey
