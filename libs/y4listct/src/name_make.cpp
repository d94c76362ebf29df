// Sort values of the positions from their entities' names.
#include <algorithm>
#include <vector>

#include "y4appkit/entity_input.h"
#include "y4edbdll/y4edbdll.h"
#include "y4listct/position.h"

namespace y4listct {

// Fills the three sort values of each table position, fifty positions at a time. The keys of a
// batch are read from the table, handed to a batch function with zeroed result arrays and put back
// unchanged beside the results. The exported entry supplies a batch function that turns each key
// into a name, the name into an id and the ids into sort values.
void name_make(TBL_POS_TABLE* table, const NameBatch& batch) {
  constexpr int32_t kBatch = 50;
  const int32_t count = TBL_POS_MAX_GET(table);
  int32_t keys[kBatch], s1[kBatch], s2[kBatch], s3[kBatch];
  for (int32_t first = 1; first <= count; first += kBatch) {
    // With 120 positions the batches start at 1, 51 and 101 and hold 50, 50 and 20.
    const int32_t n = std::min(kBatch, count - first + 1);
    for (int32_t j = 0; j < n; ++j) {
      keys[j] = TBL_POS_GET(table, first + j);
      s1[j] = s2[j] = s3[j] = 0;
    }
    batch(n, keys, s1, s2, s3);
    for (int32_t j = 0; j < n; ++j) TBL_POS_PUT(table, first + j, keys[j], s1[j], s2[j], s3[j]);
  }
}

}  // namespace y4listct

extern "C" void TBL_POS_NAME_MAKE(uint8_t* edb, TBL_POS_TABLE* table, int32_t entity_kind) {
  y4listct::name_make(table, [&](int32_t n, const int32_t* keys, int32_t* s1, int32_t* s2,
                                 int32_t* s3) {
    std::vector<int32_t> ids(size_t(n), 0);
    for (int32_t j = 0; j < n; ++j) {
      uint8_t name[81] = {};
      EDB_NUM_SRC0(edb, keys[j], entity_kind, name);
      EDB_ENM_EID_GET(edb, 0, entity_kind, name, &ids[size_t(j)]);
    }
    EDB_FORDBS_NAMREP(edb, n, ids.data(), s1, s2, s3);
  });
}
