// Test support: a drawing of a few elements standing in for the drawing-
// database interface and the primitive library, and golden files.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qcore/record.h"
#include "qcore/text.h"
#include "taskwin/outside.h"
#include "y4conlib/console.h"

namespace twtest {

// Elements with ids 1, 2, ... in the order given; an element lies at the
// point of a pick when it is within the pick radius (at least 0.5).
struct Element {
  int16_t kind;
  double x, y;
  std::string text = {};  // kinds 7 and 8 (code page 932)
  double length = 0;    // what PRM_LENG_GET mode 1 gives
  double dx = 1, dy = 0;  // what mode 5 gives
};

class FakeDrawing : public taskwin::Outside {
 public:
  std::vector<Element> elements;
  std::vector<std::string> calls;
  int32_t font_answer = 1;
  std::string font_name;

  bool at(size_t i, double x, double y, double r) const {
    return std::hypot(elements[i].x - x, elements[i].y - y) <= std::max(r, 0.5);
  }
  int32_t next_at(int32_t after, double x, double y, double r) const {
    for (size_t i = after > 0 ? static_cast<size_t>(after) : 0; i < elements.size(); ++i)
      if (at(i, x, y, r)) return static_cast<int32_t>(i + 1);
    return -1;
  }
  void pic_prm(uint8_t*, double x, double y, double r, int32_t* id) override {
    px_ = x, py_ = y, pr_ = r;
    *id = next_at(0, x, y, r);
    calls.push_back("PIC_PRM " + std::to_string(*id));
  }
  void pic_next_sp(uint8_t*, int32_t* id) override {
    *id = next_at(*id, px_, py_, pr_);
    calls.push_back("PIC_NEXT_SP " + std::to_string(*id));
  }
  void db_seek(uint8_t*, int32_t id) override { current_ = id; }
  void db_read(uint8_t*, uint8_t* head) override { qor::st_i16(head, el().kind); }
  void db_get(uint8_t*, void* buffer, int32_t n) override {
    auto* b = static_cast<uint8_t*>(buffer);
    const std::string& t = el().text;
    qor::st_i16(b, static_cast<int16_t>(t.size()));  // a stored length, whatever its size
    for (int32_t i = 2; i < n && static_cast<size_t>(i - 2) < t.size(); ++i) b[i] = t[i - 2];
  }
  void pic_pnt(uint8_t*, double x, double y, double, int32_t*, double* xo, double* yo) override {
    // The element point nearest the pointer: the first element at it.
    int32_t id = next_at(0, x, y, 5);
    if (id > 0) *xo = elements[id - 1].x, *yo = elements[id - 1].y;
  }
  void inp_prm_get(uint8_t*, double x, double y, double r, int32_t* candidate,
                   int32_t* kind) override {
    *candidate = next_at(*candidate, x, y, r);
    if (*candidate > 0) *kind = elements[*candidate - 1].kind;
    calls.push_back("INP_PRM_GET " + std::to_string(*candidate));
  }
  void prm_shap_get(uint8_t*, int32_t id, double, double, double, SHAPREC* s) override {
    current_ = id;
    s->pkd = static_cast<int16_t>(el().kind);
    qor::pstr_set(reinterpret_cast<uint8_t*>(s) + kShapTextAt, el().text, 80);
  }
  void prm_leng_get(double* a, double* b, int32_t mode, const SHAPREC*) override {
    if (mode == 1) *b = el().length;
    if (mode == 5) *a = el().dx, *b = el().dy;
  }
  int32_t font_dialog(int32_t owner, char* n1, char* n2) override {
    calls.push_back("font dialog " + std::to_string(owner));
    if (font_answer == 0) {
      std::snprintf(n1, 256, "%s", font_name.c_str());
      std::snprintf(n2, 256, "second");
    }
    return font_answer;
  }

 private:
  const Element& el() const { return elements.at(static_cast<size_t>(current_ - 1)); }
  int32_t current_ = 0;
  double px_ = 0, py_ = 0, pr_ = 0;
};

// A console script given in UTF-8.
inline void script(const char8_t* s) {
  qor::con::use_script(std::string(reinterpret_cast<const char*>(s)));
}
inline std::string u8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Compare with a golden file (QOR_UPDATE_GOLDEN=1 writes it).
inline void expect_golden(const std::string& name, const std::string& got,
                          const std::string& folder = TASKWIN_GOLDEN) {
  const std::string path = folder + "/" + name;
  if (const char* up = std::getenv("QOR_UPDATE_GOLDEN"); up && *up == '1') {
    std::ofstream(path, std::ios::binary) << got;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << name << " (QOR_UPDATE_GOLDEN=1 writes it)";
  std::string want((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(got, want);
}

// Snapshots the script asked for and the call log, as one text.
inline std::string session() {
  std::string out;
  for (auto& s : qor::con::snapshots()) out += "snapshot\n" + s;
  out += "log\n";
  for (auto& l : qor::con::call_log()) out += l + "\n";
  return out;
}

inline bool logged(const std::string& line) {
  for (auto& l : qor::con::call_log())
    if (l == line) return true;
  return false;
}

}  // namespace twtest
