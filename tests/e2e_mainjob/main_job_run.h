// The suite's main job (scripts/main-job.sh) run once in a test process on
// a fresh workspace, for every test of the process that looks at what it
// made; with the build's program and library folders listed before and
// after it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "qortest/host.h"

namespace mainjob {

namespace fs = std::filesystem;

// Every entry below `dir`: its size (files) and time of change.
inline std::map<std::string, std::pair<uintmax_t, int64_t>> listing(const fs::path& dir) {
  std::map<std::string, std::pair<uintmax_t, int64_t>> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const auto& e = *it;
    const uintmax_t size = e.is_regular_file(ec) ? e.file_size(ec) : 0;
    const int64_t t = int64_t(e.last_write_time(ec).time_since_epoch().count());
    out[e.path().lexically_relative(dir).string()] = {size, t};
  }
  return out;
}

class Run {
 public:
  // The one run of the process, made on first use.
  static Run& get() {
    static Run run;
    return run;
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  qortest::HostWorkspace ws;
  fs::path root;  // the job's workspace
  qortest::Run result{-1, "", 0};
  std::map<std::string, std::pair<uintmax_t, int64_t>> bin_before, bin_after, lib_before, lib_after;

 private:
  Run() : root(ws.dir() / "job") {
    const fs::path bin = ws.bin(), lib = bin / ".." / "lib";
    bin_before = listing(bin);
    lib_before = listing(lib);
    result = ws.run({"bash", ws.shipped().parent_path().parent_path().string() + "/scripts/main-job.sh",
                     bin.string(), root.string()},
                    {{"LC_ALL", "C.UTF-8"}}, 60000);
    bin_after = listing(bin);
    lib_after = listing(lib);
  }
};

}  // namespace mainjob
