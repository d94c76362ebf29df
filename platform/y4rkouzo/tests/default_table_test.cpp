// The table the embedded workspace ships is the one default_table() makes
// (QOR_UPDATE_GOLDEN=1 writes it anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "qortest/tempdir.h"
#include "y4rkouzo/y4rkouzo.h"

TEST(Y4rkouzoDefault, ShippedTableIsTheDefault) {
  const std::filesystem::path file =
      std::filesystem::path(Y4RKOUZO_WORKSPACE) / "drives" / "B" / "ROAD" / "PAT" / y4rkouzo::kFileName;
  const std::string want = y4rkouzo::file_bytes(y4rkouzo::default_table());
  if (const char* u = std::getenv("QOR_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    std::filesystem::create_directories(file.parent_path());
    qortest::write_file(file, want);
  }
  EXPECT_EQ(qortest::read_file(file), want) << file;
}
