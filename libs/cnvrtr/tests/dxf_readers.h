// DXF files the tests of one program wrote, read by the two outside
// readers. `expect_read_whole` keeps a copy of each file as the test wrote
// it (named after the test); when the program's tests are over, one run of
// dxf_check.py reads them all: ezdxf loads each, its audit and its
// recovering loader find no error and mend nothing, ogrinfo counts every
// entity. A file that fails is reported under its copy's name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qortest/dxf_check.h"
#include "qortest/tempdir.h"

namespace cnvtest {

class DxfReaders : public ::testing::Environment {
 public:
  void SetUp() override { dir_ = std::make_unique<qortest::TempDir>(); }
  void TearDown() override {
    if (names_.empty()) return;
    const qortest::DxfCheck r = qortest::dxf_check(CNVRTR_DXF_PYTHON, CNVRTR_DXF_CHECK, folder());
    const int rc = r.code;
    const std::string& out = r.out;
    std::string failed;
    for (const std::string& name : names_)
      if (out.find(name + ": ok") == std::string::npos) failed += " " + name;
    EXPECT_TRUE(rc == 0 && failed.empty()) << "dxf_check.py answered " << rc << "; not read whole:" << failed
                                           << "\n" << out;
    dir_.reset();
  }
  void keep(const std::filesystem::path& file) {
    ASSERT_TRUE(dir_);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::to_string(names_.size() + 1) + "_";
    if (info) name += std::string(info->test_suite_name()) + "." + info->name() + "_";
    name += file.filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
      return std::isalnum(c) || c == '.' || c == '_' ? char(std::tolower(c)) : '_';
    });
    std::filesystem::create_directories(folder());
    std::error_code ec;
    std::filesystem::copy_file(file, folder() / name, ec);
    ASSERT_FALSE(ec) << file << ": " << ec.message();
    names_.push_back(name);
  }

 private:
  std::filesystem::path folder() const { return dir_->path() / "dxf"; }
  std::unique_ptr<qortest::TempDir> dir_;
  std::vector<std::string> names_;
};

inline DxfReaders* const kDxfReaders =
    static_cast<DxfReaders*>(::testing::AddGlobalTestEnvironment(new DxfReaders));

// The file as it stands now goes to the outside readers at the end.
inline void expect_read_whole(const std::filesystem::path& file) { kDxfReaders->keep(file); }

}  // namespace cnvtest
