// The drawing element that shows an entity in a view frame.
#include <cstring>

#include "figures/figures_internal.h"
#include "y4appkit/drawcoord.h"
#include "y4dbcal/files.h"
#include "y4dbcal/y4dbcal.h"

using namespace appkit::fig;

extern "C" {

void GET_PFME_OF_VFNO(void* dbcb, int32_t eid, int32_t view_frame, int32_t* element) {
  // The entity's figure, on a copy of the kept block.
  EdbCopy kept;
  kept.take(appkit::kept_edb());
  int32_t fk = 0, fip = 0;
  GET_FIP_FM_EID(kept.edb(), eid, &fk, &fip);

  // The link walk runs on the caller's block, the checks on a copy.
  uint8_t* walk = static_cast<uint8_t*>(dbcb);
  uint8_t check[appkit::kDbcbSize];
  std::memcpy(check, walk, sizeof check);
  int32_t el = -1;
  LNK_ETOP(walk, id_mag(eid), &el);
  while (el != -1) {
    int32_t kind = 0, number = 0;
    LNK_PTOF(check, el, &kind, &number);
    if (kind == fk && id_mag(number) == id_mag(fip)) {
      DB_SEEK(check, el);
      int32_t at = 0;
      uint8_t head[6] = {};
      if (DB_RTN(check, &at) == 0) {
        DB_GET(check, head, sizeof head);
        if (qor::ld_i16(head + 4) == view_frame) break;
      }
    }
    LNK_ETOP_NXT(walk, &el);
  }
  *element = el;
}

void GET_PFME_OF_CVF(void* dbcb, int32_t eid, int32_t* element) {
  GET_PFME_OF_VFNO(dbcb, eid, CUR_VFNO(), element);
}

}  // extern "C"
