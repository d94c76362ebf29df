// Converter processes: one per entry, from an argument vector, waited for.
#include "sxfbatch/converter.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>

#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "sxfbatch/data_list.h"
#include "sxfbatch/types.h"

namespace sxfbatch {

namespace fs = std::filesystem;

namespace {

// What a file was before a converter ran, to tell whether the converter
// made or rewrote it.
struct FileMark {
  bool exists = false;
  struct stat st {};
};

FileMark mark(const std::string& suite_path) {
  FileMark m;
  const qor::HostPath h = qor::host_path(suite_path);
  m.exists = h.ok() && ::stat(h.path.c_str(), &m.st) == 0;
  return m;
}

bool changed_since(const FileMark& before, const std::string& suite_path) {
  const FileMark now = mark(suite_path);
  if (!now.exists) return false;
  if (!before.exists) return true;
  return now.st.st_ino != before.st.st_ino || now.st.st_size != before.st.st_size ||
         now.st.st_mtim.tv_sec != before.st.st_mtim.tv_sec || now.st.st_mtim.tv_nsec != before.st.st_mtim.tv_nsec;
}

void remove_file(const std::string& suite_path) {
  const qor::HostPath h = qor::host_path(suite_path);
  if (!h.ok()) return;
  std::error_code ec;
  fs::permissions(h.path, fs::perms::owner_write, fs::perm_options::add, ec);
  fs::remove(h.path, ec);
}

}  // namespace

std::string program_folder() {
  const auto v = qor::reg::get_string(qor::reg::Hive::CurrentUser, "SOFTWARE\\Qor\\QorSYS", "QorPROGS");
  if (!v || v->empty()) return {};
  return with_separator(*v);
}

std::string program_host_path(std::string_view name) {
  const std::string folder = program_folder();
  if (folder.empty()) return {};
  return qor::program_file_in(folder, name);
}

int progress_percent(int index, int count) {
  if (index > 0 && index == count) return 100;
  if (count <= 0) return 0;
  return index * 100 / count + (100 / count) / 2;
}

SxfCvtMng::SxfCvtMng() { setup({}, {}); }

SxfCvtMng::~SxfCvtMng() { pthread_mutex_destroy(&lock_); }

void SxfCvtMng::setup(const std::string& import_ini, const std::string& export_ini) {
  const std::string folder = program_folder();
  import_settings_ = !import_ini.empty() && file_exists(import_ini) ? qor::full_suite_path(import_ini)
                                                                     : folder + "SXFIMPRT.INI";
  export_settings_ = !export_ini.empty() && file_exists(export_ini) ? qor::full_suite_path(export_ini)
                                                                     : folder + "SXFEXPT.INI";
}

bool SxfCvtMng::converters_present() const {
  return !program_host_path(kImportConverter).empty() && !program_host_path(kExportConverter).empty();
}

bool SxfCvtMng::settings_present() const {
  return file_exists(import_settings_) && file_exists(export_settings_);
}

int32_t SxfCvtMng::import_run(const std::string& source, const std::string& destination, const std::string& title,
                              int32_t& error_code, bool& log_made) {
  const std::string log = without_extension(destination) + ".log";
  return run({program_host_path(kImportConverter), source, destination, "-p" + import_settings_, "-l" + log, "-NT"},
             source, destination, title, true, error_code, log_made);
}

int32_t SxfCvtMng::export_run(const std::string& source, const std::string& destination, const std::string& title,
                              const std::string& format, int32_t& error_code, bool& log_made) {
  const std::string log = without_extension(destination) + ".log";
  return run({program_host_path(kExportConverter), source, destination, "-p" + export_settings_, "-f" + format,
              "-l" + log, "-NT"},
             source, destination, title, false, error_code, log_made);
}

int32_t SxfCvtMng::run(const std::vector<std::string>& argv, const std::string& source,
                       const std::string& destination, const std::string& title, bool sxffile_is_source,
                       int32_t& error_code, bool& log_made) {
  error_code = 0;
  log_made = false;
  const std::string log = without_extension(destination) + ".log";
  const FileMark log_before = mark(log), dest_before = mark(destination);
  stop_flag_ = false;
  if (argv[0].empty()) return kNoDestinationFile;
  const pid_t pid = qor::proc::spawn(argv);
  if (pid < 0) return kNoDestinationFile;
  pthread_mutex_lock(&lock_);
  running_ = pid;
  // A stop that came while the converter was being started found no
  // process to end: it ends it now (both sides look under the lock).
  if (stop_flag_) ::kill(pid, SIGKILL);
  pthread_mutex_unlock(&lock_);
  // Wait for the end without reaping, so that a stop never signals a
  // process id that was handed on; then forget it and reap it.
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  pthread_mutex_lock(&lock_);
  running_ = 0;
  pthread_mutex_unlock(&lock_);
  int signal = 0;
  const int code = qor::proc::wait(pid, -1, &signal);
  log_made = changed_since(log_before, log);
  int32_t result = kNoDestinationFile;
  if (stop_flag_) {
    // A stopped converter leaves nothing behind: what it made of the
    // destination and its log goes.
    if (changed_since(dest_before, destination)) remove_file(destination);
    if (log_made) remove_file(log);
    log_made = false;
    return kNoDestinationFile;
  }
  if (code != 0) {
    result = kConverterError;
    error_code = code;
  } else if (file_exists(destination)) {
    result = kConverted;
  }
  if (log_made && file_exists(log)) {
    const std::string value = !title.empty() ? title : sxffile_is_source ? source : destination;
    qor::ini::write_string(qor::host_path(log).path, "FILE", "SXFFILE", value.c_str());
  }
  return result;
}

void SxfCvtMng::stop() {
  pthread_mutex_lock(&lock_);
  stop_flag_ = true;
  if (running_ > 0) ::kill(running_, SIGKILL);
  pthread_mutex_unlock(&lock_);
}

bool SxfCvtMng::set_application_key(const std::string& version) const {
  if (version.empty()) return true;
  const std::string value = "Tessara+ Ver" + version;
  const qor::HostPath at = qor::host_path(export_settings_);
  return at.ok() && qor::ini::write_string(at.path, "CADTOSXF", "APPLICATION", value.c_str());
}

}  // namespace sxfbatch
