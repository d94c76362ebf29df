// The printer list, the default printer, ports and special folders from
// settings/print.ini.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "winspool/winspool.h"
#include "winspool_internal.h"

namespace wsp {

// Looks everything up in print.ini when asked and keeps no state between calls. A printer name is
// resolved by find_printer, which walks printers() and hands back the port; WspPortFolder turns a
// port such as C:\OUT\*.PDF into a folder and a file ending, with WspSpecialFolder supplying the
// base of a special folder. Text that put_text had to cut counts as a failure, even though the cut
// piece is in the buffer. WspEnumPrinters differs: it returns a byte count.
std::filesystem::path ini_path() { return qor::Workspace::settings_dir() / "print.ini"; }

bool put_text(char* out, int32_t size, const std::string& v) {
  if (out == nullptr || size <= 0) return false;
  size_t n = qor::safe_cut(v, std::min(v.size(), size_t(size - 1)));
  std::memcpy(out, v.data(), n);
  out[n] = 0;
  return n == v.size();
}

bool ends_with_backslash(const std::string& v) {
  // An empty text needs its own check: size() - 1 would wrap to npos and equal a search that found
  // nothing.
  return !v.empty() && qor::rfind_single(v, '\\') == v.size() - 1;
}

std::vector<std::string> printers() {
  if (!qor::Workspace::is_open()) return {};
  return qor::ini::keys(ini_path(), "PRINTERS");
}

bool find_printer(const char* name, std::string& port) {
  if (name == nullptr || *name == 0) return false;
  const std::string want = qor::upper_sjis(name);
  for (const auto& p : printers())
    if (qor::upper_sjis(p) == want) {
      // The key is the list's own spelling, not the caller's; of names that differ only in case
      // the first wins.
      port = qor::ini::get_or(ini_path(), "PRINTERS", p, "");
      return true;
    }
  return false;
}

}  // namespace wsp

extern "C" {

// OFFICE and PS give OFFICE, 0, PS, 0 and a closing 0, 11 bytes in all. That full size is returned
// even when less was copied, so a null buffer asks for the size.
int32_t WspEnumPrinters(char* names, int32_t size) {
  std::string all;
  for (const auto& p : wsp::printers()) all += p + '\0';
  all += '\0';
  if (names != nullptr && size > 0) {
    size_t n = std::min(all.size(), size_t(size));
    std::memcpy(names, all.data(), n);
    if (n < all.size()) names[n - 1] = 0;
  }
  return int32_t(all.size());
}

int32_t WspGetDefaultPrinter(char* name, int32_t size) {
  if (!qor::Workspace::is_open()) return -1;
  std::string def = qor::ini::get_or(wsp::ini_path(), "PRINTER", "DEFAULT", "");
  std::string port;
  if (!wsp::find_printer(def.c_str(), port)) return -1;
  return wsp::put_text(name, size, def) ? 0 : -1;
}

int32_t WspGetPrinterPort(const char* printer, char* port, int32_t size) {
  std::string p;
  if (!wsp::find_printer(printer, p)) return -1;
  return wsp::put_text(port, size, p) ? 0 : -1;
}

int32_t WspSpecialFolder(int32_t which, char* folder, int32_t size) {
  if (!qor::Workspace::is_open() || (which != 0 && which != 1)) return -1;
  std::string v = qor::ini::get_or(wsp::ini_path(), "FOLDERS", which == 0 ? "DOCUMENTS" : "DESKTOP",
                                   which == 0 ? "C:\\Documents\\" : "C:\\Desktop\\");
  // A missing key takes the built-in folder above; a key set to nothing means there is no such
  // folder.
  if (v.empty()) return -1;
  if (!wsp::ends_with_backslash(v)) v += '\\';
  return wsp::put_text(folder, size, v) ? 0 : -1;
}

}  // extern "C"

extern "C" int32_t WspPortFolder(const char* port, char* folder, int32_t size, char* ext) {
  if (port == nullptr) return -1;
  const std::string up = qor::upper_sjis(port);
  std::string kind = ".PDF";
  size_t at = up.find("*.PDF");
  if (at == std::string::npos) {
    at = up.find("*.PS");
    kind = ".PS";
  }
  if (at == std::string::npos) return -1;
  std::string dir(port, at);
  const std::string dir_up = up.substr(0, at);
  static const char* const kDocuments[] = {"MY DOCUMENTS\\", "PERSONAL\\", "マイドキュメント\\", "ﾏｲﾄﾞｷｭﾒﾝﾄ\\"};
  static const char* const kDesktop[] = {"DESKTOP\\", "デスクトップ\\", "ﾃﾞｽｸﾄｯﾌﾟ\\"};
  // Gives 1 when a prefix was replaced, 0 when none fits and -2 when the special folder is not to
  // be had.
  auto special = [&](const char* const* list, size_t n, int32_t which) -> int32_t {
    for (size_t i = 0; i < n; ++i) {
      const std::string pre = list[i];
      if (dir_up.compare(0, pre.size(), pre) != 0) continue;
      char base[260];
      if (WspSpecialFolder(which, base, sizeof base) != 0) return -2;
      // "my documents\SUB\" loses its 13-byte prefix and becomes "C:\Documents\SUB\".
      dir = std::string(base) + dir.substr(pre.size());
      return 1;
    }
    return 0;
  };
  int32_t r = special(kDocuments, 4, 0);
  if (r == 0) r = special(kDesktop, 3, 1);
  if (r < 0) return r;
  if (dir.empty()) return -3;
  if (!wsp::ends_with_backslash(dir)) dir += '\\';
  if (ext != nullptr) std::memcpy(ext, kind.c_str(), kind.size() + 1);
  return wsp::put_text(folder, size, dir) ? 0 : -3;
}
