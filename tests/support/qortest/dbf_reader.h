// An independent dBASE reader (python3-dbfread) over tables the suite wrote,
// so a test compares what a standard reader sees with what it stored.
// Per table: its encoding on one line, then its fields as
// "name:type:length:decimals" joined by ";", then one line a record with the
// values by repr() joined by "|". Deleted records are left out, as the
// reader does.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "qcore/process.h"
#include "qortest/tempdir.h"

namespace qortest {

// nullopt when the reader is not installed; "reader failed" when it could
// not read one of the tables.
inline std::optional<std::string> dbf_dump(const std::vector<std::filesystem::path>& tables,
                                           const std::filesystem::path& out) {
  const char* python = "/usr/bin/python3";
  if (qor::proc::run({python, "-c", "import dbfread"}) != 0) return std::nullopt;
  const std::string script =
      "import sys, dbfread\n"
      "with open(sys.argv[1], 'w', encoding='utf-8') as o:\n"
      "  for p in sys.argv[2:]:\n"
      "    t = dbfread.DBF(p)\n"
      "    o.write(t.encoding + '\\n')\n"
      "    o.write(';'.join('%s:%s:%d:%d' % (f.name, f.type, f.length, f.decimal_count)"
      " for f in t.fields) + '\\n')\n"
      "    for r in t:\n"
      "      o.write('|'.join(repr(v) for v in r.values()) + '\\n')\n";
  std::vector<std::string> argv = {python, "-c", script, out.string()};
  for (const auto& t : tables) argv.push_back(t.string());
  if (qor::proc::run(argv) != 0) return std::string("reader failed");
  return read_file(out);
}

}  // namespace qortest
