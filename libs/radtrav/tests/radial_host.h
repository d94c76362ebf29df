// The session of an end-to-end run of the route programs: a host's
// workspace with the sheet and work folders, the conditions and forms of
// `Data`, the servers of this process on the session's stores while routes
// are filed, the program run by name under qorhost and the stored sheets
// and run logs it leaves.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qcore/run_log.h"
#include "qortest/cadastral.h"
#include "qortest/host.h"
#include "radial_fixture.h"

namespace radtest {

template <class Data>
class HostSession : public ::testing::Test, public Data {
 protected:
  void SetUp() override {
    auto init = host.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host.open());
    flsvc::set_folder(10, "B:\\SHEET");
    flsvc::set_folder(16, "B:\\WORK");
    for (const char* f : {"B:\\SHEET", "B:\\WORK"}) fs::create_directories(qor::host_path(f).path);
    this->conditions();
    this->forms();
  }
  // The servers of this process on the session's stores while `work` runs.
  template <class Work>
  void with_servers(Work work) {
    qortest::cadastral::with_servers(this->edb, work);
  }
  // MPE_AP of `program` with the tag, the selection kind and the form id;
  // the console's screens recorded in console.log.
  qortest::Run run_tagged(const char* tag, const char* program, int kind, int form) {
    const auto msgs = host.write("send.msg", std::string("text8 ") + tag + "\ni8 " +
                                                 std::to_string(kind) + "\ni32 " +
                                                 std::to_string(form) + "\n");
    return host.host({"run", program, "--send", msgs.string(), "--recv", "1", "--timeout",
                      "60000"},
                     {{"QOR_CONSOLE_RECORD", (host.dir() / "console.log").string()}}, 120000);
  }
  // The stored sheets of a form.
  std::vector<shtdbmgr::Sheet> sheets_of(const std::string& form) {
    std::vector<shtdbmgr::Sheet> out;
    for (const auto& e : fs::directory_iterator(shtdbmgr::sheet_file(1).parent_path())) {
      const std::string n = e.path().stem().string();
      if (n.size() < 2 || n[0] != 'S') continue;
      auto s = shtdbmgr::load_sheet(std::stoi(n.substr(1)));
      if (s && qor::get_fixed(s->form.data(), s->form.size()) == form) out.push_back(*s);
    }
    return out;
  }
  std::string log(const char* name) { return qortest::read_file(qor::run_log_path(name)); }
  std::string console() { return qortest::read_file(host.dir() / "console.log"); }

  qortest::HostWorkspace host;
};

}  // namespace radtest
