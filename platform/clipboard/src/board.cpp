// The clipboard's file: a header, the formats, the registered names.
//
//   "QCLP", version 1, owner, sequence, format count      (20 bytes)
//   per format: number, size, the bytes
//   name count, per name: number, length (16 bits), the name
//
// Every count and size is checked against the file; a file that does not
// hold up is read as an empty clipboard.
#include <unistd.h>

#include <fstream>

#include "board.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/record.h"

namespace qclip {

namespace {

constexpr uint32_t kMagic = 0x504C4351;  // "QCLP"
constexpr size_t kMaxFile = size_t(1) << 30;

void put32(std::string& s, uint32_t v) {
  char b[4];
  qor::st_u32(b, v);
  s.append(b, 4);
}

}  // namespace

std::string* Board::find(uint32_t format) {
  for (auto& f : formats)
    if (f.first == format) return &f.second;
  return nullptr;
}

std::filesystem::path folder() { return qor::Workspace::run_dir() / "clipboard"; }

Board parse_board(const std::string& b) {
  Board out;
  if (b.size() < 20 || qor::ld_u32(b.data()) != kMagic || qor::ld_u32(b.data() + 4) != 1) return out;
  Board r;
  r.owner = qor::ld_i32(b.data() + 8);
  r.sequence = qor::ld_u32(b.data() + 12);
  const uint32_t n = qor::ld_u32(b.data() + 16);
  size_t at = 20;
  for (uint32_t k = 0; k < n; ++k) {
    if (b.size() - at < 8) return out;
    const uint32_t fmt = qor::ld_u32(b.data() + at), size = qor::ld_u32(b.data() + at + 4);
    at += 8;
    if (size > b.size() - at) return out;
    r.formats.emplace_back(fmt, b.substr(at, size));
    at += size;
  }
  if (b.size() - at < 4) return out;
  const uint32_t names = qor::ld_u32(b.data() + at);
  at += 4;
  for (uint32_t k = 0; k < names; ++k) {
    if (b.size() - at < 6) return out;
    const uint32_t fmt = qor::ld_u32(b.data() + at);
    const uint16_t len = qor::ld_u16(b.data() + at + 4);
    at += 6;
    if (len > b.size() - at) return out;
    r.names.emplace_back(fmt, b.substr(at, len));
    at += len;
  }
  return r;
}

std::string serialize_board(const Board& b) {
  std::string s;
  put32(s, kMagic), put32(s, 1), put32(s, uint32_t(b.owner)), put32(s, b.sequence);
  put32(s, uint32_t(b.formats.size()));
  for (const auto& [fmt, data] : b.formats) put32(s, fmt), put32(s, uint32_t(data.size())), s += data;
  put32(s, uint32_t(b.names.size()));
  for (const auto& [fmt, name] : b.names) {
    put32(s, fmt);
    char l[2];
    qor::st_u16(l, uint16_t(name.size()));
    s.append(l, 2);
    s += name;
  }
  return s;
}

Board read_board() {
  std::ifstream in(folder() / "clipboard.dat", std::ios::binary);
  if (!in) return {};
  std::string bytes;
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes.append(buf, size_t(in.gcount()));
    if (bytes.size() > kMaxFile) return {};
  }
  return parse_board(bytes);
}

bool write_board(const Board& b) {
  const std::string bytes = serialize_board(b);
  std::error_code ec;
  std::filesystem::create_directories(folder(), ec);
  qor::FileReplacement out;
  if (!out.begin(folder() / "clipboard.dat", ".new")) return false;
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(out.fd(), bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += size_t(n);
  }
  return out.commit();
}

}  // namespace qclip
