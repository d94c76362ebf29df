// The colour block and the message block: lines collected with CR LF and
// shown in one call.
#include <cstring>

#include "conmods/twin.h"

namespace TW_NS {
namespace {

constexpr int32_t kBlockSize = 1536;

struct Block {
  int32_t length = 0;
  bool full = false;  // a line did not fit: it and the lines after it are left out
  char bytes[kBlockSize];
};
Block colour_block, message_block;

Block& of(bool colour) { return colour ? colour_block : message_block; }

}  // namespace

void block_start(bool colour) {
  Block& b = of(colour);
  b.length = 0;
  b.full = false;
}

void block_add(bool colour, std::string_view line) {
  Block& b = of(colour);
  const int32_t need = static_cast<int32_t>(line.size()) + 2;
  if (b.full || b.length + need > kBlockSize) {
    b.full = true;
    return;
  }
  std::memcpy(b.bytes + b.length, line.data(), line.size());
  b.bytes[b.length + line.size()] = '\r';
  b.bytes[b.length + line.size() + 1] = '\n';
  b.length += need;
}

void block_end(bool colour, CCB* ccb, int32_t start_line) {
  Block& b = of(colour);
  CON_LOCATE(ccb, start_line, 0);
  if (colour) CON_COLOR(ccb, -1);
  if (b.length >= 2) {  // a block without lines shows nothing
    if (colour) SET_CON_COLOR(ccb, b.length - 2, b.bytes);
    else DSP_STRING(ccb, b.length - 2, b.bytes);
  }
  block_start(colour);
}

}  // namespace TW_NS

extern "C" {

void TW_NAME(BUFFER, CS_CLRSET_STT)(CCB*) { TW_NS::block_start(true); }
void TW_NAME(DSP_CLR_SET, CS_CLRSET_MDL)(CCB*, const uint8_t* line80) {
  TW_NS::block_add(true, TW_NS::text_arg(line80, 80));
}
void TW_NAME(DSP_CLR_STT, CS_CLRSET_END)(CCB* ccb, int32_t start_line) { TW_NS::block_end(true, ccb, start_line); }
void TW_NAME(DSP_MSG_INT, CS_MSGSET_STT)(CCB*) { TW_NS::block_start(false); }
void TW_NAME(DSP_MSG_SET, CS_MSGSET_MDL)(CCB*, const uint8_t* line80) {
  TW_NS::block_add(false, TW_NS::text_arg(line80, 80));
}
void TW_NAME(DSP_MSG_STT, CS_MSGSET_END)(CCB* ccb, int32_t start_line) { TW_NS::block_end(false, ccb, start_line); }

}  // extern "C"

#if !defined(CONMODS_CS)
// The same blocks under the names other programs give them.
extern "C" {

void BUFFER_STR_SET(CCB* ccb, const uint8_t* line80) { DSP_CLR_SET(ccb, line80); }
void BUFFER_COLOR_OUT(CCB* ccb, int32_t start_line) { DSP_CLR_STT(ccb, start_line); }
void BUFFER_NEW2(CCB* ccb) { DSP_MSG_INT(ccb); }
void BUFFER_STR_SET2(CCB* ccb, const uint8_t* line80) { DSP_MSG_SET(ccb, line80); }
void BUFFER_STR_OUT(CCB* ccb, int32_t start_line) { DSP_MSG_STT(ccb, start_line); }

}  // extern "C"
#endif
