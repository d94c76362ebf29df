// The installer's process state: the environment, opening a media, the
// version checks and the messages.
#include "installer_core/installer.h"

#include "progrunner/progrunner.h"
#include "suite_files.h"

namespace inst {

bool Installer::Show(const MessageBoxRequest& box) {
  if (!hooks_.message) return true;
  return hooks_.message(box);
}

MessageContext Installer::Context() const {
  MessageContext ctx;
  ctx.media = media_folder;
  ReadRegistryVersion(ctx.installed);
  ctx.version = control.Version;
  ctx.target = control.TargetVersion;
  ctx.title = control.Title;
  return ctx;
}

int Installer::ShowInstallMessage(int code, std::string_view detail) {
  if (code == 0) return 0;
  MessageBoxRequest box;
  box.code = code;
  box.text = InstallMessageText(code, detail, Context());
  box.caption = ErrorCaption();
  box.beep = true;
  Show(box);
  return 5;
}

int Installer::ReadInstallEnvironment() {
  env_ = InstallEnvironment();
  std::vector<std::string> missing;
  LoadInstallEnvironment(env_, missing);
  for (const std::string& name : missing) ShowInstallMessage(kRegistry, name);
  return missing.empty() ? 0 : kRegistry;
}

int Installer::ReadControlFile(std::string_view folder) {
  const std::string path = std::string(folder) + "\\VelmarUP.INF";
  const auto text = path.size() <= 81 ? ReadSuiteFile(path) : std::nullopt;
  if (!text) {
    ShowInstallMessage(kNoInstallDisk);
    return kNoInstallDisk;
  }
  control = ControlFile();
  return ParseControlFile(*text, control);
}

int Installer::OpenInstallMedia() {
  if (!media_folder.empty() && !prun::IsDriveReady(media_folder[0])) {
    ShowInstallMessage(kDriveNotReady);
    return kDriveNotReady;
  }
  if (!SuiteFolderExists(media_folder)) {
    ShowInstallMessage(kMediaMissing);
    return kMediaMissing;
  }
  const int rc = ReadControlFile(media_folder);
  if (rc == kBadControlFile) ShowInstallMessage(kBadControlFile);
  return rc;
}

std::string Installer::ShownVersion() const {
  if (control.Version != "0.00") return control.Version;
  std::string installed;
  ReadRegistryVersion(installed);
  return installed;
}

int Installer::CheckVersions() {
  int rc = 0;
  if (control.TargetVersion != "0.00") {
    std::string installed;
    rc = ReadRegistryVersion(installed) == 0 ? CompareVersions(control, installed) : kWrongEnvironment;
  }
  ShowInstallMessage(rc);
  return rc;
}

bool Installer::CheckInstallMedia(std::string_view folder) {
  if (prun::InstallDiskPresent(folder) != 0) {
    ShowInstallMessage(kNoInstallDisk);
    return false;
  }
  return CheckVersions() == 0;
}

}  // namespace inst
