// The hatch pattern of an extended paint area handed to hatch division.
#include "hatch_set.h"

#include <algorithm>
#include <cstring>

#include "hatch_divide.h"
#include "internal.h"
#include "qcore/record.h"
#include "votrans.h"
#include "y4dbcal/y4dbcal.h"

namespace y4prmbrk {

// Turns a paint area's stored pattern into the records of hatch division, feeds the boundary loops
// and reads the hatch pieces back. HATCH_PATTERN_START comes first, then HATCH_LOOP_SET per
// boundary group, HATCH_SEGMENT_NEXT until false and HATCH_PATTERN_END. The hatching lives in the
// service between these calls, so two cannot overlap. Boundaries go in untransformed; the matrix
// given at the start is applied to the finished hatch lines.
bool HATCH_PATTERN_START(uint8_t* dbcb, double rx, double ry, const uint8_t* extent, const uint8_t* pattern) {
  int16_t kind = qor::ld_i16(pattern + 2);
  if (kind != 2 && kind != 3) return false;
  uint8_t geometry[132] = {}, styles[222] = {}, header[42] = {}, matrix[48] = {};
  qor::st_i16(header, 1);
  std::memcpy(header, extent, 26);
  qor::st_i16(geometry, kind);
  if (kind == 2) {
    // Four families fill the buffers exactly: 4 + 32 * 4 = 132 and 2 + 55 * 4 = 222, read from 5 +
    // 34 * 4 = 141 pattern bytes.
    int count = std::min<int>(pattern[4], 4);
    qor::st_i16(geometry + 2, int16_t(count));
    qor::st_i16(styles, int16_t(count));
    for (int i = 0; i < count; ++i) {
      const uint8_t* f = pattern + 5 + 34 * i;
      uint8_t* g = geometry + 4 + 32 * i;
      qor::st_f64(g, qor::ld_f64(f + 2) + rx);
      qor::st_f64(g + 8, qor::ld_f64(f + 10) + ry);
      std::memcpy(g + 16, f + 18, 16);
      int16_t pen = 0, lkind = 0;
      uint8_t nseg = 0;
      float segs[10] = {};
      // The style record holds pen, line kind and segments themselves, not an attribute number, so
      // the attribute is resolved here.
      GET_ATT_LINE_EX(dbcb, qor::ld_i16(f), &pen, &lkind, &nseg, segs);
      uint8_t* s = styles + 2 + 55 * i;
      qor::st_i16(s, pen);
      qor::st_i16(s + 2, lkind);
      qor::st_i16(s + 4, nseg);
      std::memcpy(s + 6, segs, 40);
      s[46] = 1;
      qor::st_f64(s + 47, 0.13);
    }
  } else {
    int16_t pen = 0;
    GET_ATT_PNT(dbcb, qor::ld_i16(pattern + 4), &pen);
    qor::st_i16(styles, 1);
    qor::st_i16(styles + 2, pen);
    styles[2 + 46] = 1;
    std::memcpy(geometry + 2, pattern + 6, 2);
    qor::st_f64(geometry + 4, rx);
    qor::st_f64(geometry + 12, ry);
    // With the two reals before it this makes 16 + 56 = 72 bytes from offset 4, the block the
    // service copies for a symbol pattern.
    std::memcpy(geometry + 20, pattern + 10, 56);
  }
  double m[6];
  VO_TRANSFORM(m);
  for (int i = 0; i < 6; ++i) qor::st_f64(matrix + 8 * i, m[i]);
  OSG_DEVIDE_HATCH_START(geometry, styles, header, VO_TRANSMODE() > 0, matrix);
  return true;
}

void HATCH_LOOP_SET(uint8_t* dbcb, int32_t group) {
  DbcbCopy g(dbcb);
  uint8_t rec[kPrmRecBytes] = {};
  // Leaves before the loop is opened, so no start is left without its end.
  if (!VO_TRANSPRMREP(g.get(), group, rec) || qor::ld_i16(rec) % 50 != 28) return;
  OSG_DEVIDE_HATCH_AREA_S();
  uint8_t chunk[kPrmChunkBytes];
  while (VO_TRANSPRMREPUNLNG(g.get(), 28, chunk)) {
    // Each member is read through its own cursor, so the place in the group is kept. The raw
    // coordinates are wanted: the service clips first and transforms afterwards.
    DbcbCopy c(dbcb);
    DB_SEEK(c.get(), qor::ld_i32(chunk));
    int32_t at = 0;
    if (DB_RTN(c.get(), &at) != 0) continue;
    uint8_t head[8];
    DB_GET(c.get(), head, 8);
    uint8_t b[66] = {};
    auto put = [&](int16_t kind, int n) {
      qor::st_i16(b, kind);
      DB_GET(c.get(), b + 2, int16_t(n));
      OSG_DEVIDE_HATCH_AREA(b);
    };
    switch (qor::ld_i16(head) % 50) {
      case 2: put(2, 32); break;
      case 3: put(3, 48); break;
      case 4: put(4, 24); break;
      case 26: put(26, 57); break;
      case 27: {
        uint8_t skip[9], p[16];
        DB_GET(c.get(), skip, 9);
        DB_GET(c.get(), p, 16);
        int16_t rest = 0;
        DB_REST_RECORD(c.get(), &rest);
        // Each 48 bytes are three points that continue the curve. The last one, at b + 50, becomes
        // the start of the next record, so 96 bytes give two records that each carry their own
        // start.
        for (; rest >= 48; rest = int16_t(rest - 48)) {
          std::memset(b, 0, sizeof b);
          qor::st_i16(b, 27);
          std::memcpy(b + 2, p, 16);
          DB_GET(c.get(), b + 18, 48);
          std::memcpy(p, b + 50, 16);
          OSG_DEVIDE_HATCH_AREA(b);
        }
        break;
      }
      case 6: {
        uint8_t face[2];
        DB_GET(c.get(), face, 2);
        int16_t rest = 0;
        DB_REST_RECORD(c.get(), &rest);
        // Each point goes out as a record of its own.
        for (; rest >= 16; rest = int16_t(rest - 16)) {
          std::memset(b, 0, sizeof b);
          put(6, 16);
        }
        break;
      }
      default:
        break;
    }
  }
  OSG_DEVIDE_HATCH_AREA_E();
}

bool HATCH_SEGMENT_NEXT(uint8_t* dbcb, int32_t& family, double& x1, double& y1, double& x2, double& y2) {
  double ax = 0, ay = 0, bx = 0, by = 0, t1 = 0, t2 = 0;
  int32_t line = 0;
  if (!OSG_DEVIDE_HATCH_REP(ax, ay, bx, by, line, t1, t2)) return false;
  family = line - 1;
  // The line's ends already went through the matrix, so the piece must not be transformed again.
  // For A = (0,0), B = (8,0), t1 = 0.25 and t2 = 0.75 it runs from x = 2 to x = 6.
  x1 = ax + (bx - ax) * t1;
  y1 = ay + (by - ay) * t1;
  x2 = ax + (bx - ax) * t2;
  y2 = ay + (by - ay) * t2;
  return true;
}

void HATCH_PATTERN_END(uint8_t* dbcb) { OSG_DEVIDE_HATCH_END(); }

}  // namespace y4prmbrk
