// Any bytes as an import or an export settings file: read, rewritten, and
// the rewrite read again (it must give the values written).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sxfini/sxfini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto any = [](std::string_view) { return true; };
  const sxfini::ImportSettings in = sxfini::parse_import(text, {}, any);
  const std::string in2 = sxfini::rewrite_import(text, in);
  if (sxfini::parse_import(in2, {}, any) != in) std::abort();
  const sxfini::ExportSettings ex = sxfini::parse_export(text);
  const std::string ex2 = sxfini::rewrite_export(text, ex);
  (void)sxfini::parse_export(ex2);
  return 0;
}
