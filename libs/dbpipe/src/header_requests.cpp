// The database header's setters: sheet frame and size, message, header
// values, background image, view field, image count and sheet print
// information.
#include <algorithm>
#include <cstring>

#include "internal.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace dbpipe {

namespace {

// The offset counts from the start of the whole block, not from the arguments: the code takes
// bytes 0 and 1, the 288-byte context follows at 2, so the arguments begin at 290.
uint8_t* at(DBPIPE_REQUEST& r, int offset) { return reinterpret_cast<uint8_t*>(&r) + offset; }

int32_t with_value(uint8_t* ctx, int16_t code, int16_t value, bool copy) {
  DBPIPE_REQUEST r;
  start(r, code, ctx);
  qor::st_i16(at(r, 290), value);
  return request(ctx, r, copy);
}

}  // namespace

int32_t db_view_field(uint8_t* ctx, int16_t value) { return with_value(ctx, kViewField, value, true); }

int32_t db_image_count(uint8_t* ctx, int16_t count) {
  return with_value(ctx, kImageCount, count, true);
}

int32_t db_sheet_reals(uint8_t* ctx, int16_t code, const double four[4]) {
  // The code comes from the caller, so one that does not take four reals is turned away before a
  // request is built.
  if (code != kSheetFrame && code != kSheetSize) return kBadReply;
  DBPIPE_REQUEST r;
  start(r, code, ctx);
  // The reals lie end to end at 290, 298, 306 and 314.
  for (int i = 0; i < 4; ++i) qor::st_f64(at(r, 290 + 8 * i), four[i]);
  return request(ctx, r, false);
}

int32_t db_sheet_message(uint8_t* ctx, const char* text) {
  DBPIPE_REQUEST r;
  start(r, kSheetMessage, ctx);
  // The length goes in the single byte at 290, hence the limit of 255: longer text is shortened
  // without an error, and null text is sent as length 0.
  size_t n = text ? qor::safe_cut(text, 255) : 0;
  at(r, 290)[0] = static_cast<uint8_t>(n);
  if (n) std::memcpy(at(r, 291), text, n);
  return request(ctx, r, false);
}

int32_t db_header_values(uint8_t* ctx, int32_t v1, int32_t v2) {
  DBPIPE_REQUEST r;
  start(r, kHeaderValues, ctx);
  qor::st_i32(at(r, 290), v1);
  qor::st_i32(at(r, 294), v2);
  return request(ctx, r, false);
}

int32_t db_background(uint8_t* ctx, const char* file, int32_t v1, int32_t v2) {
  DBPIPE_REQUEST r;
  start(r, kBackground, ctx);
  // The name runs from 294 to the value at 551, its terminator included.
  size_t n = file ? qor::safe_cut(file, 551 - 294 - 1) : 0;
  // Unlike the sheet message, a name that would have to be cut is refused, since a shortened path
  // would name another file. The limit is 256 bytes, filling 294 to 549 and leaving 550 for the
  // terminator.
  if (file && n < std::strlen(file)) return kPathTooLong;
  if (n) std::memcpy(at(r, 294), file, n);
  qor::st_i32(at(r, 551), v1);
  qor::st_i32(at(r, 555), v2);
  return request(ctx, r, true);
}

int32_t db_background_options(uint8_t* ctx, const uint8_t four[4]) {
  DBPIPE_REQUEST r;
  start(r, kBackgroundOptions, ctx);
  std::memcpy(at(r, 294), four, 4);
  return request(ctx, r, true);
}

int32_t db_sheet_print_start(uint8_t* ctx) {
  DBPIPE_REQUEST r;
  start(r, kSheetPrintStart, ctx);
  return request(ctx, r, false);
}

int32_t db_sheet_print_info(uint8_t* ctx, uint8_t sheet, int32_t offset, const uint8_t* data,
                            int32_t length) {
  if (offset < 0 || length < 0 || offset + length > 0x7FFF || (length > 0 && data == nullptr))
    return kBadReply;
  // Each piece carries its own offset and size: 600 bytes from offset 0 go as 256, 256 and 88
  // bytes at 0, 256 and 512. A zero length sends nothing and returns 0.
  for (int32_t done = 0; done < length;) {
    int32_t n = std::min(kPieceBytes, length - done);
    DBPIPE_REQUEST r;
    start(r, kSheetPrintPiece, ctx);
    at(r, 291)[0] = sheet;
    qor::st_i16(at(r, 292), static_cast<int16_t>(offset + done));
    qor::st_i16(at(r, 294), static_cast<int16_t>(n));
    std::memcpy(at(r, 296), data + done, static_cast<size_t>(n));
    int32_t rc = request(ctx, r, false);
    // The first failure ends the loop; pieces sent before it are not taken back.
    if (rc != 0) return rc;
    done += n;
  }
  return 0;
}

}  // namespace dbpipe
