// The install worker: the run of one item's script and of all items.
#include "installer_core/installer.h"

namespace inst {

void Installer::RunInstallScript(int item, bool new_control_number) {
  (void)item;
  (void)new_control_number;
}

WorkerResult Installer::RunAllItems(bool new_control_number) {
  WorkerResult result;
  stop = false;
  commands_done = 0;
  current_item = 0;
  failures = 0;
  for (int i = 1; i <= ItemCount() && !stop; ++i) {
    current_item = i;
    if (hooks_.progress) hooks_.progress(i, 0);
    if (items[i - 1].command_count != 0) RunInstallScript(i, new_control_number);
  }
  result.stopped = stop;
  result.completed = !stop;
  result.failures = failures;
  return result;
}

}  // namespace inst
