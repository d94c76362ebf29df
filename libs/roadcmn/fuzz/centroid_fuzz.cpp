// The centroid table and the measuring commands' hand-over files on any
// bytes: the table loaded (or refused) and searched, read, inserted into and
// written; the centroid of "JYUSIN_F.WF$"; the kind of "KM_DATA.FIL". No
// read may pass the bytes given.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "roadcmn/centroid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  const std::span<const uint8_t> bytes(file);

  double x = 0, y = 0;
  road::jyusin_centroid(bytes, x, y);
  road::kirimori_kind(bytes);

  // The file as it is, and the bytes laid over a table of the right size.
  std::vector<uint8_t> sized(road::kGravFileSize, 0);
  if (size > 0) std::memcpy(sized.data(), file.data(), size < sized.size() ? size : sized.size());
  for (const auto& b : {file, sized}) {
    road::CentroidTable t;
    t.load(b);
    double key = 0;
    if (size >= 8) std::memcpy(&key, data, 8);
    road::GRAV_RECORD r;
    t.read(key, 0, r);
    t.insert(key, 1);
    r = road::INIT_GRV_REC();
    r.key = key;
    t.write(key, r);
    int32_t n = 0;
    t.search(key, 1, n);
    t.get(1000, r);
  }
  return 0;
}
