// A temporary workspace for the converter core, with helpers to reach the
// suite paths the converter uses as host files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

namespace cnvtest {

inline std::filesystem::path host(const std::string& suite) { return qor::host_path(suite).path; }

inline std::string str(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

inline size_t count_wf(const std::filesystem::path& dir) {
  size_t n = 0;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".WF") ++n;
  return n;
}

}  // namespace cnvtest
