// The window of the field-book screens and the reserved figure point of a
// newly measured point.
#include "clients/appkit_clients.h"
#include "qcore/text.h"
#include "points/sok_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"

namespace appkit::sok {

namespace {
constexpr int32_t kPointEntity = 101, kPointFigure = 1;
}

// `hit` is not set here: the caller must store the box id in it before close() uses it.
void Screen::open_window(int32_t lines, int32_t columns) {
  const qor::PStr title("野帳データ");
  OPN_WND_ALL(&w, 0, 0, lines, columns, title.raw(), 2, 0, 0, 0, 0, false, false, false);
  open = true;
}

void Screen::close() {
  // Lets a caller close at its end even when no point needed the window.
  if (!open) return;
  END_HIT(&w, hit);
  CLS_WND(&w);
  open = false;
}

void reserve_point(const uint8_t* enm) {
  uint8_t* edb = kept_edb();
  int32_t jid = 0, fip = 0, oprc = 0;
  REP_INF_FM_ENM(edb, kPointEntity, kPointFigure, enm, &jid, &fip, &oprc);
  // Nothing is created for an unknown name (jid 0), and an entity that already has a figure keeps
  // it.
  if (jid == 0 || fip != 0) return;
  DM_FDB_PNT(edb, &fip);
  // Ties the new figure pointer to the existing entity.
  WT_INF_EDB2(edb, &jid, kPointEntity, enm, kPointFigure, fip, -1);
}

}  // namespace appkit::sok
