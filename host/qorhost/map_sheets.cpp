// The map sheets of the cadastral map through the sheet commands' text
// (map_sheets.h): the lines are read as the rows of a sheet on the form
// "図郭" (item n row r: field n of sheet r) and written with the map-sheet
// table's own calls.
#include "map_sheets.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "qcore/text.h"
#include "sheet_text.h"
#include "shtdbmgr/shtdbmgr.h"
#include "y4rdbsrv/fixtures.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace qorhost {

namespace {

// The form in code page 932.
std::string form_cp932() { return qor::utf8_to_cp932(map_sheet_form()); }

// Items count from 1. A missing row, or a record whose size is not that of T, reads as zero
// instead of copying past the data.
template <class T>
T value(const shtdbmgr::Sheet& s, int item, size_t row) {
  T v{};
  const auto& recs = s.items[size_t(item - 1)].records;
  if (row < recs.size() && recs[row].data.size() == sizeof v) std::memcpy(&v, recs[row].data.data(), sizeof v);
  return v;
}
// The counterpart of value: stores the raw bytes of v as the row's record, growing the item's list
// when the row lies past its end.
template <class T>
void put(shtdbmgr::Sheet& s, int item, size_t row, const T& v) {
  auto& recs = s.items[size_t(item - 1)].records;
  if (recs.size() <= row) recs.resize(row + 1);
  recs[row] = {2, std::string(reinterpret_cast<const char*>(&v), sizeof v)};
}

}  // namespace

int map_sheets_file(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "qorhost: sheet-file: cannot read %s\n", file.c_str());
    return 3;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  shtdbmgr::Sheet sheet;
  std::vector<std::string> errors;
  // The whole text is read and checked before the table is started, so a fault in a late row still
  // files nothing.
  if (!read_sheet_text(text, form_cp932(), sheet, errors)) {
    for (const std::string& e : errors) std::fprintf(stderr, "qorhost: %s: %s\n", file.c_str(), e.c_str());
    std::fprintf(stderr, "qorhost: no map sheet is filed (%zu fault%s; qorhost sheet-template %s lists the fields)\n",
                 errors.size(), errors.size() == 1 ? "" : "s", map_sheet_form().c_str());
    return 2;
  }
  // Item 1, the id, decides how many rows there are; other items may hold fewer records, which
  // value answers with zero.
  const size_t rows = sheet.items[0].records.size();
  RS_ZMN_STT();
  size_t written = 0;
  for (size_t r = 0; r < rows; ++r) {
    if (sheet.items[0].records[r].status == 0) continue;  // a row left out
    RS_ZMN_REC m{};
    m.id = value<int32_t>(sheet, 1, r);
    const auto& name = sheet.items[1].records;
    // The name is copied only at its full size; otherwise it stays the zeros m was made with.
    if (r < name.size() && name[r].data.size() == sizeof m.name) std::memcpy(m.name, name[r].data.data(), sizeof m.name);
    m.paper_x = value<double>(sheet, 3, r);
    m.paper_y = value<double>(sheet, 4, r);
    m.scale = value<int32_t>(sheet, 5, r);
    m.origin_x = value<double>(sheet, 6, r);
    m.origin_y = value<double>(sheet, 7, r);
    m.kind = value<int32_t>(sheet, 8, r);
    if (y4rdbsrv::put_map_sheet(m) != 0) {
      // The table is ended on this path too. Sheets already written are not taken back here, hence
      // the count in the message.
      RS_ZMN_END();
      std::fprintf(stderr, "qorhost: the map-sheet table refused sheet %d (%zu filed before it)\n", int(m.id),
                   written);
      return 3;
    }
    ++written;
  }
  RS_ZMN_END();
  std::printf("%zu map sheet%s filed (qorhost sheet-show %s shows them all)\n", written, written == 1 ? "" : "s",
              map_sheet_form().c_str());
  return 0;
}

int map_sheets_show() {
  shtdbmgr::Sheet sheet = shtdbmgr::new_sheet(shtdbmgr::form_of(form_cp932()));
  sheet.number = 0;
  RS_ZMN_STT();
  int32_t st = 0;
  RS_ZMN_TOP(&st);
  // st carries the table's answer through the loop: anything but 0 from RS_ZMN_TOP, the read or
  // the skip ends it.
  for (size_t r = 0; st == 0; ++r) {
    RS_ZMN_REC m{};
    RS_ZMN_READ(&m, &st);
    if (st != 0) break;
    put(sheet, 1, r, m.id);
    // The first byte of m.name is the text's length. It is capped at 80 so that the length byte
    // and the text fit the 81-byte record: a length of 5 copies 5 bytes and is padded with 75
    // zeros.
    const size_t n = m.name[0] > 80 ? 80 : m.name[0];
    std::string name(1, char(n));
    name.append(reinterpret_cast<const char*>(m.name + 1), n);
    name.resize(81, '\0');
    sheet.items[1].records.resize(r + 1);
    sheet.items[1].records[r] = {2, name};
    put(sheet, 3, r, m.paper_x);
    put(sheet, 4, r, m.paper_y);
    put(sheet, 5, r, m.scale);
    put(sheet, 6, r, m.origin_x);
    put(sheet, 7, r, m.origin_y);
    put(sheet, 8, r, m.kind);
    RS_ZMN_SKP(&st);
  }
  RS_ZMN_END();
  const std::string text = sheet_text(sheet);
  // The length comes from text itself, so a zero byte in it would not cut the output short.
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

}  // namespace qorhost
