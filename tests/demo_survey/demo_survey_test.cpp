// The survey of the embedded default workspace is what the generator
// files: the survey is filed into an empty workspace, and every file it
// makes there must be in share/workspace with the same contents.
//
// With QOR_DEMO_SURVEY_WRITE=DIR the files are written below DIR instead
// (scripts/make-demo-survey.sh regenerates share/workspace this way).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "demo_survey.h"
#include "drawfile/format.h"
#include "e2e_network_host.h"
#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;

// Every file below `dir` that a workspace ships, with its bytes: not the
// run folder's locks, not the tables' lock files. A table's header carries
// the day it was written (bytes 1-3) and an identity drawn when it was made
// (bytes 20-23), and its index copies the identity: those bytes are blanked
// and indexes are left out of comparisons (they are made from the table).
std::map<std::string, std::string> files(const fs::path& dir, bool indexes = true) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const fs::path rel = e.path().lexically_relative(dir);
    const std::string ext = rel.extension().string();
    if (!e.is_regular_file() || *rel.begin() == "run" || ext == ".lck" || (ext == ".IDX" && !indexes)) continue;
    out[rel.string()] = qortest::read_file(e.path());
  }
  return out;
}

std::string comparable(const std::string& name, std::string bytes) {
  const std::string ext = fs::path(name).extension().string();
  if ((ext == ".DBF" || ext == ".DBZ") && bytes.size() >= 32) {
    bytes.replace(1, 3, 3, '\0');
    bytes.replace(20, 4, 4, '\0');
  }
  // A drawing's head holds the day it was made and last edited.
  constexpr size_t dates = offsetof(drawfile::HeaderBlock, make);
  if (ext == ".DRW" && bytes.size() >= dates + 2 * sizeof(drawfile::Ymd))
    bytes.replace(dates, 2 * sizeof(drawfile::Ymd), 2 * sizeof(drawfile::Ymd), '\0');
  return bytes;
}

// A sheet's text without its comment lines.
std::string without_comments(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text.compare(at, 1, "#") != 0) out += text.substr(at, end - at) + "\n";
    at = end + 1;
  }
  return out;
}

class DemoSurvey : public ::testing::Test {
 protected:
  qortest::HostWorkspace host;
};

TEST_F(DemoSurvey, EmbeddedWorkspaceHoldsTheGeneratedSurvey) {
  ASSERT_EQ(host.init({}).code, 0);
  const auto before = files(host.root());
  ASSERT_TRUE(host.open());
  // The servers of this process on the workspace while the survey is filed.
  nubex::register_server(flsvc::kServerName, flsvc::make_server());
  nubex::register_server("ELMSRV", elmsrv::make_server());
  flsvc::set_folder(10, "B:\\SHEET");
  flsvc::set_folder(16, "B:\\WORK");
  for (const char* f : {"B:\\SHEET", "B:\\WORK"}) fs::create_directories(qor::host_path(f).path);
  alignas(8) uint8_t block[1536] = {};
  lvtest::LvData data;
  data.edb = block;
  EFADB_LNK(block);
  SET_EDB(block);
  demosurvey::file(data);
  EFADB_UNLNK(block);
  nubex::unregister_server("ELMSRV");
  nubex::unregister_server(flsvc::kServerName);
  nubex::reset_process_state();
  ASSERT_FALSE(HasFatalFailure());

  // A stored sheet is shipped as its text (settings/sheets/S<NUMBER>.txt,
  // filed by --init), as the host shows it; a shipped text's comment lines
  // are its own.
  std::map<std::string, std::string> made;
  for (const auto& [name, bytes] : files(host.root())) {
    const auto was = before.find(name);
    if (was != before.end() && was->second == bytes) continue;
    const fs::path rel(name);
    if (rel.parent_path() == "settings/shtdbmgr" && rel.extension() == ".SHT") {
      const std::string number = rel.stem().string().substr(1);
      const auto shown = host.host({"sheet-show", number});
      EXPECT_EQ(shown.code, 0) << shown.out;
      made["settings/sheets/S" + number + ".txt"] = without_comments(shown.out);
      continue;
    }
    made[name] = bytes;
  }
  ASSERT_FALSE(made.empty());
  if (const char* out = std::getenv("QOR_DEMO_SURVEY_WRITE")) {
    // The stored sheets as they are: the script makes their texts.
    for (const auto& [name, bytes] : files(host.root())) {
      const auto was = before.find(name);
      if (was != before.end() && was->second == bytes) continue;
      fs::create_directories((fs::path(out) / name).parent_path());
      qortest::write_file(fs::path(out) / name, bytes);
    }
    return;
  }
  const fs::path shipped = host.shipped();
  ASSERT_FALSE(shipped.empty());
  // The list the tests leave the survey out by: every file made, nothing
  // else (a file the base workspace has would be lost to them).
  std::string listed;
  for (const auto& [name, bytes] : made) listed += name + "\n";
  EXPECT_EQ(qortest::read_file(shipped.parent_path() / "workspace-survey.txt"), listed)
      << "run scripts/make-demo-survey.sh";
  for (const auto& [name, bytes] : made) EXPECT_EQ(before.count(name), 0u) << name;
  for (const auto& [name, bytes] : made) {
    SCOPED_TRACE(name);
    if (fs::path(name).extension() == ".IDX") {
      EXPECT_TRUE(fs::exists(shipped / name)) << "run scripts/make-demo-survey.sh";
      continue;
    }
    EXPECT_TRUE(fs::exists(shipped / name)) << "run scripts/make-demo-survey.sh";
    if (fs::exists(shipped / name) && fs::path(name).extension() == ".txt") {
      EXPECT_EQ(without_comments(qortest::read_file(shipped / name)), bytes) << "run scripts/make-demo-survey.sh";
    } else if (fs::exists(shipped / name)) {
      EXPECT_TRUE(comparable(name, qortest::read_file(shipped / name)) == comparable(name, bytes));
    }
  }
}

}  // namespace
