// The drawing the attribute-change tests run on, lent to the command in
// process, and the scripted runs of the command.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "attrchng.h"
#include "command_session.h"
#include "console_support.h"
#include "drawfix/drawfix.h"
#include "framework/framework.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace attrtest {

inline constexpr const char* kDrawing = "B:\\HOST.DRW";

// A script line of the sources in UTF-8.
inline std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Element numbers of the fixture drawing.
enum : int32_t {
  kLine1 = 1,   // (0,0)-(10,0)
  kLine2 = 2,   // (0,20)-(10,20)
  kText = 3,    // at (50,0), "ABC"
  kMark = 4,    // mark 3 at (80,0)
  kPoint = 5,   // (120,0)
  kLine3 = 6,   // (100,100)-(110,100): the area
  kLine4 = 7,   // (100,105)-(110,105): the area
};

// A string element at (x, y) with a direction angle and text.
inline int32_t add_text(drawfix::Builder& b, double x, double y, double dir, const std::string& s) {
  uint8_t item[82] = {};
  qor::st_i16(item, int16_t(s.size()));
  std::memcpy(item + 2, s.data(), s.size());
  db_element_ex r = drawfix::text_rec(x, y, x + 3.0 * double(s.size()), y, 3.0);
  qor::st_f64(reinterpret_cast<uint8_t*>(&r) + 70, dir);
  return b.add(r, item, sizeof item);
}

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    contest::fresh_drawing(kDrawing);
    {
      drawfix::Builder b(kDrawing);
      ASSERT_TRUE(b.ok());
      ASSERT_EQ(b.line(0, 0, 10, 0), kLine1);
      b.line(0, 20, 10, 20);
      ASSERT_EQ(b.text(50, 0, "ABC"), kText);
      ASSERT_EQ(b.mark(80, 0, 3, 2.0), kMark);
      ASSERT_EQ(b.point(120, 0), kPoint);
      b.line(100, 100, 110, 100);
      ASSERT_EQ(b.line(100, 105, 110, 105), kLine4);
      build(b);
      b.close();
    }
    {
      uint8_t dbcb[kDbcalDbcbSize] = {};
      ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
      uint8_t trans[72] = {};
      DEF_LAYER(dbcb, 1, qor::PStr("L").raw(), 1, 1, trans);
      DB_CLOSE(dbcb);
    }
    contest::lend_drawing(kDrawing);
    nubex::set_part_no(0);
    const attrchng::CMD_STATE none{};
    PUT_CRNT_CMDNO(attrchng::kCommandNo);
    CDI_LOAD(&loaded_, sizeof loaded_);
    CDI_SAVE(1, &none);
  }
  void TearDown() override {
    nubex::set_part_no(0);
    contest::end_lent_drawing();
  }
  // Further elements of a test's own drawing.
  virtual void build(drawfix::Builder&) {}

  // One run of the command as the task start-up makes it.
  void run(const std::string& script) {
    qor::con::reset();
    qor::con::use_script(script);
    COMMAND();
    CANCELAF();
    DB_CLOSE(DBCB);
  }

  static attrchng::CMD_STATE saved() {
    attrchng::CMD_STATE s{};
    PUT_CRNT_CMDNO(attrchng::kCommandNo);
    CDI_LOAD(&s, sizeof s);
    return s;
  }

  static std::vector<std::string> logged(const std::string& what) {
    std::vector<std::string> out;
    for (auto& l : qor::con::call_log())
      if (l.find(what) != std::string::npos) out.push_back(l);
    return out;
  }

  // ERROR_DISP numbers shown, in order.
  static std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (auto& l : logged("ERROR_DISP")) out.push_back(l.substr(l.rfind(' ') + 1));
    return out;
  }

  qortest::TempWorkspace ws;
  attrchng::CMD_STATE loaded_{};
};

}  // namespace attrtest
