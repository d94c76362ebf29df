// Survey input sample task. A window with the two helper buttons asks a
// point (typed or picked) and a length through the library's fields, waits
// for an end key and answers the starter with one message (code page 932):
//   XY <status> <x> <y>
//   LNG <status> <length>
//   END <status>
#include <cstdint>
#include <cstdio>
#include <string>

#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4nubexd/y4nubexd.h"
#include "y4nubexd/nubex.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("INPSAMPL",
                                      "a survey input sample task: asks a point and a length.",
                                      "Reads: the console. Writes: nothing.")))
    return 0;
  if (nubex::refuse_bare_start("INPSAMPL")) return 2;
  TCB tcb;
  const bool linked = CTSKOPN(&tcb) == 0;

  CCB con{};
  OPN_WND_ALL(&con, 2, 4, 3, 36, qor::PStr("測点入力").raw(), 2, 0, 0, 0, -999, true, true,
              false);
  UDSP_STR(&con, 0, 0, qor::PStr("座標").raw());
  UDSP_STR(&con, 1, 0, qor::PStr("距離").raw());
  UDSP_STR(&con, 2, 0, qor::PStr("終了キーで終わります").raw());

  int32_t oprc = -1, xy_status = 0, lng_status = 0, end_status = 0;
  COD_REC point{};
  KEY_XY(&con, 0, 6, 20, 0, &oprc, &point, &xy_status);
  double length = 0;
  KEY_LNG(&con, 1, 6, 4, 4, &oprc, &length, &lng_status);
  do {
    KEY_FUNC(&con, 2, 0, &oprc, &end_status);
  } while (end_status != 5 && end_status != 7 && end_status != 8);

  char text[160];
  std::snprintf(text, sizeof text, "XY %d %.3f %.3f\nLNG %d %.3f\nEND %d\n", xy_status, point.x,
                point.y, lng_status, length, end_status);
  const std::string answer = text;
  if (linked) C_SEND(&tcb, answer.data(), static_cast<int32_t>(answer.size()));
  CLS_WND(&con);
  return 0;
}
