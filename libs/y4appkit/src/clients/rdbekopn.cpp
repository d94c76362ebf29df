// Module RDBEKOPN: opens the relational table of an entity kind.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "clients/appkit_clients.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/ekind.h"

namespace appkit {

namespace {

constexpr size_t kPathCap = 80;

std::string text_of(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

std::string cut(std::string_view s, size_t cap) { return std::string(s.substr(0, qor::safe_cut(s, cap))); }

// The byte offset just after the n-th backslash of a path (n from 1), or
// npos; a backslash that is the second byte of a character is passed over.
size_t after_separator(std::string_view s, int n) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (qor::is_lead(uint8_t(s[i]))) {
      ++i;
      continue;
    }
    if (s[i] == '\\' && --n == 0) return i + 1;
  }
  return std::string_view::npos;
}

}  // namespace

SystemName in_folder(const std::string& folder, const std::string& file) {
  SystemName r;
  // The whole path is kept to 80 characters; what is cut comes off the name.
  if (folder.size() >= kPathCap) return r;
  r.file = cut(file, kPathCap - folder.size());
  r.path = folder + r.file;
  auto dir = qor::host_path(folder);
  if (!dir.ok()) return r;
  // The name comes from data: it stays inside its folder.
  auto p = qor::host_path_in(dir.path, r.file);
  if (p.ok()) r.host = p.path;
  return r;
}

SystemName GET_SYSTEM_NAME(const std::string& name) {
  std::string file = DEL_DRIVE(name);
  FLSVCSTT();
  uint8_t dir[81] = {};
  ZGETSDIR(dir);
  std::string folder = text_of(dir);
  SystemName r = in_folder(folder, file);
  std::error_code ec;
  if (r.host.empty() || !std::filesystem::is_regular_file(r.host, ec)) {
    // Not in the sheet data folder: the same place under the alternative
    // root, without the drive and the first folder.
    uint8_t root[42] = {};
    DIR_TYPE(root);
    size_t from = after_separator(folder, 2);
    SystemName alt = in_folder(text_of(root) + (from == std::string::npos ? "" : folder.substr(from)), file);
    r = alt;
  }
  FLSVCEND();
  return r;
}

std::string GET_INDEX_NAME(const std::string& name) {
  std::string file = DEL_DRIVE(name);
  FLSVCSTT();
  uint8_t dir[81] = {};
  ZGETWDIR(dir);
  FLSVCEND();
  return cut(text_of(dir) + file, kPathCap);
}

bool RDB_FNMKEY_GET(const std::string& name, std::string& table16, std::string& key80) {
  SystemName def = GET_SYSTEM_NAME(name);
  std::error_code ec;
  if (def.host.empty() || !std::filesystem::is_regular_file(def.host, ec)) return false;
  std::ifstream in(def.host, std::ios::binary);
  std::string line;
  auto next = [&]() {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
  while (next()) {
    if (line != "SELECT->1") continue;
    if (!next() || line.empty() || line.find(".DBZ") == std::string::npos) return false;
    size_t comma = line.find(',');
    table16 = cut(line.substr(0, comma), 16);
    std::string key;
    if (comma != std::string::npos)
      for (char c : line.substr(comma + 1))
        if (c != '"') key += c;
    key80 = cut(key, 80);
    return true;
  }
  return false;
}

}  // namespace appkit

extern "C" void RDB_EKIND_OPN(RDB_TABLE_BLOCK* table, int16_t kind, int32_t* result) {
  using namespace appkit;
  *result = 1;
  // A block of its own for the server's start and end.
  uint8_t edb[kEdbSize] = {};
  E_STT(edb);
  uint8_t rec[kEkindRecSize] = {};
  E_EKIND(edb, kind, rec);
  int16_t number = qor::ld_i16(rec + 23);
  std::string table_file, key;
  bool found = false;
  if (number > 0) {
    uint8_t first[17] = {}, second[17] = {};
    E_EKNAM(edb, number, first, second);
    found = RDB_FNMKEY_GET(text_of(second), table_file, key);
  }
  E_END(edb);
  if (!found) return;
  // The table is opened by its bare name in the current folder; a name from
  // the definition file that leaves that folder is not used.
  char drive = qor::current_drive();
  auto here = qor::host_path(std::string(1, drive) + ":" + qor::current_folder(drive));
  if (!here.ok() || !qor::host_path_in(here.path, table_file).ok()) return;
  std::string index = table_file.substr(0, table_file.find('.'));
  if (index.size() < table_file.size()) index += '.';
  index += "IDX";
  RDB_ACCESS_START(table);
  RDB_OPN(table, qor::PStr(table_file).raw(), result);
  if (*result != 0) return;
  RDB_OPN_INDEX(table, qor::PStr(GET_INDEX_NAME(index)).raw(), qor::PStr(key).raw(), result);
}
