// Map sheets from a fixture file.
#include "y4rdbsrv/fixtures.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "qcore/text.h"

namespace y4rdbsrv {

namespace {

// getline gives no last part after a closing comma, so that empty field is added by hand: "a,b,"
// gives three parts, the last one empty.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(line);
  while (std::getline(in, part, ',')) parts.push_back(part);
  if (!line.empty() && line.back() == ',') parts.emplace_back();
  return parts;
}

// The whole field must be the number: "12 " and "" are refused, and so is a value beyond 32 bits.
bool to_int(const std::string& s, int32_t& v) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  return r.ec == std::errc() && r.ptr == end;
}

bool to_real(const std::string& s, double& v) {
  // strtod stops at the start of an empty string, which is also its end, so without this test an
  // empty field would pass as 0.
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

}  // namespace

// Reads the whole file before the table is opened, so a bad line leaves the table untouched. If
// the table itself refuses a sheet, the ones before it stay written and the result is still -1. An
// id given twice ends with the later line's values.
int load_map_sheets(const std::string& host_file, std::string* error) {
  std::ifstream in(host_file, std::ios::binary);
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return -1;
  };
  if (!in) return fail(host_file + ": cannot be read");
  std::vector<RS_ZMN_REC> sheets;
  std::string line;
  // Counts passed-over lines too, so the number in the error is the line's place in the file.
  for (int n = 1; std::getline(in, line); ++n) {
    // The file is opened as binary, so a CR LF ending leaves its CR here; it would otherwise spoil
    // the last number.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto f = split(line);
    int32_t id = 0, scale = 0, kind = 0;
    double px = 0, py = 0, ox = 0, oy = 0;
    std::string name;
    // The field count is tested first, as the indexing after it relies on it. The name is measured
    // after conversion to CP932, so 80 bytes hold 40 double-byte characters.
    const bool ok = f.size() == 8 && to_int(f[0], id) && to_real(f[2], px) &&
                    to_real(f[3], py) && to_int(f[4], scale) && to_real(f[5], ox) &&
                    to_real(f[6], oy) && to_int(f[7], kind) && qor::utf8_to_cp932(f[1], name) &&
                    name.size() <= 80;
    if (!ok) return fail(host_file + ":" + std::to_string(n) + ": not a map sheet");
    RS_ZMN_REC r{};
    r.id = id;
    r.paper_x = px;
    r.paper_y = py;
    r.scale = scale;
    r.origin_x = ox;
    r.origin_y = oy;
    r.kind = kind;
    qor::pstr_set(r.name, name, 80);
    sheets.push_back(r);
  }
  // Starting ends a bracket the caller has open, and RS_ZMN_END below leaves the table closed.
  RS_ZMN_STT();
  int written = 0;
  for (const RS_ZMN_REC& r : sheets) {
    if (put_map_sheet(r) != 0) break;
    ++written;
  }
  RS_ZMN_END();
  if (written != int(sheets.size())) return fail(host_file + ": the map-sheet table refused a sheet");
  return written;
}

}  // namespace y4rdbsrv
