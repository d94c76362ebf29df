// The sheet-document wrappers with the caller's document context.
#include "coordarea/newapi_doc.h"

#include <string>

#include "newapi_output.h"
#include "y4cdclep/document.h"

namespace coordarea::doc {

using newapi::text;

// Passes each sheet-document call on to the document library with a context the caller owns, so
// several documents can be handled side by side. The caller creates the document here, puts fields
// and table blocks with the same context, and ends with one of the two closes. Texts are
// length-prefixed and cut to a byte limit before they are handed over.
void NZ_OPN_MAKE_SHEET(int32_t* context, const uint8_t* form, const uint8_t* name,
                       int32_t* result) {
  const std::string f = text(form, 8), n = text(name, 20);
  *result = CDC_CREATE_DOCUMENT(context, f.c_str(), n.c_str());
}

void NZ_CLS_MAKE_SHEET(int32_t* context, int32_t* result) {
  const newapi::Output o = newapi::output_settings();
  *result = CDC_CLOSE_OUTPUT(context, o.first, o.second, o.device, o.m1, o.m2);
}

void NZ_CLS_MAKE_SHEET_DEL(int32_t* context, int32_t* result) {
  const newapi::Output o = newapi::output_settings();
  *result = CDC_CLOSE_OUTPUT(context, false, false, o.device, o.m1, o.m2);
}

int16_t NZ_GET_SDBM_PGRNO(int32_t* context, int16_t item) {
  return int16_t(CDC_REMAINING_RECORDS(context, item));
}

// The unnamed arguments have no effect; the length byte of the text and the limit of 255 decide
// what is put.
void NZ_PUT_SDBM_DATA_ALL(int32_t* context, int16_t item, int32_t, const uint8_t* t, int32_t,
                          uint8_t, int32_t* result) {
  *result = CDC_PUT_FIELD(context, item, text(t, 255).c_str(), 0);
}

void NZ_CSD_WRITE_RECORD_STT(int32_t* context, int32_t block) {
  CDC_TABLE_BLOCK_START(context, block);
}

void NZ_CSD_WRITE_RECORD_MID(int32_t* context, int16_t item, int32_t, const uint8_t* t, int32_t,
                             uint8_t, int32_t* result) {
  *result = CDC_PUT_TABLE_FIELD(context, item, text(t, 255).c_str(), 0);
}

void NZ_CSD_WRITE_RECORD_END(int32_t* context) { CDC_TABLE_BLOCK_END(context); }

void NZ_CSD_WRITE_RECORD_PAGECHG(int32_t* context, int32_t number) {
  CDC_NEXT_PAGE(context, number);
}

void NZ_GETGRP_SIZE(int32_t* context, int16_t item, int32_t* width, int32_t* height) {
  CDC_GROUP_SIZE(context, item, width, height);
}

// The status of the put is the return value here, not an output argument.
int32_t NZ_PUTGRP(int32_t* context, int16_t item, const uint8_t* file) {
  return CDC_PUT_FIELD(context, item, text(file, 255).c_str(), 0);
}

}  // namespace coordarea::doc
