// The print system's printer list over the workspace settings.
#include "y1sport/y1sport.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"

namespace {

constexpr const char* kPrinters = "PRINTSYSTEM_PRINTERS";
constexpr const char* kSystem = "PRINTSYSTEM";

qor::fs::path settings_file() { return qor::Workspace::settings_dir() / "print.ini"; }

std::vector<std::string> printer_names() {
  if (!qor::Workspace::is_open()) return {};
  return qor::ini::keys(settings_file(), kPrinters);
}

void put_name(char* out, std::string_view name) {
  const size_t n = qor::safe_cut(name, 255);
  std::memcpy(out, name.data(), n);
  out[n] = 0;
}

std::string_view text_of(const char* z) { return z != nullptr ? std::string_view(z, strnlen(z, 256)) : std::string_view(); }

bool is_printer(std::string_view name) {
  for (const auto& n : printer_names())
    if (qor::iequal_sjis(n, name)) return true;
  return false;
}

}  // namespace

extern "C" {

int32_t NbxPrn_Get_PrinterCount(void) { return static_cast<int32_t>(printer_names().size()); }

int32_t NbxPrn_Get_PrinterList_stt(void) { return 0; }
int32_t NbxPrn_Get_PrinterList_end(void) { return 0; }

int32_t NbxPrn_Get_PrinterList(int32_t index, char* name) {
  if (name == nullptr) return -1;
  const auto names = printer_names();
  if (index < 1 || static_cast<size_t>(index) > names.size()) return -1;
  put_name(name, names[static_cast<size_t>(index - 1)]);
  return 0;
}

int32_t NbxPrn_Get_CurrentPrinter(int32_t kind, char* name) {
  if (name == nullptr || kind != 2 || !qor::Workspace::is_open()) return -1;
  const std::string current = qor::ini::get_or(settings_file(), kSystem, "CURRENT", "");
  if (current.empty() || !is_printer(current)) return -1;
  put_name(name, current);
  return 0;
}

int32_t NbxPrn_Get_PrinterInfo(const char* name, int32_t /*kind*/, NbxPrnInfo* info) {
  if (info == nullptr) return 0;
  const auto names = printer_names();
  for (size_t i = 0; i < names.size(); ++i) {
    if (!qor::iequal_sjis(names[i], text_of(name))) continue;
    // "kind[,hidden]"
    const std::string entry = qor::ini::get_or(settings_file(), kPrinters, names[i], "0");
    *info = NbxPrnInfo{};
    info->number = static_cast<int32_t>(i + 1);
    info->kind = std::atoi(entry.c_str());
    const size_t comma = entry.find(',');
    info->hidden = comma == std::string::npos ? 0 : std::atoi(entry.c_str() + comma + 1);
    return 1;
  }
  return 0;
}

int32_t NbxPrn_Set_CurrentPrinter(int32_t kind, const char* name) {
  if (kind != 2 || !is_printer(text_of(name))) return -1;
  const std::string n(text_of(name));
  return qor::ini::write_string(settings_file(), kSystem, "CURRENT", n.c_str()) ? 0 : -1;
}

int32_t NbxPrn_Query_BePrinter(const char* name) { return is_printer(text_of(name)) ? 1 : 0; }

int32_t NbxPrn_QueryNonDispPrinter_forQor(const char* name) {
  if (!qor::Workspace::is_open()) return 1;
  const std::string hide = qor::ini::get_or(settings_file(), kSystem, "HIDE", "");
  std::string_view rest = hide;
  while (!rest.empty()) {
    const size_t cut = rest.find(';');
    if (qor::iequal_sjis(qor::trim(rest.substr(0, cut)), text_of(name))) return 0;
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
  return 1;
}

}  // extern "C"
