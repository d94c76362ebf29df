// The scan of a media's scripts and the window's list before the installation.
#include "installer_core/installer.h"

namespace inst {

int Installer::ScanInstallScripts(bool new_control_number) {
  (void)new_control_number;
  items.clear();
  command_total = 0;
  return 0;
}

std::vector<std::string> Installer::NotesLines() const { return {}; }

InstallContents Installer::LoadInstallContents() { return {}; }

}  // namespace inst
