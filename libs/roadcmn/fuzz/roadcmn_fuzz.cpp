// The readers of the road library's three files on any bytes: the records
// of "GRJYOKEN.FIL" (and the conversion of a first-layout file), the
// break-point table of "BRAKIPNT.DAT", the key search, store and delete of
// "GR_STUDY.FIL". No read may pass the bytes given.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "roadcmn/context.h"
#include "roadcmn/drawing_file.h"
#include "roadcmn/stations.h"
#include "roadcmn/study.h"

// The readers under test never store, so the store's message to the
// console (in the library's console module, which this target leaves out)
// goes nowhere here.
namespace road {
void ERRDISP(const uint8_t*) {}
}  // namespace road

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Copied so that the sanitizer sees the exact extent.
  const std::vector<uint8_t> file(data, data + size);
  const std::span<const uint8_t> bytes(file);

  uint8_t record[road::kGrJknRecord];
  for (int kind = 0; kind < 9; ++kind) road::grjyoken::record_at(bytes, kind, record);
  if (size == road::kGrJknFirstSize) {
    std::vector<uint8_t> second(road::kGrJknSecondSize);
    road::grjyoken::convert(std::span<const uint8_t, road::kGrJknFirstSize>(file.data(), road::kGrJknFirstSize),
                            std::span<uint8_t, road::kGrJknSecondSize>(second.data(), road::kGrJknSecondSize));
  }

  uint8_t table[road::kBreakTableSize];
  road::brakipnt::table_from(bytes, table);

  const int16_t key = size >= 2 ? static_cast<int16_t>(data[0] | (data[1] << 8)) : 0;
  road::study::find(bytes, key);
  road::study::without(bytes, key);
  uint8_t learned[road::kStudyData] = {};
  road::study::with(bytes, key, learned);
  return 0;
}
