// An engine on a drawing of a fresh workspace, for the engine's tests.
#pragma once

#include <cstdint>
#include <vector>

#include "engine.h"
#include "fixture.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"

namespace dbeng::testing {

// An engine of slot 3 in a fresh workspace, with one command block. A
// drawing is opened as a caller opens it (ZUMEN_OPEN_LONG, then command 9).
// Mixed into a test's fixture: `struct T : ::testing::Test, OpenDrawing`.
struct OpenDrawing {
  static constexpr const char* kPlan = "B:\\PLAN.DWG";
  qortest::TempWorkspace ws;
  Engine eng{SlotConfig{3, false, false}};
  Block blk;

  // Writes `img` as the drawing `name` ("B:\\FILE") and opens it.
  void open(const std::vector<uint8_t>& img, const char* name = kPlan);
  void open_new(const char* name = kPlan) { open(new_drawing(), name); }
  // Opens the drawing as it stands on disk.
  void open_file(const char* name = kPlan);
  // Closes the drawing and opens it again.
  void reopen(const char* name = kPlan);
  void cmd(int16_t c);

  // Fields of the command block.
  int16_t i16(int off) { return qor::ld_i16(blk.at(off)); }
  int32_t i32(int off) { return qor::ld_i32(blk.at(off)); }
  double f64(int off) { return qor::ld_f64(blk.at(off)); }
  void s16(int off, int16_t v) { qor::st_i16(blk.at(off), v); }
  void s32(int off, int32_t v) { qor::st_i32(blk.at(off), v); }
  void sf(int off, double v) { qor::st_f64(blk.at(off), v); }
};

}  // namespace dbeng::testing
