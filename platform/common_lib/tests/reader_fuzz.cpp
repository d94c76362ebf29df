// Fuzz target of the SXF readers: any bytes as a feature-comment file
// (SXF_FUZZ_P21=0) or a part 21 file (1). Every feature handed out is
// bound as the entries bind it.
#include "readers.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  sxf::lib::Drawing d;
#if SXF_FUZZ_P21
  sxf::lib::read_part21(std::string(bytes), d);
  sxf::lib::hold_features(d);
#else
  sxf::lib::read_feature_comments(bytes, d);
#endif
  for (auto& list : d.assemblies)
    for (auto& a : list)
      for (auto& f : a.features) f.bind();
  return 0;
}
