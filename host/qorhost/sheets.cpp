/*
 * Asks the hosted sheet-database manager to open or store a sheet, and turns the records of a
 * stored sheet into text lines with load_sheet. Both requests use one 256-byte buffer that the
 * answer overwrites, so result fields have to be read after the exchange. The server part that
 * open_sheet hands out is what store_sheet sends back for the same open sheet.
 */
#include "sheets.h"

#include <cstring>

#include "qcore/record.h"
#include "qcore/text.h"
#include "shtdbmgr/records.h"
#include "shtdbmgr/shtdbmgr.h"
#include "y4nubexd/y4nubexd.h"

namespace qorhost {

namespace {

// One request and its answer on a link of its own; false when the manager
// is not there or the exchange failed.
bool exchange(SHTDBMGR_REQ& r) {
  TCB link{};
  if (SRVLNK2(&link, shtdbmgr::kServerName) != 0) return false;
  SRVLCK(&link);
  const bool ok = C_SEND(&link, r.b, 256) == 0 && C_RECV(&link, r.b, 256) == 0;
  SRVUNLCK(&link);
  SRVUNLNK(&link);
  return ok;
}

}  // namespace

int open_sheet(const std::string& name, int32_t number, uint8_t* part) {
  SHTDBMGR_REQ r{};
  r.b[shtdbmgr::req::kMarker] = 1;
  qor::st_i16(r.b + shtdbmgr::req::kCode, shtdbmgr::code::kOpen);
  qor::st_i32(r.b + shtdbmgr::req::kSheet, number);
  char fixed[8];
  qor::put_fixed(fixed, 8, name);
  r.b[shtdbmgr::req::kName] = 8;
  std::memcpy(r.b + shtdbmgr::req::kName + 1, fixed, 8);
  r.b[shtdbmgr::req::kFlag] = number == -1 ? 5 : 0;
  if (!exchange(r)) return -1;
  // Copied whatever the result byte says; only a failed exchange leaves `part` untouched.
  std::memcpy(part, r.b + shtdbmgr::req::kPart, 24);
  return r.b[shtdbmgr::req::kResult];
}

int store_sheet(const uint8_t* part, int32_t number) {
  SHTDBMGR_REQ r{};
  r.b[shtdbmgr::req::kMarker] = 1;
  qor::st_i16(r.b + shtdbmgr::req::kCode, shtdbmgr::code::kWrite);
  qor::st_i32(r.b + shtdbmgr::req::kSheet, number);
  std::memcpy(r.b + shtdbmgr::req::kPart, part, 24);
  r.b[shtdbmgr::req::kFlag] = 0;
  if (!exchange(r)) return -1;
  return r.b[shtdbmgr::req::kResult];
}

bool sheet_lines(int32_t number, int item, std::vector<std::string>& lines) {
  const auto sheet = shtdbmgr::load_sheet(number);
  if (!sheet || item < 1 || static_cast<size_t>(item) > sheet->items.size()) return false;
  for (const auto& rec : sheet->items[static_cast<size_t>(item - 1)].records) {
    std::string line;
    if (!rec.data.empty()) {
      const size_t n = static_cast<uint8_t>(rec.data[0]);
      // The first byte is the text's length; substr stops at the end of a record shorter than
      // that, and an empty record still gives an empty line.
      line = rec.data.substr(1, n);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(std::move(line));
  }
  return true;
}

}  // namespace qorhost
