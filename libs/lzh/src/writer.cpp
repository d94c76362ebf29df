// Writing archives: level-2 headers, members packed ("-lh5-") or stored
// ("-lh0-"), folders as "-lhd-" members.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "lh5.h"
#include "lzh/lzh.h"
#include "qcore/file_replace.h"
#include "qcore/text.h"

namespace lzh {

uint16_t Crc16(const uint8_t* data, size_t size, uint16_t crc) {
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int b = 0; b < 8; ++b) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
  }
  return crc;
}

namespace {

void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// Splits a name at its last single-byte "\" into folder and file name.
void SplitName(const std::string& name, std::string& folder, std::string& file) {
  size_t cut = std::string::npos;
  for (size_t i = 0; i < name.size(); ++i) {
    if (qor::is_lead(static_cast<uint8_t>(name[i]))) {
      ++i;
      continue;
    }
    if (name[i] == '\\') cut = i;
  }
  if (cut == std::string::npos) {
    folder.clear();
    file = name;
  } else {
    folder = name.substr(0, cut);
    file = name.substr(cut + 1);
  }
}

// The folder names with 0xFF between parts and after the last one.
std::string FolderField(const std::string& folder) {
  std::string out;
  for (size_t i = 0; i < folder.size(); ++i) {
    const auto c = static_cast<uint8_t>(folder[i]);
    if (qor::is_lead(c) && i + 1 < folder.size()) {
      out += folder[i];
      out += folder[++i];
    } else {
      out += c == '\\' ? '\xFF' : folder[i];
    }
  }
  if (!out.empty()) out += '\xFF';
  return out;
}

std::string Header(const std::string& method, const std::string& folder, const std::string& file,
                   uint32_t packed, uint32_t size, uint16_t crc, uint32_t mtime) {
  std::string h;
  Put16(h, 0);  // header size, set below
  h += method;
  Put32(h, packed);
  Put32(h, size);
  Put32(h, mtime);
  h += '\x20';  // attribute: archive
  h += '\x02';  // level
  Put16(h, crc);
  h += 'M';
  // Extended headers: common (header check sum), file name, folder name.
  Put16(h, 5);
  const size_t common_at = h.size();
  h += '\x00';
  Put16(h, 0);
  const std::string dir = FolderField(folder);
  Put16(h, static_cast<uint32_t>(3 + file.size()));
  h += '\x01';
  h += file;
  if (!dir.empty()) {
    Put16(h, static_cast<uint32_t>(3 + dir.size()));
    h += '\x02';
    h += dir;
  }
  Put16(h, 0);
  // A header length whose low byte is 0 gets one padding byte.
  if ((h.size() & 0xFF) == 0) h += '\x00';
  h[0] = static_cast<char>(h.size() & 0xFF);
  h[1] = static_cast<char>((h.size() >> 8) & 0xFF);
  const uint16_t hc = Crc16(reinterpret_cast<const uint8_t*>(h.data()), h.size());
  h[common_at + 1] = static_cast<char>(hc & 0xFF);
  h[common_at + 2] = static_cast<char>(hc >> 8);
  return h;
}

bool WriteAll(int fd, const std::string& s) { return qor::write_all(fd, s.data(), s.size()); }

uint32_t MtimeOf(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0 || st.st_mtime < 0) return 0;
  return static_cast<uint32_t>(st.st_mtime);
}

}  // namespace

Result WriteArchive(const fs::path& archive, const std::vector<Entry>& entries, Method method) {
  qor::FileReplacement out;
  if (!out.begin(archive, ".lzh")) return Result::WriteFailed;
  for (const auto& e : entries) {
    fs::path rel;
    if (!SafeMemberPath(e.name, rel)) return Result::UnsafeName;
    std::string folder, file;
    std::error_code ec;
    if (fs::is_directory(e.source, ec)) {
      if (!WriteAll(out.fd(), Header("-lhd-", e.name, "", 0, 0, 0, MtimeOf(e.source)))) return Result::WriteFailed;
      continue;
    }
    std::ifstream in(e.source, std::ios::binary);
    if (!in) return Result::WriteFailed;
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || data.size() > 0xFFFFFFFFu) return Result::WriteFailed;
    SplitName(e.name, folder, file);
    const uint16_t crc = Crc16(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    const auto size = static_cast<uint32_t>(data.size());
    // A member that does not shrink is stored, as the archivers do.
    std::string packed;
    if (method == Method::Lh5 && !data.empty()) packed = PackLh5(data);
    const bool shrunk = !packed.empty() && packed.size() < data.size();
    const std::string& body = shrunk ? packed : data;
    if (!WriteAll(out.fd(), Header(shrunk ? "-lh5-" : "-lh0-", folder, file, static_cast<uint32_t>(body.size()), size,
                                   crc, MtimeOf(e.source))) ||
        !WriteAll(out.fd(), body))
      return Result::WriteFailed;
  }
  if (!WriteAll(out.fd(), std::string(1, '\0'))) return Result::WriteFailed;
  return out.commit() ? Result::Ok : Result::WriteFailed;
}

}  // namespace lzh
