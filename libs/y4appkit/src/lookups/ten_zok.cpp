// Module TEN_ZOK: the point-attribute record of a point given by its
// entity name (its point number).
#include "y4appkit/entities.h"
#include "y4appkit/lookups.h"

extern "C" {

void TEN_ZOK_STT(void) { TEN_STT(); }

void TEN_ZOK_END(void) { TEN_END(); }

void TEN_ZOK_GET(const uint8_t* enm, int32_t* site, int32_t* stake, int32_t* accuracy,
                 int32_t* result) {
  int32_t number = 0;
  GET_NO_FM_ENAME(enm, &number);
  TEN_SEK(number, result);
  if (*result != 0) return;
  TEN_REC rec{};
  TEN_GET(number, &rec, result);
  if (*result != 0) return;
  *site = rec.site;
  *stake = rec.stake;
  *accuracy = rec.accuracy;
}

void TEN_ZOK_PUT(const uint8_t* enm, int32_t site, int32_t stake, int32_t accuracy) {
  int32_t number = 0, result = 0;
  GET_NO_FM_ENAME(enm, &number);
  TEN_SEK(number, &result);
  const TEN_REC rec{number, site, stake, accuracy};
  TEN_PUT(number, &rec, &result);
}

}  // extern "C"
