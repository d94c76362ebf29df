// The metafile readers on any bytes: the Windows-metafile and enhanced-
// metafile readers of the player, the record replay, the record dumps,
// the conversions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "metafile/dump.h"
#include "metafile/player.h"
#include "metafile/replay.h"
#include "metafile/wmf.h"

namespace {
// A replay target that only takes the calls.
struct Sink : metafile::ReplayTarget {
  void pen(uint32_t, double, uint32_t) override {}
  void brush(uint32_t, uint32_t, const uint32_t*) override {}
  void font(const metafile::Font&) override {}
  void text_colour(uint32_t) override {}
  void polyline(const std::vector<metafile::PointF>&) override {}
  void polygon(const std::vector<metafile::PointF>&, bool) override {}
  void rectangle(double, double, double, double) override {}
  void ellipse(double, double, double, double) override {}
  void text(double, double, std::u16string_view) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  metafile::Meta m;
  metafile::parse_wmf(bytes, m);
  metafile::parse_emf(bytes, m);
  metafile::dump_wmf(bytes);
  metafile::dump_emf(bytes);
  metafile::emf_to_wmf(bytes);
  metafile::wmf_to_emf(bytes);
  Sink sink;
  metafile::replay(bytes, 0, 0, 100, 100, sink);
  return 0;
}
