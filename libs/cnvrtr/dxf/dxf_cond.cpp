// The checks of a loaded DXF condition file. No file, drawing or library
// is touched here: the fuzz target compiles this file on its own.
#include "cnvrtr/dxf_cond.h"

#include <algorithm>
#include <cstring>

#include "qcore/text.h"

namespace cnvrtr {

namespace dxfout {

void validate(Block& b) {
  uint8_t& k11 = b.prim.OutPrm[10];
  if (k11 != 0 && k11 != 1) k11 = 0;
  b.prim.OutPrm[11] = k11;
  b.lknd.TblMax = dxfin::held_count(b.lknd.TblMax, kLkndMax);
  b.layr.TblMax = dxfin::held_count(b.layr.TblMax, kLayrMax);
  b.font.TblMax = dxfin::held_count(b.font.TblMax, kFontMax);
}

bool parse(const uint8_t* data, size_t size, Block& b) {
  if (!data || size != kFileSize) return false;
  std::memcpy(&b, data, kFileSize);
  validate(b);
  return true;
}

}  // namespace dxfout

namespace dxfin {

int16_t held_count(int16_t count, int max) { return static_cast<int16_t>(std::clamp<int>(count, 0, max)); }

bool parse(const uint8_t* data, size_t size, File& f) {
  if (!data || size != kFileSize) return false;
  std::memcpy(&f, data, kFileSize);
  f.lknd.TblMax = held_count(f.lknd.TblMax, kLkndMax);
  f.layr.TblMax = held_count(f.layr.TblMax, kLayrMax);
  f.font.TblMax = held_count(f.font.TblMax, kFontMax);
  return true;
}

std::string upper_key(std::string_view name) { return qor::upper_sjis(name, qor::LeadSet::Ext); }

bool layer_matches(std::string_view key, const LayrTbl& rec) {
  const size_t n = std::min<size_t>(rec.Gasou[0], sizeof rec.Gasou - 1);
  std::string_view gasou(reinterpret_cast<const char*>(rec.Gasou + 1), n);
  return gasou.size() == key.size() && upper_key(gasou) == key;
}

}  // namespace dxfin

}  // namespace cnvrtr
