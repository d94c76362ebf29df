// Element put: the head, then the attribute definitions its kind uses,
// with the values the manager echoes.
#include <cstring>

#include "dbpipe/batch.h"
#include "internal.h"
#include "qcore/record.h"

namespace dbpipe {

namespace {

enum Family { kNone = 0, kPoint = 1, kLine = 2, kFace = 4, kSymbol = 8, kMark = 16, kArrow = 32 };

int families(int16_t kind) {
  switch (kind) {
    case 1: return kPoint;
    case 2: case 3: case 4: case 17: case 18: return kLine;
    case 5: case 6: case 15: case 16: return kLine | kFace;
    case 7: case 8: case 19: return kSymbol;
    case 9: return kMark;
    case 10: case 11: case 12: return kLine | kArrow;
    default: return kNone;
  }
}

}  // namespace

int32_t db_put_element(uint8_t* ctx, const uint8_t head[138]) {
  // The manager echoes the head with the kind's family, whatever its sign;
  // the attribute requests are built from that echo and may go with the
  // head, the reply checked to be that echo.
  uint8_t echo[kHeadBytes];
  std::memcpy(echo, head, kHeadBytes);
  int16_t kind = qor::ld_i16(echo);
  qor::st_i16(echo, static_cast<int16_t>(kind < 0 ? -kind : kind));
  int32_t rc = queue(ctx, kPutElement, head, used_bytes(head, kHeadBytes, 0), true, false, echo);
  if (rc != 0) return rc;
  kind = qor::ld_i16(echo);
  int16_t pen = qor::ld_i16(echo + 6);
  int f = families(kind);
  // Each definition's arguments: at most 28 bytes.
  auto define = [&](int16_t code, auto fill) {
    uint8_t a[28] = {};
    fill(a);
    return queue(ctx, code, a, code == kLineAttr ? 28 : code == kPointAttr ? 2 : code == kFaceAttr ? 4 : 12,
                 false, false);
  };
  if (f & kPoint)
    if ((rc = define(kPointAttr, [&](uint8_t* p) { qor::st_i16(p, pen); })) != 0) return rc;
  if (f & kLine) {
    rc = define(kLineAttr, [&](uint8_t* p) {
      int16_t line_kind = qor::ld_i16(echo + 8);
      qor::st_i16(p, pen);
      qor::st_i16(p + 2, line_kind);
      if (line_kind != 0 && line_kind != 1) std::memcpy(p + 4, echo + 10, 24);
    });
    if (rc != 0) return rc;
  }
  if (f & kFace) {
    rc = define(kFaceAttr, [&](uint8_t* p) { std::memcpy(p, echo + 34, 4); });
    if (rc != 0) return rc;
  }
  if (f & kSymbol) {
    rc = define(kSymbolAttr, [&](uint8_t* p) {
      qor::st_i16(p, pen);
      if (kind == 19) {
        qor::st_i16(p + 2, -1);
        std::memcpy(p + 4, echo + 8, 8);
      } else {
        std::memcpy(p + 2, echo + 8, 10);
      }
    });
    if (rc != 0) return rc;
  }
  if (f & kMark) {
    rc = define(kMarkAttr, [&](uint8_t* p) {
      qor::st_i16(p, pen);
      std::memcpy(p + 2, echo + 8, 10);
    });
    if (rc != 0) return rc;
  }
  if (f & kArrow) {
    rc = define(kArrowAttr, [&](uint8_t* p) { std::memcpy(p, echo + 34, 12); });
    if (rc != 0) return rc;
  }
  return 0;
}

}  // namespace dbpipe
