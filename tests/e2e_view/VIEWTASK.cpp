// Test task that draws on the view of the host's drawing: it opens the
// lent drawing, opens its view, sets the window matrix (drawing millimetres
// to pixels, 4 pixels a millimetre, y up on an 800 x 600 window) and draws
// a batch of primitives given in command blocks, then closes the view and
// answers one byte: 1 when every block was taken.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "qcore/record.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

uint8_t g_dbcb[284];
bool g_ok = true;

struct Block {
  uint8_t b[736] = {};
  explicit Block(int16_t code) { qor::st_i16(b, code); }
  Block& i16(int off, int16_t v) {
    qor::st_i16(b + off, v);
    return *this;
  }
  Block& reals(int off, std::initializer_list<double> v) {
    for (double x : v) {
      qor::st_f64(b + off, x);
      off += 8;
    }
    return *this;
  }
  Block& text(int off, const std::string& t) {
    qor::pstr_set(b + off, t, 80);
    return *this;
  }
  void run() {
    if (!y4dbcal::control(g_dbcb, b)) g_ok = false;
  }
};

// Layer 1, pen (attribute) `pen`.
Block prim(int16_t code, int16_t pen) { return std::move(Block(code).i16(286, 1).i16(288, pen)); }

void draw() {
  Block(201).run();
  Block m(706);
  m.i16(286 + 2, 61).reals(286 + 4, {0, 0, 800, 600, 0}).reals(286 + 77, {4, 0, 0, 0, -4, 600, 0, 0, 1});
  m.run();
  Block(852).run();
  for (int i = 0; i < 8; ++i) prim(1112, int16_t(1 + i)).reals(290, {10, 10.0 + 5 * i, 90, 10.0 + 5 * i}).run();
  prim(1112, -3).reals(290, {10, 60, 90, 80}).run();  // in the temporary colour
  prim(1113, 2).reals(290, {110, 20, 130, 40, 150, 20}).run();
  prim(1114, 4).reals(290, {170, 30, 20}).run();
  prim(1221, 5).reals(290, {50, 110, 30, 12, 0.3, 0, 6.283185307179586}).run();
  prim(1117, 6).reals(290, {110, 70, 190, 70, 0}).text(330, "測点 No.1").run();
  prim(1118, 7).reals(290, {150, 130, 0}).text(314, "中心文字").run();
  prim(1121, 8).reals(290, {20, 140}).run();
  prim(1122, 1).i16(290, 0).reals(292, {110, 100, 190, 100}).run();
  // A filled square.
  prim(1210, 3).run();
  for (auto [x, y] : {std::pair{100.0, 110.0}, {130.0, 110.0}, {130.0, 140.0}, {100.0, 140.0}})
    Block(1211).reals(286, {x, y}).run();
  Block(1212).run();
  Block(853).run();
  Block(202).run();
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("VIEWTASK",
                                      "a test task that draws on the view of the host's drawing.",
                                      "Reads: the host's drawing.")))
    return 0;
  TCB tcb;
  if (CTSKOPN(&tcb) != 0) return 2;
  uint8_t answer = 0;
  if (DB_OPEN(g_dbcb, "********") == 0) {
    draw();
    DB_CLOSE(g_dbcb);
    answer = g_ok ? 1 : 0;
  }
  C_SEND(&tcb, &answer, 1);
  return 0;
}
