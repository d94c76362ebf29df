// Test support of the layer-set operations run in process: a source drawing
// of layers 1 to 9 with view fields, paper values and mode information,
// lent as the host's drawing, and the layer selection driven through the
// catalogue (marks set directly, no layer table shown).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>

#include "command_session.h"
#include "console_support.h"
#include "drawfix/drawfix.h"
#include "cmdtmpl/db_srv.h"
#include "framework/framework.h"
#include "laybuff.h"
#include "laydbcpy.h"
#include "laydlg.h"
#include "laysel.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "tiertool.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"

namespace layset_test {

constexpr const char* kDrawing = "B:\\HOST.DRW";
constexpr const char* kOther = "B:\\OTHER.DRW";

// A script line of the sources in UTF-8 (the console reads UTF-8 scripts).
inline std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

inline void view_block(double base, uint8_t block[72]) {
  double v[9];
  for (int i = 0; i < 9; ++i) v[i] = base + i;
  std::memcpy(block, v, 72);
}

// Layers 1 to 9 ("層1" ...; colour = layer, group = layer mod 3), one line
// on each (x from 10 * layer), a circle on layer 5; view fields 1 and 2
// with 2 the current one; paper values; the current layer 3 in the mode
// information and a mark at 100. `mark` tells two such drawings apart.
inline void build_drawing(const char* path, int16_t mark) {
  contest::fresh_drawing(path);
  drawfix::Builder b(path);
  ASSERT_TRUE(b.ok());
  dfa_dbcb& cb = b.cb();
  for (int16_t l = 1; l <= 9; ++l) {
    auto rec = drawfix::line_rec(10 * l, mark, 10 * l + 5, mark);
    rec.layno = l;
    b.add(rec);
  }
  auto circle = drawfix::circle_rec(50, 50, 5);
  circle.layno = 5;
  b.add(circle);
  uint8_t block[72];
  view_block(100 * mark, block);
  def_vfield(&cb, 1, qor::PStr("VIEW1").raw(), block);
  view_block(200 * mark, block);
  def_vfield(&cb, 2, qor::PStr("VIEW2").raw(), block);
  def_cfield(&cb, 2);
  set_pframe(&cb, mark, 0, 420, 297);
  set_psize(&cb, 1, 2, 3, mark);
  set_pmsg(&cb, qor::PStr("PAPER" + std::to_string(mark)).raw());
  set_pname(&cb, qor::PStr("A3").raw(), mark);
  set_sysnam(&cb, qor::PStr("SYS").raw(), mark);
  set_selnam(&cb, qor::PStr("SEL" + std::to_string(mark)).raw());
  uint8_t v[2];
  qor::st_i16(v, 3);
  put_mode_inf(&cb, 512, v, 2);
  qor::st_i16(v, mark);
  put_mode_inf(&cb, 100, v, 2);
  b.close();
  // The layers through the drawing-database interface, as the host makes them.
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path), 0);
  for (int16_t l = 1; l <= 9; ++l) {
    double trans[9] = {0, 0, 1000, 1000, 0, 1, 1, double(l), 0};
    std::string name = "層" + std::to_string(l);
    DEF_LAYER_EX(dbcb, l, name.c_str(), 1, int16_t(l % 3), 0, trans, l);
  }
  DB_CLOSE(dbcb);
}

// The command's start on the lent drawing and its end.
class LaySetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    build_drawing(kDrawing, 1);
    start(kDrawing);
  }
  void TearDown() override { stop(); }

  void start(const char* path) {
    contest::lend_drawing(path);
    COMSTEND();
    DATA_BASE_INIT(&tiertool::cmcb);
    running_ = true;
  }
  void stop() {
    if (!running_) return;
    DATA_BASE_FINISH(&tiertool::cmcb);
    DB_CLOSE(DBCB);
    contest::end_lent_drawing();
    running_ = false;
  }

  static void mark(std::initializer_list<int32_t> layers) {
    for (int32_t l : layers) PUT_LAY_STATE(LAYNO_TO_LAYCOUNT(l), tiertool::WORK_OBJ_LAY);
  }
  // Register of the marked layers of the open drawing into `file`.
  static void register_layers(std::initializer_list<int32_t> layers, const char* file) {
    LAYSELDLGINIT("");
    LAY_BUFF_SETTING("********");
    mark(layers);
    LAY_DB_COPY(tiertool::kCopyRegister, "************", file);
    LAYSELDLGFINI();
  }
  // Call of the marked layers of `file` into the open drawing.
  static void call_layers(const char* file, std::initializer_list<int32_t> layers) {
    tiertool::INIT();
    LAYSELDLGINIT2(file);
    LAY_BUFF_SETTING(file);
    mark(layers);
    LAY_DB_COPY(tiertool::kCopyCall, file, "********");
    LAYSELDLGFINI();
  }

  // Whether the console showed `cp932` (a text of the sources).
  static bool shown(std::string_view cp932) {
    std::string want = contest::shown(cp932);
    for (auto& l : qor::con::call_log())
      if (l.find(want) != std::string::npos) return true;
    return false;
  }

  static bool exists(const char* suite_path) {
    std::error_code ec;
    return std::filesystem::exists(qor::host_path(suite_path).path, ec);
  }

  qortest::TempWorkspace ws_;
  bool running_ = false;
};

// Layers of a drawing file: number -> name, colour, group, dx.
struct LayerDef {
  std::string name;
  int16_t colour = 0, group = 0;
  double dx = 0;
  bool operator==(const LayerDef&) const = default;
};

inline std::map<int16_t, LayerDef> layers_of(const char* path) {
  std::map<int16_t, LayerDef> out;
  std::error_code ec;
  if (!std::filesystem::exists(qor::host_path(path).path, ec)) return out;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  if (DB_OPEN_LONG(dbcb, path) != 0) return out;
  int16_t max = 0;
  MAX_LAYER(dbcb, &max);
  for (int16_t l = 1; l <= max; ++l) {
    char name[258] = {};
    int16_t colour = 0, group = 0, kind = 0, status = -1;
    double trans[9] = {};
    uint8_t flag = 0;
    REP_LAYER_EX(dbcb, l, name, &colour, &group, &kind, trans, &flag, &status);
    if (status == 0) out[l] = {name, colour, group, trans[7]};
  }
  DB_CLOSE(dbcb);
  return out;
}

// The name of a layer as DFACCESS reads the file.
inline std::string dfa_layer_name(const char* path, int16_t layer) {
  dfa_dbcb cb{};
  if (db_open_ex(&cb, path, 0, 1) != 0) return "(no file)";
  char name[258] = {};
  int16_t colour = 0, group = 0, kind = 0, status = -1;
  double trans[9] = {};
  uint8_t flag = 0;
  rep_layer_ex(&cb, layer, name, &colour, &group, &kind, trans, &flag, &status);
  db_close(&cb);
  return status == 0 ? std::string(name) : "(none)";
}

// Layer of each live element.
inline std::multiset<int16_t> element_layers(const char* path) {
  std::multiset<int16_t> out;
  for (auto& [id, bytes] : drawfix::read_elements(path))
    if (bytes.size() >= 4) out.insert(qor::ld_i16(bytes.data() + 2));
  return out;
}

}  // namespace layset_test
