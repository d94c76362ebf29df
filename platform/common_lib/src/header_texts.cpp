// The open's four texts from the header section's FILE_NAME.
#include "exchange.h"
#include "drawing.h"

namespace sxf::lib {

namespace {

// The first string of a value (a string or a list of strings).
std::string first_text(const p21::Value& v) {
  if (v.kind == p21::Value::String) return v.text_ok ? v.text : std::string();
  if (v.kind == p21::Value::List && !v.items.empty()) return first_text(v.items.front());
  return {};
}

}  // namespace

void header_texts(const std::vector<p21::Instance>& header, Drawing& d) {
  for (const auto& h : header) {
    if (h.name != "FILE_NAME") continue;
    // name, time stamp, (author), (organisation), preprocessor, originating system, authorisation
    static const size_t pick[4] = {0, 2, 3, 5};
    for (int i = 0; i < 4; ++i)
      if (pick[i] < h.params.size()) d.texts[i] = first_text(h.params[pick[i]]);
  }
}

}  // namespace sxf::lib
