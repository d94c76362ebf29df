// Comparison with a golden file of exact bytes: QOR_UPDATE_GOLDEN=1 writes
// the file instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace qortest {

inline void expect_golden_file(const std::string& path, const std::string& got) {
  if (const char* up = std::getenv("QOR_UPDATE_GOLDEN"); up && *up == '1') {
    std::ofstream(path, std::ios::binary) << got;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << path << " (QOR_UPDATE_GOLDEN=1 writes it)";
  std::string want((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(got, want) << "golden file " << path;
}

}  // namespace qortest
