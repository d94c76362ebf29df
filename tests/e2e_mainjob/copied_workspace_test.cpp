// A copy of the main job's workspace works on itself alone: the road chain
// run in a copy made with `cp -a` leaves the original as it was, byte for
// byte and time for time, and the copy's state names no host path of the
// original.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "main_job_run.h"
#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;

// Every entry below `dir`: its size, time of change and a hash of what a
// file holds.
using Listing = std::map<std::string, std::tuple<uintmax_t, int64_t, uint64_t>>;
Listing contents(const fs::path& dir) {
  Listing out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const auto& e = *it;
    const bool file = e.is_regular_file(ec);
    uint64_t h = 1469598103934665603ull;
    if (file)
      for (unsigned char c : qortest::read_file(e.path())) h = (h ^ c) * 1099511628211ull;
    out[e.path().lexically_relative(dir).string()] = {file ? e.file_size(ec) : 0,
                                                      int64_t(e.last_write_time(ec).time_since_epoch().count()), h};
  }
  return out;
}

// The names whose entries differ between two listings.
std::vector<std::string> changed(const Listing& a, const Listing& b) {
  std::vector<std::string> names;
  for (const auto& [name, entry] : a)
    if (auto it = b.find(name); it == b.end() || it->second != entry) names.push_back(name);
  for (const auto& [name, entry] : b)
    if (!a.count(name)) names.push_back(name);
  return names;
}

// The files below `dir` that hold `text`.
std::vector<std::string> holding(const fs::path& dir, const std::string& text) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec) && qortest::read_file(it->path()).find(text) != std::string::npos)
      names.push_back(it->path().string());
  return names;
}

// The fields of the observation sheets' run as the main job printed it.
std::vector<std::string> xsobssht_fields(const std::string& out) {
  const std::string head = "qorhost run XSOBSSHT ";
  const size_t at = out.find(head);
  if (at == std::string::npos) return {};
  std::istringstream words(out.substr(at + head.size(), out.find('\n', at) - at - head.size()));
  std::vector<std::string> fields;
  for (std::string w; words >> w;) fields.push_back(w);
  return fields;
}

TEST(CopiedWorkspace, TheRoadChainInACopyLeavesTheOriginalAsItWas) {
  mainjob::Run& job = mainjob::Run::get();
  qortest::HostWorkspace& ws = job.ws;
  const fs::path original = job.root, copy = ws.dir() / "copy";
  const qortest::Env env = {{"LC_ALL", "C.UTF-8"}};
  ASSERT_EQ(job.result.code, 0) << job.result.out;
  const std::vector<std::string> fields = xsobssht_fields(job.result.out);
  ASSERT_FALSE(fields.empty()) << job.result.out;
  ASSERT_EQ(ws.run({"cp", "-a", original.string(), copy.string()}).code, 0);
  const Listing before = contents(original);
  const fs::path route = copy / "drives" / "B" / "ROAD" / "ROUTE1";
  const Listing route_before = contents(route);

  auto host = [&](std::vector<std::string> args, qortest::Env e) {
    std::vector<std::string> argv = {ws.bin() + "/qorhost", "--workspace", copy.string(), "--drawing",
                                     "B:\\DATA\\ROAD.DRW", "run"};
    argv.insert(argv.end(), args.begin(), args.end());
    e.insert(e.end(), env.begin(), env.end());
    return ws.run(argv, e, 30000);
  };
  // The field book typed in as the main job types it; its converter takes
  // the stations into the copy's route.
  auto r = host({"XSLEVINP", "--timeout", "20000"}, {{"QOR_CONSOLE_SCRIPT", (copy / "job/xslevinp.txt").string()},
                                                     {"QOR_CONSOLE_RECORD", (copy / "job/xslevinp.rec").string()}});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  // The stations' ground lines went into the copy's own route.
  const std::vector<std::string> taken = changed(route_before, contents(route));
  EXPECT_NE(std::find(taken.begin(), taken.end(), "FACE.FIG"), taken.end()) << ::testing::PrintToString(taken);
  std::vector<std::string> sheet = {"XSOBSSHT", "copies=1"};
  sheet.insert(sheet.end(), fields.begin(), fields.end());
  r = host(sheet, {});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;

  EXPECT_EQ(changed(before, contents(original)), std::vector<std::string>());
  for (const char* state : {"run", "settings"})
    EXPECT_EQ(holding(copy / state, original.string()), std::vector<std::string>()) << state;
}

}  // namespace
