// Fuzz target: the document reader over any bytes; what it accepts is
// written back and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../src/model.h"
#include "y4cdocio/y4cdocio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CdaDoc doc{};
  if (qor::cda::open_bytes(&doc, data, size) != 0) {
    if (doc.id != 0) __builtin_trap();  // a refused file leaves the handle unused
    return 0;
  }
  std::string again = qor::cda::serialise(qor::cda::find(&doc)->state);
  CdaDoc copy{};
  if (qor::cda::open_bytes(&copy, reinterpret_cast<const uint8_t*>(again.data()), again.size()) != 0)
    __builtin_trap();
  CdaCloseDoc(&copy);
  CdaCloseDoc(&doc);
  return 0;
}
