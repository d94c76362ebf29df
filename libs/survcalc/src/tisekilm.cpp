// The tolerance table "TISEKILM.DAT": default rows and the row reader.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "survcalc/tolerance.h"

namespace {

constexpr const char* kFile = "TISEKILM.DAT";

struct Row {
  const char* label;  // 12 bytes, code page 932
  int values[10];
};

const char* const kHeading = "               方向角    座  標  比率 区分   直接法    間接法";
const char* const kRule = "             ---- ---- ---- ---- ---- ---- ---- ---- ---- ----";

const Row kRows[26] = {
    {"図根三角点検", {10, 15, 100, 100, 1, 1, 150, 15, 200, 50}},
    {"図根多角甲一", {10, 15, 20, 4, 1, 0, 0, 0, 0, 0}},
    {"　　　　甲二", {15, 20, 50, 6, 1, 0, 0, 0, 0, 0}},
    {"　　　　甲三", {20, 30, 50, 10, 1, 0, 0, 0, 0, 0}},
    {"　　　　乙一", {20, 45, 60, 15, 1, 0, 0, 0, 0, 0}},
    {"　　　　乙二", {40, 55, 100, 20, 1, 0, 0, 0, 0, 0}},
    {"　　　　乙三", {40, 65, 120, 25, 1, 0, 0, 0, 0, 0}},
    {"細部図根甲一", {20, 20, 20, 4, 1, 0, 0, 0, 0, 0}},
    {"　　　　甲二", {25, 25, 50, 7, 1, 0, 0, 0, 0, 0}},
    {"　　　　甲三", {30, 35, 100, 10, 1, 0, 0, 0, 0, 0}},
    {"　　　　乙一", {30, 50, 100, 15, 1, 0, 0, 0, 0, 0}},
    {"　　　　乙二", {50, 60, 150, 20, 1, 0, 0, 0, 0, 0}},
    {"　　　　乙三", {50, 70, 150, 25, 1, 0, 0, 0, 0, 0}},
    {"点検数図甲一", {0, 0, 40, 0, 1, 0, 0, 0, 0, 0}},
    {"　　　　甲二", {0, 0, 60, 0, 1, 0, 0, 0, 0, 0}},
    {"　　　　甲三", {0, 0, 100, 0, 1, 0, 0, 0, 0, 0}},
    {"　　　　乙一", {0, 0, 120, 0, 1, 0, 0, 0, 0, 0}},
    {"　　　　乙二", {0, 0, 160, 0, 1, 0, 0, 0, 0, 0}},
    {"　　　　乙三", {0, 0, 200, 0, 1, 0, 0, 0, 0, 0}},
    {"点検一筆甲一", {0, 0, 50, 0, 1, 0, 0, 0, 0, 0}},
    {"　　　　甲二", {0, 0, 50, 0, 1, 0, 0, 0, 0, 0}},
    {"　　　　甲三", {0, 0, 100, 0, 1, 0, 0, 0, 0, 0}},
    {"　　　　乙一", {0, 0, 100, 0, 1, 0, 0, 0, 0, 0}},
    {"　　　　乙二", {0, 0, 200, 0, 1, 0, 0, 0, 0, 0}},
    {"　　　　乙三", {0, 0, 200, 0, 1, 0, 0, 0, 0, 0}},
    {"図根三角厳密", {0, 0, 15, 100, 0, 0, 20, 200, 0, 0}},
};

// Lines to skip before the row of a class code; 0 when the code has none.
int skip_of(int32_t code) {
  if (code == 10) return 2;
  const int kind = code / 10, cls = code % 10;
  if (kind >= 1 && kind <= 4 && cls >= 1 && cls <= 6) return 2 + (kind - 1) * 6 + cls;
  if (code == 51) return 27;
  return 0;
}

// Reads one line (without its end) into `line`; false at the end of file.
bool read_line(std::FILE* f, std::string* line) {
  line->clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    line->push_back(static_cast<char>(c));
  }
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return any;
}

}  // namespace

extern "C" {

void SEIGEN_WRITE(void) {
  const qor::HostPath hp = qor::host_path(kFile);
  if (!hp.ok()) return;
  std::string text = std::string(kHeading) + "\r\n" + kRule + "\r\n";
  for (const Row& r : kRows) {
    text += r.label;
    for (int v : r.values) {
      char field[16];
      std::snprintf(field, sizeof field, "%5d", v);
      text += field;
    }
    text += "\r\n";
  }
  // Whole or not at all: an existing table is never written again, so a
  // table cut short by a failed write would stay cut. Without a table
  // SEIGEN_GET answers 1.
  if (!qor::replace_whole(hp.path, text, ".tmp")) return;
}

void SEIGEN_GET(int32_t code, int32_t* values, int32_t* result) {
  *result = 0;
  const int skip = skip_of(code);
  if (skip == 0) *result = 1;
  for (int i = 0; i < 10; ++i) values[i] = 0;
  if (*result == 1) return;
  const qor::HostPath hp = qor::host_path(kFile);
  if (!hp.ok()) {
    *result = 1;
    return;
  }
  std::error_code ec;
  if (!std::filesystem::exists(hp.path, ec)) SEIGEN_WRITE();
  std::FILE* f = std::fopen(hp.path.c_str(), "rbe");
  if (f == nullptr) {
    *result = 1;
    return;
  }
  std::string line;
  bool ok = true;
  for (int i = 0; i < skip && ok; ++i) ok = read_line(f, &line);
  ok = ok && read_line(f, &line);
  std::fclose(f);
  if (!ok || line.size() < 12) {
    *result = 1;
    return;
  }
  // Ten integers in free format after the 12-byte label.
  const char* p = line.c_str() + 12;
  for (int i = 0; i < 10; ++i) {
    while (*p == ' ' || *p == '\t') ++p;
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    if (end == p || v < INT32_MIN || v > INT32_MAX) {
      *result = 1;
      return;
    }
    values[i] = static_cast<int32_t>(v);
    p = end;
  }
}

}  // extern "C"
