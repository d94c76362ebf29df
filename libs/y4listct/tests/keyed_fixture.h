// A temporary workspace whose sheet data folder (FLSVC folder 10, in
// process).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"

namespace listct_test {

class SheetFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\WORK");
    std::filesystem::create_directories(qor::host_path("B:\\WORK").path);
  }
  void TearDown() override {
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  static std::filesystem::path in_folder(const char* name) {
    return qor::host_path(std::string("B:\\WORK\\") + name).path;
  }
  qortest::TempWorkspace ws;
};

}  // namespace listct_test
