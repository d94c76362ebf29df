// Fixtures of the compaction tests: a source drawing made with the
// drawing-file access library, opened on the drawing-database interface,
// and the new drawing read back as element dumps.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"
#include "y4squeez/prm_cpy.h"
#include "y4squeez/y4squeez.h"

namespace sqztest {

using Bytes = std::vector<uint8_t>;

// The live elements in element order, without their numbers.
inline std::vector<Bytes> in_order(const drawfix::Elements& e) {
  std::vector<Bytes> out;
  for (const auto& [n, b] : e) out.push_back(b);
  return out;
}

class Squeez : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
  std::string src_path = "B:\\SRC.DRW";
  uint8_t src[kDbcalDbcbSize + 3] = {};
  bool src_open = false;

  void TearDown() override {
    squeez::set_stop_question(nullptr);
    if (src_open) DB_CLOSE(src);
  }

  // Opens the source on the interface and defines layer 1, where the
  // builder puts its elements.
  void open_source() {
    ASSERT_EQ(DB_OPEN_LONG(src, src_path.c_str()), 0);
    src_open = true;
    define_layer(1, "L1", 1.0, 1.0);
  }

  void define_layer(int16_t layer, const char* name, double r16, double r24) {
    uint8_t block[72] = {};
    qor::st_f64(block + 16, r16);
    qor::st_f64(block + 24, r24);
    DEF_LAYER_EX(src, layer, name, 1, 0, 0, block, 1);
  }

  static qor::PStr name(const std::string& s) { return qor::PStr(s); }

  std::filesystem::path host(const std::string& suite) { return qor::host_path(suite).path; }
  bool exists(const std::string& suite) { return std::filesystem::exists(host(suite)); }
  // Files of drive B, for checking that no temporary is left.
  std::vector<std::string> files_of_b() {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(ws.drive('B'))) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }

  int32_t garbage2(const std::string& target, uint8_t mode = 0) {
    int32_t result = 99;
    qor::PStr n = name(target);
    DB_GARBAGE2(src, n.raw(), mode, &result);
    return result;
  }
};

}  // namespace sqztest
