// A temporary workspace with the entity-database server in process and an
// EDB block linked to it (entity and figure databases started), for the
// tests of the figure exports.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "elmsrv/server.h"
#include "qortest/tempdir.h"
#include "y4appkit/blocks.h"
#include "y4appkit/figures.h"
#include "y4fdbman/y4fdbman.h"
#include "y4nubexd/nubex.h"

namespace figtest {

inline SLN_REC sln(uint8_t kind, int32_t p1, int32_t p2, int32_t p3 = 0) {
  SLN_REC r{};
  r.kind = kind;
  r.p1 = p1;
  r.p2 = p2;
  r.p3 = p3;
  return r;
}

class FigureDb : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "plan.qdb"));
    EFADB_LNK(edb);
  }
  void TearDown() override {
    EFADB_UNLNK(edb);
    nubex::unregister_server("ELMSRV");
    nubex::reset_process_state();
  }

  // A new point at (x, y).
  int32_t point(double x = 0, double y = 0) {
    COD_REC c{};
    c.x = x;
    c.y = y;
    int32_t n = 0;
    WT_FDB_PNT(edb, &n, &c);
    return n;
  }
  // A new line record, added without the reuse of existing lines.
  int32_t add_line(const SLN_REC& r) {
    int32_t n = 0;
    FDB_SLNADD(edb + 512, &n, &r);
    return n;
  }
  SLN_REC read_line(int32_t n) {
    SLN_REC r{};
    RD_FDB_SLN(edb, &n, &r);
    EXPECT_NE(n, 0);
    return r;
  }

  qortest::TempWorkspace ws;
  uint8_t edb[1536] = {};
};

}  // namespace figtest
