// End-to-end runs of the traverse and network calculation tasks: a host
// workspace of its own, the servers of this process on the session's
// stores while a network is filed or inspected, the task run by name with
// the tag and the two 28-byte records of the input sheet (number 5) and
// the list sheet (number 7), and the stored sheets read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "network_fixture.h"
#include "qortest/cadastral.h"
#include "qortest/host.h"

namespace trvtest {

// A 28-byte record as a message line: the server part the host's opens
// give (the n-th open: slot and serial n, the name, the number) and the
// 32-bit value after it.
inline std::string record_line(int open, const char* name, int32_t number, int32_t value) {
  std::string b(28, '\0');
  b[0] = char(open % 11);
  b[2] = char(open);
  char fixed[8];
  qor::put_fixed(fixed, 8, name);
  std::memcpy(b.data() + 4, fixed, 8);
  std::memcpy(b.data() + 12, &number, 4);
  std::memcpy(b.data() + 24, &value, 4);
  std::string line = "hex";
  char h[4];
  for (unsigned char c : b) {
    std::snprintf(h, sizeof h, " %02X", c);
    line += h;
  }
  return line + "\n";
}

// Data: the network data the test files (NetworkData or a derived form).
template <class Data>
class E2eNetworkTest : public ::testing::Test {
 protected:
  static constexpr int32_t kInputNumber = 5, kListNumber = 7;

  void SetUp() override {
    auto init = host.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host.open());
    flsvc::set_folder(10, "B:\\SHEET");
    flsvc::set_folder(16, "B:\\WORK");
    for (const char* f : {"B:\\SHEET", "B:\\WORK"})
      fs::create_directories(qor::host_path(f).path);
  }
  // The servers of this process on the session's stores while `work` runs.
  template <class Work>
  void with_servers(Work work) {
    qortest::cadastral::with_servers(data.edb, work);
  }
  // Runs the program by name with the input sheet `input` and the list
  // sheet `list` (form names) and the variant in the second record.
  qortest::Run run_task(const char* program, const char* tag, const char* input,
                        const char* list, int32_t variant, const qortest::Env& env = {}) {
    const auto msgs = host.write("send.msg", std::string("text8 ") + tag + "\n" +
                                                 record_line(1, input, kInputNumber, 5) +
                                                 record_line(2, list, kListNumber, variant));
    return host.host({"run", program, "--sheet", std::string(input) + ":5", "--sheet",
                      std::string(list) + ":7", "--send", msgs.string(), "--recv", "1",
                      "--timeout", "20000"},
                     env);
  }
  // Runs a program of the one-record template by name with the tag
  // "CAL_AP" and the record of the input sheet `input` (a form name).
  qortest::Run run_one_record(const char* program, const char* input) {
    const auto msgs = host.write("send.msg", std::string("text8 CAL_AP\n") +
                                                 record_line(1, input, kInputNumber, 5));
    return host.host({"run", program, "--sheet", std::string(input) + ":5", "--send",
                      msgs.string(), "--recv", "1", "--timeout", "20000"});
  }
  // The stored list (item 2) as UTF-8 lines without trailing blanks.
  std::string stored_list() {
    const auto sheet = shtdbmgr::load_sheet(kListNumber);
    EXPECT_TRUE(sheet.has_value());
    std::string text;
    if (!sheet || sheet->items.size() < 2) return text;
    for (const auto& rec : sheet->items[1].records) {
      std::string line = rec.data.empty() ? "" : rec.data.substr(1, uint8_t(rec.data[0]));
      while (!line.empty() && line.back() == ' ') line.pop_back();
      text += qor::cp932_to_utf8(line) + "\n";
    }
    return text;
  }
  // Item `item` of record `row` of the stored input sheet (0 when absent).
  template <class T>
  T stored_item(int item, int row) {
    const auto input = shtdbmgr::load_sheet(kInputNumber);
    T v{};
    if (!input || input->items.size() < size_t(item)) return v;
    const auto& recs = input->items[size_t(item - 1)].records;
    if (recs.size() < size_t(row) || recs[size_t(row - 1)].data.size() < sizeof v) return v;
    std::memcpy(&v, recs[size_t(row - 1)].data.data(), sizeof v);
    return v;
  }
  static std::string golden(const char* path) {
    return qortest::read_file(std::string(QOR_SOURCE_DIR) + "/" + path);
  }

  qortest::HostWorkspace host;
  Data data;
};

}  // namespace trvtest
