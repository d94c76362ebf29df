// The main list of a converted drawing read back element by element, and
// the sheet of the element tests: the definitions every sheet there uses.
#pragma once

#include <dfaccess/dfaccess.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "conversion_fixture.h"

namespace sxfimprt_test {

// One element of the main list as written.
struct Element {
  int32_t position = 0;
  db_element_ex rec{};
  std::vector<uint8_t> data;  // the further data after the record
  std::vector<uint8_t> note;  // extended data -5

  template <class T>
  T at(size_t offset) const {
    T v{};
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&rec) + offset, sizeof v);
    return v;
  }
  double real(size_t offset) const { return at<double>(offset); }
  template <class T>
  T data_at(size_t offset) const {
    T v{};
    if (offset + sizeof v <= data.size()) std::memcpy(&v, data.data() + offset, sizeof v);
    return v;
  }
};

inline std::vector<Element> read_elements(const char* drawing) {
  std::vector<Element> out;
  dfa_dbcb cb{};
  if (db_open_ex(&cb, drawing, 0, 1) != 0) return out;
  int32_t n = 0;
  for (db_head(&cb); db_rtn(&cb, &n) == 0; db_skp(&cb)) {
    Element e;
    e.position = n;
    db_read_ex2(&cb, &e.rec);
    int16_t rest = 0;
    db_rest_record(&cb, &rest);
    if (rest > 0) {
      e.data.resize(static_cast<size_t>(rest));
      db_get(&cb, e.data.data(), rest);
    }
    uint8_t note[160] = {};
    const int16_t length = db_get_prim_exdata(&cb, n, -5, note, sizeof note);
    e.note.assign(note, note + length);
    out.push_back(std::move(e));
  }
  db_not_update();
  db_close(&cb);
  return out;
}

// The definitions every sheet here uses, then the features, then the sheet.
inline std::string drawing_file(const std::vector<std::string>& features) {
  std::vector<std::string> e = {"layer_feature('A','1')", "pre_defined_colour_feature('red')",
                                "pre_defined_font_feature('continuous')", "width_feature('0.25')"};
  e.insert(e.end(), features.begin(), features.end());
  e.push_back("drawing_sheet_feature('S','9','0','500','300')");
  return sfc(e);
}

}  // namespace sxfimprt_test
