// The converter side of a run: where the converters, the settings files,
// the settings-dialog library and the log viewer lie, and one converter
// process per entry, started from an argument vector and waited for.
#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <atomic>
#include <string>
#include <vector>

namespace sxfbatch {

// The program folder: QorPROGS of HKCU SOFTWARE\Qor\QorSYS with a "\" at
// its end; empty when it is not set.
std::string program_folder();
// The host path of a program or library in the program folder, or empty.
std::string program_host_path(std::string_view name);

// The names in the program folder.
inline constexpr const char* kImportConverter = "SXFIMPRT.EXE";
inline constexpr const char* kExportConverter = "SXFEXPT.EXE";
inline constexpr const char* kLogViewer = "SXFMSGVW.EXE";
// SXFOPTDL.DLL as it is installed here.
inline constexpr const char* kDialogLibrary = "libsxfoptdl.so";

// The percentage of the progress bar before entry `index` of `count`
// (100 once index reaches count).
int progress_percent(int index, int count);

class SxfCvtMng {
 public:
  SxfCvtMng();
  ~SxfCvtMng();
  SxfCvtMng(const SxfCvtMng&) = delete;
  SxfCvtMng& operator=(const SxfCvtMng&) = delete;

  // The settings files (suite paths); an empty text or a file that does not
  // exist keeps the program folder's SXFIMPRT.INI or SXFEXPT.INI.
  void setup(const std::string& import_ini, const std::string& export_ini);
  const std::string& import_settings() const { return import_settings_; }
  const std::string& export_settings() const { return export_settings_; }

  bool converters_present() const;
  bool settings_present() const;

  // One conversion; the entry's new result. `log_made` tells whether the
  // converter wrote the log file (it is then this session's to delete).
  int32_t import_run(const std::string& source, const std::string& destination, const std::string& title,
                     int32_t& error_code, bool& log_made);
  int32_t export_run(const std::string& source, const std::string& destination, const std::string& title,
                     const std::string& format, int32_t& error_code, bool& log_made);

  // Ends the running converter (from another thread); its entry gets -5.
  void stop();
  // Was the last conversion stopped?
  bool stopped() const { return stop_flag_.load(); }

  // [CADTOSXF] APPLICATION of the export settings file: "Tessara+ Ver"
  // and the version; nothing without a version. False when it cannot be
  // written.
  bool set_application_key(const std::string& version) const;

 private:
  int32_t run(const std::vector<std::string>& argv, const std::string& source, const std::string& destination,
              const std::string& title, bool sxffile_is_source, int32_t& error_code, bool& log_made);

  std::string import_settings_, export_settings_;
  pthread_mutex_t lock_ = PTHREAD_MUTEX_INITIALIZER;
  pid_t running_ = 0;  // under lock_; still unreaped while set
  std::atomic<bool> stop_flag_{false};
};

}  // namespace sxfbatch
