// The get face's reading on any bytes: the header, then every record the
// bytes hold through the interpreter and both hand-over forms.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../src/interp.h"
#include "qcore/record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  mfs::MetaHeader h;
  if (!mfs::read_header(bytes, h)) return 0;
  metafile::ColorTable pen, paint;
  pen.count = paint.count = 3;
  pen.rgb[1] = paint.rgb[2] = 0xFFFFFF;
  mfs::Interp in;
  in.reset(pen, paint, h, metafile::RefDevice{});
  size_t at = 0;
  uint8_t shape[mfs::kShapeBytes], compact[mfs::kShapeBytes];
  while (at + 8 <= size) {
    const uint32_t len = qor::ld_u32(data + at + 4);
    if (len < 8 || len % 4 != 0 || len > size - at) break;
    in.record(data + at, len);
    in.encode(shape);
    mfs::Interp::compact_of(shape, compact);
    at += len;
  }
  return 0;
}
