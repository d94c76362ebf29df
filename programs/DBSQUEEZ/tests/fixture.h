// Fixtures of the compaction tests: source drawings made with the drawing-
// file access library, the compaction run in process, and element dumps
// in which references show the referred element instead of its number.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawfix/composite.h"
#include "dump.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "squeeze.h"
#include "y4dbcal/y4dbcal.h"
#include "y4squeez/prm_cpy.h"

namespace dbsqtest {

class Squeeze : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
  std::string src = "B:\\SRC.DRW";
  std::string dst = "B:\\NEW.DRW";

  void TearDown() override { squeez::set_stop_question(nullptr); }

  static void path81(uint8_t* p, const std::string& s) {
    std::memset(p, 0, 81);
    p[0] = uint8_t(std::min<size_t>(s.size(), 80));
    std::memcpy(p + 1, s.data(), p[0]);
  }

  int32_t squeeze(uint8_t mode) {
    uint8_t s[81], t[81];
    path81(s, src);
    path81(t, dst);
    int32_t result = 99;
    SQUEEZE_FILE(s, t, mode, &result);
    return result;
  }

  // Layers the source defines (the builder puts its elements on layer 1).
  void define_layers(const std::vector<std::pair<int16_t, std::string>>& layers) {
    uint8_t db[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(db, src.c_str()), 0);
    for (auto& [n, name] : layers) {
      uint8_t block[72] = {};
      qor::st_f64(block + 16, 1.0);
      qor::st_f64(block + 24, 1.0);
      DEF_LAYER_EX(db, n, name.c_str(), 1, 0, 0, block, 1);
    }
    DB_CLOSE(db);
  }

  bool exists(const std::string& suite) { return std::filesystem::exists(qor::host_path(suite).path); }
};

}  // namespace dbsqtest
