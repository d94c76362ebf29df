// File requests of the service (3000 to 3006, 4000, 4001).
#include "flsvc_block.h"

namespace {

int32_t bare(int16_t code) {
  flsvcli::Block b(code);
  return b.exchange();
}

}  // namespace

extern "C" {

int32_t FILEUTIL() { return bare(3000); }
int32_t FILEUTIL_3001() { return bare(3001); }
int32_t FILEUTIL_3003() { return bare(3003); }
int32_t FILEUTIL_3004() { return bare(3004); }

// The service's signed status of the deletion; a failed exchange answers
// its own status (never 0).
int32_t FILEUTIL_DELETE(const uint8_t* path80) {
  flsvcli::Block b(3002);
  b.i16(2, 0);
  b.text(4, qor::pstr_view(path80), 80);
  int32_t rc = b.exchange();
  return rc != 0 ? rc : b.s16(2);
}

int32_t FILEUTIL_3005(int32_t* value) {
  flsvcli::Block b(3005);
  b.i16(2, 0);
  int32_t rc = b.exchange();
  if (rc == 0) *value = b.s16(2);
  return rc;
}

int32_t FILEUTIL_3006(int32_t index, uint8_t* path80) {
  flsvcli::Block b(3006);
  b.i16(2, index);
  b.text(4, "", 80);
  return flsvcli::ask_text(b, 4, 80, path80);
}

int32_t FILEUTIL_4000(const uint8_t* text) {
  flsvcli::Block b(4000);
  b.text(2, qor::pstr_view(text), 41);
  return b.exchange();
}

int32_t FILEUTIL_4001(uint8_t* value) {
  flsvcli::Block b(4001);
  int32_t rc = b.exchange();
  if (rc == 0) *value = *b.at(2);
  return rc;
}

}  // extern "C"
