// The conversion fixture of the converter's tests: an installation with
// the libraries, the SXF colours and a symbol sheet, a feature-comment
// file written from entities and converted by the program's entry.
#pragma once

#include <sxfimprt/colour_table.h>
#include <sxfimprt/run.h>

#include <qcore/paths.h>
#include <qcore/settings.h>

#include <qortest/tempdir.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sxfimprt_test {

namespace fs = std::filesystem;
using namespace sxfimprt;

inline fs::path host(const char* p) { return qor::host_path(p).path; }

// A feature-comment file of the given entities (numbered from #10).
inline std::string sfc(const std::vector<std::string>& entities) {
  std::string s =
      "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SXF level2 feature_mode'),'2;1');\r\n"
      "FILE_NAME('t','2026-12-18T00:00:00',('a'),('b'),'SXF 3.0','qor','');\r\n"
      "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n";
  int n = 10;
  for (const std::string& e : entities) s += "/*SXF\r\n#" + std::to_string(n++) + " = " + e + "\r\nSXF*/\r\n";
  return s + "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
}

inline std::string q(int v) { return "'" + std::to_string(v) + "'"; }

class Conversion : public ::testing::Test {
 protected:
  void SetUp() override {
    // The installation: the libraries, the sixteen SXF colours as the
    // drawing's colour definition, and the symbol sheet.
    fs::create_directories(program_);
    fs::create_directory_symlink(fs::path(SXF_BIN) / "SXFLIB", program_ / "SXFLIB");
    std::string colours;
    for (int i = 0; i < 16; ++i) {
      const auto& e = SxfColourTable::entry(i);
      colours += {static_cast<char>(e.red), static_cast<char>(e.green), static_cast<char>(e.blue), '\0'};
    }
    qortest::write_file(program_ / "SXFCOLOR.DEF", colours);
    qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "Qor_SYMBOL_D", "B:\\SYM\\");
    qortest::write_suite_file("B:\\SYM\\SYMBSEAT.IDX", "");
    qortest::write_suite_file("B:\\SYM\\SYMBSEAT.DAT", "");
    fs::create_directories(host("B:\\OUT"));
  }

  // `settings`: the text of a settings file given with -p (none when empty).
  int convert(const std::string& file, const char* log = "-lB:\\SXF.LOG", const std::string& settings = {}) {
    qortest::write_suite_file("B:\\IN\\T.SFC", file);
    std::vector<const char*> argv = {"SXFIMPRT.EXE", "B:\\IN\\T.SFC", "B:\\OUT\\T.DRW", log, "-NT"};
    if (!settings.empty()) {
      qortest::write_suite_file("B:\\IN\\SXFIMPRT.INI", settings);
      argv.push_back("-pB:\\IN\\SXFIMPRT.INI");
    }
    RunEnvironment env;
    env.program_folder = program_;
    return sxfimprt_main(static_cast<int>(argv.size()), argv.data(), env);
  }

  qortest::TempWorkspace ws_;
  fs::path program_ = host("G:\\SXF");
};

}  // namespace sxfimprt_test
