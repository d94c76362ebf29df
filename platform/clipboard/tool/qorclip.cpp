// qorclip: the workspace's clipboard from the command line.
//
//   qorclip list                  the formats held: "<number> <name>" a line
//   qorclip put <format> <file>   the file's bytes as the clipboard's only format
//   qorclip text <text>           the text (code page 932 of the UTF-8 given) as CF_TEXT
//   qorclip get <format> <file>   the format's bytes into the file
//
// A format is a number or a registered name. Exit code 0, 1 when the
// clipboard lacks the format or cannot be opened, 2 for bad arguments.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "clipboard/clipboard.h"
#include "qcore/text.h"
#include "qcore/usage.h"

namespace {

uint32_t format_of(const std::string& s) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(s.c_str(), &end, 0);
  if (end && *end == '\0' && !s.empty()) return uint32_t(v);
  return qor_clip_register(s.c_str());
}

constexpr const char kUsage[] =
    "usage: qorclip list | put FORMAT FILE | text TEXT | get FORMAT FILE\n"
    "qorclip: the workspace's clipboard (QOR_WORKSPACE) from the command line.\n"
    "  list                 the formats held, \"<number> <name>\" a line\n"
    "  put FORMAT FILE      the file's bytes as the clipboard's only format\n"
    "  text TEXT            the text as CF_TEXT\n"
    "  get FORMAT FILE      the format's bytes into the file\n"
    "A format is a number or a registered name. Exit code 0, 1 when the clipboard\n"
    "lacks\n"
    "the format or cannot be opened, 2 for bad arguments.\n";

int usage() {
  qor::usage_error("qorclip", "a command is missing or wrong");
  return 2;
}

// Empties the clipboard and puts one format.
int put(uint32_t format, const std::string& bytes) {
  if (!format || !qor_clip_open(0)) return 1;
  const bool ok = qor_clip_empty() && qor_clip_set(format, bytes.data(), bytes.size());
  return qor_clip_close() && ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv, kUsage)) return 0;
  const std::vector<std::string> a(argv + 1, argv + argc);
  if (a.empty()) return usage();
  if (a[0] == "list" && a.size() == 1) {
    if (!qor_clip_open(0)) return 1;
    for (uint32_t f = qor_clip_enum(0); f; f = qor_clip_enum(f)) {
      char name[256] = {};
      qor_clip_format_name(f, name, sizeof name);
      std::cout << f << (name[0] ? " " + qor::cp932_to_utf8(name) : "") << "\n";
    }
    qor_clip_close();
    return 0;
  }
  if (a[0] == "text" && a.size() == 2) return put(QOR_CF_TEXT, qor::utf8_to_cp932(a[1]) + std::string(1, '\0'));
  if (a[0] == "put" && a.size() == 3) {
    std::ifstream in(a[2], std::ios::binary);
    if (!in) return 1;
    return put(format_of(a[1]), std::string(std::istreambuf_iterator<char>(in), {}));
  }
  if (a[0] == "get" && a.size() == 3) {
    const uint32_t format = format_of(a[1]);
    if (!format || !qor_clip_open(0)) return 1;
    const int64_t n = qor_clip_get(format, nullptr, 0);
    std::string bytes(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0) qor_clip_get(format, bytes.data(), bytes.size());
    qor_clip_close();
    if (n < 0) return 1;
    std::ofstream out(a[2], std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return out ? 0 : 1;
  }
  return usage();
}
