// Reading the table file settings/drafting-standard.tbl (UTF-8 text, one
// record a line, fields separated by "|"; docs/y4_scals.md).
#include "tables.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "qcore/paths.h"
#include "qcore/text.h"

namespace scals {
namespace {

// Reads the workspace's table file into one cache for the process and answers lookups in it. The
// lookups go through tables(), which loads the file on first use, after forget() and when the
// workspace generation has changed. The mutex covers loading and the flags but not the use of the
// result: references from tables() and pointers from layers_of() point into the cache and hold
// until the next load.
std::mutex g_mu;
Tables g_tables;
uint64_t g_generation = 0;
bool g_loaded = false;

// Gives at least one field, even for a line without a bar, so load() can read f[0] unchecked. "a |
// b |" gives "a", "b" and an empty third field.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    size_t bar = line.find('|', from);
    std::string f = line.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
    // Converted after the split, because the second byte of a code page 932 character can have the
    // value of "|".
    out.push_back(qor::utf8_to_cp932(std::string(qor::trim(f))));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  return out;
}

// Leading digits are enough, so "12x" gives 12; text without a number, an empty field or a value
// beyond int gives 0.
int number(const std::string& s) {
  try {
    return std::stoi(s);
  } catch (...) {
    return 0;
  }
}
uint8_t byte_of(const std::string& s) {
  const int v = number(s);
  // Clamped rather than wrapped: 300 becomes 255 and -5 becomes 0.
  return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

Tables load() {
  Tables t;
  // Without an open workspace, as with a missing file, the tables are empty and lookups find
  // nothing.
  if (!qor::Workspace::is_open()) return t;
  std::ifstream in(qor::Workspace::settings_dir() / "drafting-standard.tbl", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened in binary mode, so the carriage return of a Windows line end is still
    // there.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = split(line);
    const std::string& tag = f[0];
    // The size checks count the tag. Records with too few fields or an unknown tag are skipped,
    // extra fields are ignored, and of several "default" records the last one counts.
    if (tag == "default" && f.size() >= 5) {
      t.def_key1 = f[1], t.def_prefix = f[2], t.def_key2 = f[3], t.def_kind = f[4];
    } else if (tag == "kind" && f.size() >= 5) {
      t.kinds.push_back({f[1], f[2], f[3], f[4]});
    } else if (tag == "layer" && f.size() >= 11) {
      Layer l{f[1], f[2], f[3], f[4], f[5]};
      l.red = byte_of(f[6]), l.green = byte_of(f[7]), l.blue = byte_of(f[8]);
      l.line_kind = number(f[9]), l.group = number(f[10]);
      t.layers.push_back(l);
    } else if (tag == "palette" && f.size() >= 5) {
      t.palette.push_back({number(f[1]), byte_of(f[2]), byte_of(f[3]), byte_of(f[4])});
    } else if (tag == "roadlayer" && f.size() >= 5) {
      t.road_layers.push_back({number(f[1]), number(f[2]), number(f[3]), number(f[4])});
    }
  }
  return t;
}

}  // namespace

const Tables& tables() {
  std::lock_guard<std::mutex> lock(g_mu);
  if (!g_loaded || g_generation != qor::Workspace::generation()) {
    g_tables = load();
    g_generation = qor::Workspace::generation();
    g_loaded = true;
  }
  return g_tables;
}

void forget() {
  // The old tables stay in memory until the next tables() call replaces them.
  std::lock_guard<std::mutex> lock(g_mu);
  g_loaded = false;
}

int find_kind(const std::string& key1, const std::string& key2, const std::string& kind) {
  const Tables& t = tables();
  for (size_t i = 0; i < t.kinds.size(); ++i) {
    const Kind& k = t.kinds[i];
    // Keys are compared byte for byte in code page 932; the first of several equal kinds wins.
    if (k.key1 == key1 && k.key2 == key2 && k.kind == kind) return static_cast<int>(i);
  }
  return -1;
}

std::vector<const Layer*> layers_of(const std::string& key1, const std::string& key2, const std::string& kind) {
  std::vector<const Layer*> out;
  for (const Layer& l : tables().layers)
    if (l.key1 == key1 && l.key2 == key2 && l.kind == kind) out.push_back(&l);
  return out;
}

std::vector<RoadLayer> road_layers(int group) {
  std::vector<RoadLayer> out;
  for (const RoadLayer& r : tables().road_layers)
    if (r.group == group) out.push_back(r);
  return out;
}

}  // namespace scals
