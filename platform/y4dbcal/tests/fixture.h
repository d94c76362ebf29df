// Fixtures of the interface's tests: a workspace with a drawing made by the
// drawing-file access library, the host's drawing lent through the server
// registered in process, and small element builders.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/nubex.h"

namespace dbcaltest {

using Bytes = std::vector<uint8_t>;
using Elements = drawfix::Elements;

// Every live element through the interface.
inline Elements walk(uint8_t* dbcb) {
  Elements out;
  DB_HEAD(dbcb);
  int32_t id = 0;
  while (DB_RTN(dbcb, &id) == 0) {
    int16_t rest = 0;
    DB_REST_RECORD(dbcb, &rest);
    Bytes b(static_cast<size_t>(rest), 0);
    if (rest > 0) DB_GET(dbcb, b.data(), rest);
    out[id] = b;
    DB_SKP(dbcb);
  }
  return out;
}

inline Bytes head(int16_t kind, int16_t pen) {
  Bytes b(8);
  qor::st_i16(b.data(), kind);
  qor::st_i16(b.data() + 2, 1);
  qor::st_i16(b.data() + 4, 0);
  qor::st_i16(b.data() + 6, pen);
  return b;
}
inline void add_real(Bytes& b, double v) {
  size_t n = b.size();
  b.resize(n + 8);
  qor::st_f64(b.data() + n, v);
}

// Appends one element as the primitive writers of the programs do: to the
// end, the bytes, then the id and a move on.
inline int32_t append(uint8_t* dbcb, const Bytes& fixed, const Bytes& more = {}) {
  DB_EOF(dbcb);
  DB_PUT(dbcb, fixed.data(), int16_t(fixed.size()));
  if (!more.empty()) DB_PUT(dbcb, more.data(), int16_t(more.size()));
  int32_t id = 0;
  DB_RTN(dbcb, &id);
  DB_SKP(dbcb);
  return id;
}

inline Bytes line(int16_t pen, double x1, double y1, double x2, double y2) {
  Bytes b = head(2, pen);
  for (double v : {x1, y1, x2, y2}) add_real(b, v);
  return b;
}

class Y4dbcal : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};

  // A drawing file with two lines, made with DFACCESS.
  std::string make_drawing(const std::string& path) {
    drawfix::Builder b(path);
    EXPECT_TRUE(b.ok());
    b.line(0, 0, 10, 0);
    b.line(0, 0, 0, 10);
    b.close();
    return path;
  }
};

// The host's drawing, lent through the server registered in this process.
class Lent : public Y4dbcal {
 protected:
  std::string path;
  void SetUp() override {
    path = make_drawing("B:\\HOST.DRW");
    ::setenv("QOR_LENT_DRAWING", path.c_str(), 1);
    nubex::register_server(y4dbcal::kServerName, y4dbcal::make_server());
  }
  void TearDown() override {
    nubex::unregister_server(y4dbcal::kServerName);
    nubex::reset_process_state();
    ::unsetenv("QOR_LENT_DRAWING");
  }
};

}  // namespace dbcaltest
