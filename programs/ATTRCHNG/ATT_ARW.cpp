// The arrow attributes of an element, for the picks of the arrow inputs.
#include "attr_srv.h"
#include "values.h"

extern "C" {

void ARROW_ATTR_GET(uint8_t* dbcb, int32_t pid, int32_t* kind, int32_t* code, double* size) {
  attrchng::ArrowValues v;
  if (!attrchng::read_arrow(dbcb, pid, &v)) v = {0, 0, 0.0};
  *kind = v.kind;
  *code = v.position;
  *size = v.size;
}

}  // extern "C"
