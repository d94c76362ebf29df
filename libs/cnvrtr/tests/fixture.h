// A temporary workspace for the converter core, with helpers to reach the
// suite paths the converter uses as host files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "core/progress.h"
#include "core/runframe.h"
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

// What a run with the progress display on shows, run() being the run.
inline std::string run_with_progress(const std::function<void()>& run) {
  cnvrtr::set_run_flags(true, false);
  std::FILE* progress = std::tmpfile();
  cnvrtr::progress_output(progress);
  run();
  cnvrtr::progress_output(nullptr);
  cnvrtr::set_run_flags(false, false);
  std::rewind(progress);
  std::string shown;
  for (int c; (c = std::fgetc(progress)) != EOF;) shown += static_cast<char>(c);
  std::fclose(progress);
  return shown;
}

}  // namespace cnvtest
