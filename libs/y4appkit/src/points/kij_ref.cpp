// The reference-point inputs of entity kind 111: the general start-point
// and reference-point inputs with the library's reference kind set to 111,
// picks resolved by their found flag alone, and new points registered in
// the library's own coordinate window.
// With mng2epnm.cpp, the family of modules K_REFSP, K_REFRP, U_REFSP,
// U_REFRP, K_ERNM and M_CALL.
#include "points/kij_internal.h"
#include "points/uif_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/host_tasks.h"
#include "y4appkit/ref_measure.h"

using namespace appkit::uif;

namespace {

constexpr int32_t kRefKind = 111, kPointFigure = 1, kPromptColour = 4;

Member kind111() {
  Member m = reference_point();
  m.found_only = true;
  m.registrar = KIJ_MNG_EPNM;
  return m;
}

}  // namespace

extern "C" {

int16_t KIJ_UIF_REF_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* fip,
                         uint8_t* enm) {
  appkit::set_ref_mode(kRefKind);
  Answer a;
  a.fip = fip;
  a.enm = enm;
  return run(ccb, edb, line, column, appkit::ref_mode(), kPointFigure, kind111(), a);
}

int16_t KIJ_UIF_REF_RPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* sense,
                         uint8_t* enm, uint8_t* enm2) {
  appkit::set_ref_mode(kRefKind);
  Member m = kind111();
  m.range = Range::ref_dialog;
  m.ref_range = KIJ_GET_REF_EPNM;
  int32_t fip = 0;
  Answer a;
  a.fip = &fip;
  a.enm = enm;
  a.enm2 = enm2;
  a.sense = sense;
  return run(ccb, edb, line, column, appkit::ref_mode(), kPointFigure, m, a);
}

void KIJ_KEY_REF_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t, int32_t* eid,
                      int32_t* fip, uint8_t* enm, int32_t* key) {
  *eid = -1;
  SET_CDSP_COLOR(ccb, kPromptColour);
  *key = KIJ_UIF_REF_SPNT(ccb, edb, line, column, fip, enm);
}

void KIJ_KEY_REF_RPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t,
                      int32_t* sense, uint8_t* enm, uint8_t* enm2, int32_t* key) {
  SET_CDSP_COLOR(ccb, kPromptColour);
  *key = KIJ_UIF_REF_RPNT(ccb, edb, line, column, sense, enm, enm2);
}

}  // extern "C"
