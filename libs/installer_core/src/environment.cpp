// The installer's environment from the registry, and the installed version.
#include "installer_core/environment.h"

#include "progrunner/progrunner.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "suite_files.h"

namespace inst {

namespace {

using qor::reg::Hive;

constexpr std::string_view kVelmarKey = "SOFTWARE\\Velmar";
constexpr std::string_view kCommonKey = "SOFTWARE\\Velmar\\COMMON";

std::optional<std::string> Value(std::string_view section, std::string_view name) {
  std::string value;
  if (!ReadSuiteRegistry(section, name, value)) return std::nullopt;
  return value;
}

// A QorSYS value that must be there: missing or empty is noted by name.
std::string Required(std::string_view name, std::vector<std::string>& missing) {
  const auto v = Value("QorSYS", name);
  if (!v || v->empty()) {
    missing.push_back("%QorSYS\\" + std::string(name) + "%");
    return {};
  }
  return *v;
}

}  // namespace

std::string NormaliseFolder(std::string_view folder) {
  if (folder.empty()) return {};
  if (folder.size() == 1) return std::string(folder) + ":";
  return prun::WithoutSeparator(folder);
}

bool ReadSuiteRegistry(std::string_view section, std::string_view name, std::string& value) {
  std::string key(qor::reg::kQorKey);
  if (!section.empty()) key += "\\" + std::string(section);
  const auto v = qor::reg::get_string(Hive::CurrentUser, key, name);
  if (!v) return false;
  value = *v;
  return true;
}

void LoadInstallEnvironment(InstallEnvironment& env, std::vector<std::string>& missing) {
  std::string stored_ap;  // INSTALL_AP_PATH as stored
  if (qor::reg::key_exists(Hive::CurrentUser, qor::reg::kQorKey)) {
    stored_ap = Value("INSTALL_DRIVE", "INSTALL_AP_PATH").value_or("");
    env.program_folder = NormaliseFolder(stored_ap.empty() ? std::string("k:\\") : stored_ap);
    env.work_folder = NormaliseFolder(Required("QorTEMP", missing));
    if (env.work_folder.empty() || !SuiteFolderExists(env.work_folder))
      env.work_folder = NormaliseFolder(Required("Qor_WORK", missing));
    env.install_folder = NormaliseFolder(Required("INSTALL", missing));
    const std::string kzt = Required("KZT_DAT", missing);
    env.archiver_folder = kzt.empty() ? std::string() : NormaliseFolder(kzt + "..\\EXE\\");
    env.tools_folder = NormaliseFolder(Required("TOOLS", missing));
  } else {
    // No key at all: every value is missing, and no folder is made from
    // empty names.
    for (const char* name : {"QorTEMP", "Qor_WORK", "INSTALL", "KZT_DAT", "TOOLS"})
      missing.push_back("%QorSYS\\" + std::string(name) + "%");
  }
  env.revision_list = env.program_folder + "\\Readme.ver";
  env.record_root = env.program_folder + "\\VelmarDN";
  env.staging = env.work_folder + "\\VERUPDN";
  env.backup_stage = env.work_folder + "\\INSTBACK";
  env.work_list = env.work_folder + "\\TEMP\\SET_WORK.LST";
  env.work_copy = env.work_folder + "\\TEMP\\SET_WORK.LOG";
  env.notes = env.work_folder + "\\TEMP\\SET_READ.DOC";
  env.notes_part = env.work_folder + "\\TEMP\\SET_READ.WRK";
  env.archiver_program = env.archiver_folder + "\\LHA.EXE";
  if (env.archiver_program.starts_with('\\')) env.archiver_program.erase(0, 1);
  env.app_stopper = env.tools_folder + "\\ENDAPPS.EXE";
  env.restarter = env.program_folder + "\\NUDGER\\NUDGER.EXE";
  if (!env.work_folder.empty()) {
    MakeSuiteFolder(env.staging);
    MakeSuiteFolder(env.backup_stage);
    MakeSuiteFolder(env.work_folder + "\\TEMP");
  }
  if (!env.program_folder.empty()) MakeSuiteFolder(env.record_root);

  // The macros of "B" copies.
  const std::string ap_drv = stored_ap.empty() ? std::string() : stored_ap.substr(0, 1);
  env.macros = {
      {"$$OS_DRV$$", env.windows_folder.substr(0, 1)},
      {"$$AP_DRV$$", ap_drv},
      {"$$AP_PATH$$", stored_ap},
      {"$$DATA_DRV$$", Value("INSTALL_DRIVE", "INSTALL_DATA_DRV").value_or("")},
      {"$$WORK_DRV$$", Value("INSTALL_DRIVE", "INSTALL_WORK_DRV").value_or("")},
      {"$$CABRUN$$", stored_ap + "CABRUN\\"},
      {"$$TQD$$", stored_ap + "TQD\\"},
      {"$$QorPROGS$$", stored_ap + "QorPROGS\\"},
  };
}

int ReadRegistryVersion(std::string& version) {
  const auto v = qor::reg::get_string(Hive::LocalMachine, kCommonKey, "VERSION");
  if (!v || v->empty()) return -16;
  std::string kept = *v;
  double value = 0;
  if (!prun::ParseVersionNumber(kept, value)) return -16;
  version = kept;
  return 0;
}

bool WriteRegistryVersion(std::string_view version) {
  if (!qor::reg::key_exists(Hive::LocalMachine, kVelmarKey)) return false;
  return qor::reg::set_string(Hive::LocalMachine, kCommonKey, "VERSION", version);
}

}  // namespace inst
