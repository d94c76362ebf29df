// Stored sheets of the sheet-database manager: one file per sheet number,
// settings/shtdbmgr/S<number>.SHT, replaced whole through a temporary.
//
// Layout (little-endian): the tag "QSHTDB01"; the form name (length byte,
// text); the sheet number (int32); the item count (int16), then per item
// records per page, display format and kind-7 value (int16 each), the
// record count (int32) and per record its status (byte), data length
// (byte) and data; the database count (int16), then per database its label
// and record length (int16), field count (int16) and each field (length
// byte, text), the record count (int32) and the records.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "shtdbmgr/shtdbmgr.h"

namespace shtdbmgr {

namespace {

constexpr char kTag[8] = {'Q', 'S', 'H', 'T', 'D', 'B', '0', '1'};

struct Writer {
  std::string out;
  void bytes(const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }
  void i16(int16_t v) { bytes(&v, 2); }
  void i32(int32_t v) { bytes(&v, 4); }
  void u8(uint8_t v) { bytes(&v, 1); }
  void text(const std::string& s) {
    u8(uint8_t(std::min<size_t>(s.size(), 255)));
    bytes(s.data(), std::min<size_t>(s.size(), 255));
  }
};

struct Reader {
  const std::string& in;
  size_t at = 0;
  bool ok = true;
  bool take(void* p, size_t n) {
    if (!ok || in.size() - at < n) return ok = false;
    std::memcpy(p, in.data() + at, n);
    at += n;
    return true;
  }
  int16_t i16() { int16_t v = 0; take(&v, 2); return v; }
  int32_t i32() { int32_t v = 0; take(&v, 4); return v; }
  uint8_t u8() { uint8_t v = 0; take(&v, 1); return v; }
  std::string text(size_t n) {
    std::string s(n, '\0');
    if (n) take(s.data(), n);
    return s;
  }
  // A count that the rest of the file can hold (each element at least
  // `least` bytes): a damaged count never makes a huge allocation.
  bool count_ok(int32_t n, size_t least) {
    if (n < 0 || (least && size_t(n) > (in.size() - at) / least)) return ok = false;
    return ok;
  }
};

}  // namespace

std::filesystem::path sheet_file(int32_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "S%d.SHT", int(number));
  return qor::Workspace::settings_dir() / "shtdbmgr" / name;
}

bool store_sheet(const Sheet& s) {
  if (s.number <= 0) return false;
  Writer w;
  w.bytes(kTag, sizeof kTag);
  w.text(s.form);
  w.i32(s.number);
  w.i16(int16_t(s.items.size()));
  for (const ItemState& it : s.items) {
    w.i16(it.per_page);
    w.i16(it.format);
    w.i16(it.kind7);
    w.i32(int32_t(it.records.size()));
    for (const ItemRecord& r : it.records) {
      w.u8(r.status);
      w.text(r.data);
    }
  }
  w.i16(int16_t(s.dbs.size()));
  for (const DbState& d : s.dbs) {
    w.i16(d.layout.label);
    w.i16(d.layout.record_length);
    w.i16(int16_t(d.layout.fields.size()));
    for (const std::string& f : d.layout.fields) w.text(f);
    w.i32(int32_t(d.records.size()));
    for (const std::string& r : d.records) w.bytes(r.data(), size_t(d.layout.record_length));
  }
  const auto file = sheet_file(s.number);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  qor::FileReplacement rep;
  if (!rep.begin(file, ".tmp")) return false;
  const char* p = w.out.data();
  size_t left = w.out.size();
  while (left > 0) {
    ssize_t n = ::write(rep.fd(), p, left);
    if (n <= 0) return false;
    p += n;
    left -= size_t(n);
  }
  return rep.commit();
}

std::optional<Sheet> load_sheet(int32_t number) {
  if (number <= 0) return std::nullopt;
  std::ifstream f(sheet_file(number), std::ios::binary);
  if (!f) return std::nullopt;
  const std::string in((std::istreambuf_iterator<char>(f)), {});
  Reader r{in};
  char tag[8];
  if (!r.take(tag, 8) || std::memcmp(tag, kTag, 8) != 0) return std::nullopt;
  Sheet s;
  s.form = r.text(r.u8());
  s.number = r.i32();
  const int16_t items = r.i16();
  if (!r.count_ok(items, 10) || items > kMaxItems) return std::nullopt;
  s.items.resize(size_t(items));
  for (ItemState& it : s.items) {
    it.per_page = r.i16();
    it.format = r.i16();
    it.kind7 = r.i16();
    const int32_t n = r.i32();
    if (!r.count_ok(n, 2)) return std::nullopt;
    it.records.resize(size_t(n));
    for (ItemRecord& rec : it.records) {
      rec.status = r.u8();
      rec.data = r.text(r.u8());
      if (rec.data.size() > size_t(kMaxItemData)) return std::nullopt;
    }
  }
  const int16_t dbs = r.i16();
  if (!r.count_ok(dbs, 8)) return std::nullopt;
  s.dbs.resize(size_t(dbs));
  for (DbState& d : s.dbs) {
    d.layout.label = r.i16();
    d.layout.record_length = r.i16();
    if (d.layout.record_length <= 0) return std::nullopt;
    const int16_t fields = r.i16();
    if (!r.count_ok(fields, 1)) return std::nullopt;
    for (int j = 0; j < fields; ++j) d.layout.fields.push_back(r.text(r.u8()));
    const int32_t n = r.i32();
    if (!r.count_ok(n, size_t(d.layout.record_length))) return std::nullopt;
    for (int32_t j = 0; j < n; ++j) d.records.push_back(r.text(size_t(d.layout.record_length)));
  }
  if (!r.ok || s.number != number) return std::nullopt;
  return s;
}

}  // namespace shtdbmgr
