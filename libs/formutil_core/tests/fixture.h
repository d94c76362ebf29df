// A workspace with the utility's folders and templates made through the
// sheet-document library.
#pragma once

#include <cstring>
#include <set>
#include <filesystem>
#include <string>

#include "formutil_core/formutil.h"
#include "formutil_core/messages.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4cdocio/y4cdocio.h"
#include "y4cfrmio/y4cfrmio.h"

namespace formutest {

namespace fs = std::filesystem;

// Literals are compiled to code page 932 already.
inline std::string sj(const char* text) { return text; }

// One workspace per test: `ws` is declared first, so it exists before the constructor body writes
// settings and is destroyed after `f`.
struct Forms {
  qortest::TempWorkspace ws;
  formu::Folders f;
  // The settings must be written before ReadFolders runs at the end, as that is where the folder
  // paths come from. No setting here points at E, which leaves it free to play the medium.
  explicit Forms(bool network = false) {
    using qor::reg::Hive;
    qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "QorFORM", "A:\\FORM\\");
    qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "SYSCAB_USERINF", "B:\\SYSCAB\\");
    qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "COMMON_SYSCAB_USERINF", "D:\\COMMON\\");
    qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "QorTEMP", "C:\\TEMP\\");
    qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorVarnok", "HYO", "B:\\HYO\\");
    qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorLAN", "MyNetID", network ? "3" : "0");
    for (char d : {'A', 'B', 'C', 'D', 'E'}) fs::create_directories(ws.drive(d));
    f = formu::ReadFolders();
  }
  static fs::path host(const std::string& suite) { return qor::host_path(suite).path; }
  // Makes a template with its name and paper (code and orientation through a
  // field-control record named after the code).
  static bool make(const std::string& path, const char* name, int paper, bool landscape) {
    // Makes the folder as well, so a test can place a template straight into "E:\\USERFORM\\" on a
    // fresh drive.
    fs::create_directories(host(path).parent_path());
    CfaFieldControl fc{};
    // Paper 14 in landscape gives "P14L". The document refers to the record by this name, so the
    // record has to be stored before the document is made.
    std::snprintf(fc.name, sizeof fc.name, "P%d%c", paper, landscape ? 'L' : 'P');
    fc.paper = static_cast<uint8_t>(paper);
    fc.landscape = landscape ? 1 : 0;
    if (qor::cfa::put_field_control(fc) != 0) return false;
    CdaDoc doc{};
    CdaDocInf inf{};
    inf.kind = 1;
    std::strcpy(inf.field_control, fc.name);
    // The chain stops at the first call that fails; the document is closed below either way and
    // the result tells the test whether the file was saved.
    const bool ok = qor::cda::new_document(&doc, inf) == 0 && CdaInsertPage(&doc, 1) == 0 &&
                    qor::cda::set_doc_name(&doc, name) == 0 && CdaSaveDoc(&doc, path.c_str()) == 0;
    CdaCloseDoc(&doc);
    return ok;
  }
};

// Notes what was shown and answers as told.
struct RecordingUi : formu::Ui {
  // `messages` and `names` grow together, so equal indexes belong to the same message.
  std::vector<int> messages;
  std::vector<std::string> names;
  // 2 lets CopySet overwrite; a test sets 0 to cancel or 1 to skip.
  int overwrite = 2;
  // Left empty, this declines the question and ResolveClashes removes the copy.
  std::string other_name;
  std::vector<int> questions;
  void Message(int code, const std::string& name) override {
    messages.push_back(code);
    names.push_back(name);
  }
  int AskOverwrite(const std::string&) override { return overwrite; }
  // Gives the same answer each time, so `other_name` must be free of clashes itself, or
  // ResolveClashes would keep asking.
  std::string AskOtherName(int q, const std::string&) override {
    questions.push_back(q);
    return other_name;
  }
};

}  // namespace formutest
