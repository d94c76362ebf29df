// A workspace set up as an installed suite for the installer: the registry
// values of the environment, the archiver and the stand-ins ENDAPPS and
// NUDGER in their folders, an installed version, and a media folder "D:\MEDIA 1".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "installer_core/installer.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"

namespace insttest {

namespace fs = std::filesystem;
using qor::reg::Hive;

inline constexpr const char* kMedia = "D:\\MEDIA 1";
inline constexpr const char* kHeader = "1.20/AB123456";

struct InstallFixture {
  qortest::TempWorkspace ws;
  std::vector<inst::MessageBoxRequest> boxes;
  std::vector<std::pair<int, int>> progress;
  inst::Installer installer;

  InstallFixture() {
    const std::string sys = "SOFTWARE\\Qor\\QorSYS";
    qor::reg::set_string(Hive::CurrentUser, "SOFTWARE\\Qor\\INSTALL_DRIVE", "INSTALL_AP_PATH", "A:\\");
    qor::reg::set_string(Hive::CurrentUser, "SOFTWARE\\Qor\\INSTALL_DRIVE", "INSTALL_DATA_DRV", "B");
    qor::reg::set_string(Hive::CurrentUser, sys, "QorTEMP", "C:\\TEMP\\");
    qor::reg::set_string(Hive::CurrentUser, sys, "Qor_WORK", "C:\\WORK");
    qor::reg::set_string(Hive::CurrentUser, sys, "INSTALL", "A:\\INSTALL");
    qor::reg::set_string(Hive::CurrentUser, sys, "KZT_DAT", "A:\\KZT\\DAT\\");
    qor::reg::set_string(Hive::CurrentUser, sys, "TOOLS", "A:\\TOOLS");
    qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Velmar\\COMMON", "VERSION", "1.10");
    fs::create_directories(ws.drive('C') / "TEMP");
    fs::create_directories(ws.drive('A') / "KZT" / "DAT");
#ifdef LHA_EXE
    // The programs the installer runs, where the suite keeps them.
    Link(LHA_EXE, ws.drive('A') / "KZT" / "EXE" / "LHA");
    Link(ENDAPPS_EXE, ws.drive('A') / "TOOLS" / "ENDAPPS");
    Link(NUDGER_EXE, ws.drive('A') / "NUDGER" / "NUDGER");
#endif
    installer.SetHooks(Hooks());
    installer.media_folder = kMedia;
  }

  static void Link(const char* program, const fs::path& at) {
    fs::create_directories(at.parent_path());
    fs::create_symlink(program, at);
  }

  inst::InstallHooks Hooks() {
    inst::InstallHooks h;
    h.progress = [this](int item, int done) { progress.emplace_back(item, done); };
    h.message = [this](const inst::MessageBoxRequest& box) {
      boxes.push_back(box);
      return true;
    };
    return h;
  }

  fs::path Media() const { return ws.drive('D') / "MEDIA 1"; }
  void MediaFile(const std::string& name, const std::string& bytes) const { qortest::write_file(Media() / name, bytes); }

  // The control file of a version 1.20 media for 1.00 and above.
  void ControlFile(const std::string& version_line = "1.20/AB123456") const {
    MediaFile("VelmarUP.INF", "Velmar Update\r\n" + version_line + "\r\n1.00/\r\n1/1\r\n");
  }

  // The environment read, the media opened and scanned.
  int Open() {
    if (installer.ReadInstallEnvironment() != 0) return -15;
    const int rc = installer.OpenInstallMedia();
    if (rc != 0) return rc;
    return installer.ScanInstallScripts(true);
  }

  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const auto& b : boxes) codes.push_back(b.code);
    return codes;
  }

  std::string Read(char drive, const std::string& rel) const { return qortest::read_file(ws.drive(drive) / rel); }
  bool Exists(char drive, const std::string& rel) const {
    std::error_code ec;
    return fs::exists(fs::symlink_status(ws.drive(drive) / rel, ec));
  }
};

}  // namespace insttest
