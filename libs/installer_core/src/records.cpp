// The records of an item and of a finished installation, and the clean-up
// of the work folders.
#include "installer_core/installer.h"

namespace inst {

void Installer::WriteItemRecords(const InstallItem& item, bool new_control_number) {
  (void)item;
  (void)new_control_number;
}

void Installer::RecordInstalledRevision() {}

void Installer::RemoveRevisionRecords() {}

void Installer::CleanUpWorkFolders() {}

int Installer::RunRestarter() { return 0; }

}  // namespace inst
