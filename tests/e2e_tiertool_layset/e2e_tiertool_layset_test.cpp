// TIERTOOL under qorhost: layers 3 and 5 of a drawing registered as a
// layer-set, then called into another drawing; in the current build the
// layer-set is a file chosen in the file dialog, in the older product's
// build an entry of the drawing cabinet.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "drawfix/drawfix.h"
#include "flsvc/flsvc.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr const char* kDrawing = "B:\\HOST.DRW";
constexpr const char* kOther = "B:\\OTHER.DRW";
constexpr const char* kSetFile = "B:\\LAYSET\\PLAN.001";

std::string u8(const char8_t* t) { return reinterpret_cast<const char*>(t); }

// Layers 1 to 9 with one line each; `mark` moves the lines off the others'.
void build(const char* path, double mark) {
  {
    drawfix::Builder b(path);
    ASSERT_TRUE(b.ok());
    for (int16_t l = 1; l <= 9; ++l) {
      auto rec = drawfix::line_rec(10 * l, mark, 10 * l + 5, mark);
      rec.layno = l;
      b.add(rec);
    }
    b.close();
  }
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path), 0);
  for (int16_t l = 1; l <= 9; ++l) {
    double trans[9] = {0, 0, 1000, 1000, 0, 1, 1, 0, 0};
    std::string name = "L" + std::to_string(l) + "-" + std::to_string(int(mark));
    DEF_LAYER_EX(dbcb, l, name.c_str(), 1, 0, 0, trans, l);
  }
  DB_CLOSE(dbcb);
}

std::multiset<int16_t> element_layers(const std::string& path) {
  std::multiset<int16_t> out;
  for (auto& [id, bytes] : drawfix::read_elements(path)) out.insert(qor::ld_i16(bytes.data() + 2));
  return out;
}

std::string layer_name(const std::string& path, int16_t layer) {
  dfa_dbcb cb{};
  if (db_open_ex(&cb, path.c_str(), 0, 1) != 0) return "(no file)";
  char name[258] = {};
  int16_t colour = 0, group = 0, kind = 0, status = -1;
  double trans[9] = {};
  uint8_t flag = 0;
  rep_layer_ex(&cb, layer, name, &colour, &group, &kind, trans, &flag, &status);
  db_close(&cb);
  return status == 0 ? std::string(name) : "(none)";
}

class TiertoolLaySet : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    std::filesystem::create_directories(qor::host_path("B:\\LAYSET").path);
    build(kDrawing, 1);
    build(kOther, 7);
  }

  // One run of TIERTOOL on `drawing` with the script; `bin` chooses the build.
  void run(const std::string& drawing, const std::string& script, const std::string& bin) {
    auto file = host_.write("session.txt", script);
    std::vector<std::string> args;
    if (!bin.empty()) args = {"--bin", bin};
    for (const char* a : {"run", "TIERTOOL", "--drawing"}) args.push_back(a);
    args.push_back(drawing);
    args.push_back("--timeout");
    args.push_back("20000");
    auto r = host_.host(args, {{"QOR_CONSOLE_SCRIPT", file.string()}});
    EXPECT_EQ(r.code, 0) << r.out;
  }

  qortest::HostWorkspace host_;
};

// The edit menu's register (4) or call (5), layers 3 and 5 marked in the
// layer table, the table ended with 8; `choice` names the layer-set; the
// menu ended with 8.
std::string session(int work, const std::string& choice) {
  return "type " + std::to_string(work) + "\n" + "type 3\ntype 5\nkey 8\n" + choice + "key 8\n";
}
std::string call_session(const std::string& choice) {
  return "type 5\n" + choice + "type 3\ntype 5\nkey 8\nkey 8\n";
}

TEST_F(TiertoolLaySet, RegisterThenCallThroughTheFileDialog) {
  run(kDrawing, session(4, "type B:\\LAYSET\\PLAN.001\n"), "");
  EXPECT_EQ(element_layers(kSetFile), (std::multiset<int16_t>{3, 5}));
  EXPECT_EQ(layer_name(kSetFile, 1), "手入力データ");
  EXPECT_EQ(layer_name(kSetFile, 3), "L3-1");

  run(kOther, call_session("type B:\\LAYSET\\PLAN.001\n"), "");
  EXPECT_EQ(element_layers(kOther), (std::multiset<int16_t>{1, 2, 3, 3, 4, 5, 5, 6, 7, 8, 9}));
  EXPECT_EQ(layer_name(kOther, 3), "L3-1");
  EXPECT_EQ(layer_name(kOther, 4), "L4-7");
}

TEST_F(TiertoolLaySet, RegisterThenCallThroughTheCabinet) {
  flsvc::set_folder(0, "B:\\CAB");
  std::filesystem::create_directories(qor::host_path("B:\\CAB").path);
  flsvc::Form form;
  form.ftap = 0;
  form.app_name = "00490_00";
  flsvc::put_form(5, form);
  const std::string cabinet = host_.bin() + "/cabinet";
  run(kDrawing, session(4, u8(u8"type 計画\n")), cabinet);
  flsvc::Sheet sheet = flsvc::get_sheet(1);
  EXPECT_EQ(sheet.user_name, "計画");
  ASSERT_FALSE(sheet.data_name.empty());
  const std::string file = "B:\\CAB\\" + sheet.data_name;
  EXPECT_EQ(file.substr(file.size() - 4), ".001");
  EXPECT_EQ(element_layers(file), (std::multiset<int16_t>{3, 5}));

  run(kOther, call_session("click 1 5\n"), cabinet);
  EXPECT_EQ(element_layers(kOther), (std::multiset<int16_t>{1, 2, 3, 3, 4, 5, 5, 6, 7, 8, 9}));
  EXPECT_EQ(layer_name(kOther, 5), "L5-1");
}

}  // namespace
