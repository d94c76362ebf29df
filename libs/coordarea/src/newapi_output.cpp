// The output settings of a document's close.
#include "newapi_output.h"

#include "qcore/text.h"
#include "y4appkit/outmode.h"
#include "y4cdclep/y4cdclep.h"

namespace coordarea::newapi {

// Gathers the settings a document close needs and turns length-prefixed texts into strings for the
// sheet-document wrappers.
Output output_settings() {
  Output o;
  int32_t sense = 0;
  GET_OM_DEVIS(&o.device);
  GET_OM_SENSE(&sense);
  o.first = sense != 1;
  o.second = sense == 1 || sense == 2;
  CDC_OUTPUT_MODE(&o.m1, &o.m2);
  return o;
}

std::string text(const uint8_t* p, size_t most) {
  // A null text counts as empty, so callers need not test for it.
  if (p == nullptr) return {};
  std::string_view v = qor::pstr_view(p);
  return std::string(v.substr(0, qor::safe_cut(v, most)));
}

}  // namespace coordarea::newapi
