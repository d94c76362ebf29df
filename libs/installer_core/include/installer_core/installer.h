// The version-up installer without its window: the process state (the
// environment, the media's control file, the item table), opening a media,
// the scan of its scripts, the run of one item or of all of them (the
// install worker), and the records after a finished installation. The
// window calls these and shows what the hooks ask for; the worker's calls
// (RunAllItems, RunInstallScript) report through the hooks from the
// worker's thread.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "installer_core/control.h"
#include "installer_core/environment.h"
#include "installer_core/messages.h"
#include "installer_core/script_reader.h"

namespace inst {

struct InstallHooks {
  // Progress: the item (1-based) and the commands done so far (0 at the
  // start of an item).
  std::function<void(int item, int done)> progress;
  // A message box, shown and waited for; true for OK. Without a hook every
  // box answers OK unseen.
  MessageHook message;
  // Called before every script line the worker reads: a paused window
  // holds the worker here; the stop flag is read right after it.
  std::function<void()> before_line;
};

// How the worker ended.
struct WorkerResult {
  bool completed = false;   // ran to its end (no stop, no error)
  bool stopped = false;     // the stop flag ended it
  int failures = 0;         // commands that failed (their messages shown)
  std::string error;        // a file-system error that ended it (shown as -13)
};

// What the window lists before the installation.
struct InstallContents {
  bool new_control_number = false;  // the media's control number differs from the last record's
  bool version_up_media = false;    // the media holds "\VERUP.TXT"
  std::string version;              // the shown version
  std::string caption;              // "Velmar Ver." + version + " インストール"
  std::string head_text;            // "Velmar Ver." + version + "をインストールします．"
  std::string group_caption;        // "インストール内容"
  std::vector<std::string> lines;   // the install contents, the notes included
};

class Installer {
 public:
  Installer() = default;
  explicit Installer(InstallHooks hooks) : hooks_(std::move(hooks)) {}
  Installer(const Installer&) = delete;
  Installer& operator=(const Installer&) = delete;

  void SetHooks(InstallHooks hooks) { hooks_ = std::move(hooks); }

  // The environment from the registry: 0, or -15 after a message for each
  // missing QorSYS value.
  int ReadInstallEnvironment();
  const InstallEnvironment& Environment() const { return env_; }

  // Reads folder + "\VelmarUP.INF" into `control`: 0, -4 (shown here) or
  // -5 (shown by the caller).
  int ReadControlFile(std::string_view folder);

  // The media check of the window: -1 (drive not ready), -3 (no such
  // folder), -4, -5, each shown; 0 when the control file reads.
  int OpenInstallMedia();

  // The window's list before the installation: compares with the last
  // version-up record, scans the scripts, takes the shown version.
  InstallContents LoadInstallContents();

  std::string ShownVersion() const;
  // 0, -11, -12 or -16 (shown).
  int CheckVersions();
  // The install disk is there (else -4 shown) and the versions pass.
  bool CheckInstallMedia(std::string_view media_folder);
  // Shows the message of a code: 0 for 0, 5 after an error box.
  int ShowInstallMessage(int code, std::string_view detail = {});

  // Scans "INST00.DAT" .. "INST99.DAT" of the media: fills the item table,
  // the command total and the notes file; the number of items.
  int ScanInstallScripts(bool new_control_number);
  int ItemCount() const { return static_cast<int>(items.size()); }
  int CommandTotal() const { return command_total; }
  // The notes file's lines (written case).
  std::vector<std::string> NotesLines() const;

  // Before Start on a version-up media with a new control number: removes
  // record root + "\Revision" with everything in it (links not followed).
  void RemoveRevisionRecords();

  // Carries out one item (1-based). A file-system error that ends the
  // item is shown (-13) and kept in `worker_error`.
  void RunInstallScript(int item, bool new_control_number);
  // The worker: clears the stop flag and runs every item; never throws.
  WorkerResult RunAllItems(bool new_control_number);

  // The records at the end of an item's run whose header matched (also
  // after a stop): the control copy for an "UNINST," item of a new
  // control number, and the script marker. False when one could not be
  // written.
  bool WriteItemRecords(const InstallItem& item, bool new_control_number);

  // After an installation that finished without a stop.
  void RecordInstalledRevision();

  // At the window's end: empties the backup stage, removes the staging
  // folder, deletes the work list, work copy and notes; when the
  // applications were ended, runs the restarter and waits for it.
  void CleanUpWorkFolders();
  // The restarter's exit code (or start error).
  int RunRestarter();

  // Process state, set before the worker starts and not changed while it runs.
  std::string media_folder;
  ControlFile control;
  std::vector<InstallItem> items;  // the item table, item n at [n - 1]
  int command_total = 0;

  // Worker state.
  std::atomic<bool> stop{false};                // read before every script line
  std::atomic<bool> applications_ended{false};  // set by the first "@ENDAPPS"
  std::atomic<int> current_item{0};
  std::atomic<int> commands_done{0};
  std::atomic<int> failures{0};                 // failed commands of this run
  std::string worker_error;                     // the error that ended the run, if any

 private:
  friend class ScriptRun;
  bool Show(const MessageBoxRequest& box);
  MessageContext Context() const;

  InstallHooks hooks_;
  InstallEnvironment env_;
  std::string package_list_name_;  // set by the first "A"/"P" of the package list
};

}  // namespace inst
