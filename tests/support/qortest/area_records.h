// The area records of a parcel read back from the Y4RDBSRV stand-in, for
// tests that link it: "sequence area sheet [label]" a line, the area to
// seven decimals (the table keeps texts without trailing blanks).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "qcore/text.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace qortest {

// Records 0 to `most` - 1 of the parcel, up to the first it lacks.
inline std::string area_records(int32_t parcel, int32_t most) {
  std::string out;
  RS_MEN_STT();
  for (int32_t seq = 0; seq < most; ++seq) {
    RS_MEN_REC r{};
    int32_t st = -1;
    RS_MEN_GET(parcel, seq, &r, &st);
    if (st != 0) break;
    char line[160];
    std::snprintf(line, sizeof line, "%d %.7f %d [%s]\n", r.sequence, r.area, r.sheet,
                  std::string(qor::pstr_view(r.label)).c_str());
    out += line;
  }
  RS_MEN_END();
  return out;
}

}  // namespace qortest
