// The installer's environment: the folders of the installed suite read
// from the registry (HKEY_CURRENT_USER\SOFTWARE\Qor), the paths derived
// from them, the macros of "B" copies, and the installed version (value
// VERSION of HKEY_LOCAL_MACHINE\SOFTWARE\Velmar\COMMON). Suite paths,
// code page 932.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "installer_core/script.h"

namespace inst {

// The Windows folder of "%WINDIR%" and "$$OS_DRV$$".
inline constexpr std::string_view kWindowsFolder = "C:\\WINDOWS";

struct InstallEnvironment {
  std::string program_folder;   // INSTALL_DRIVE\INSTALL_AP_PATH, default "k:\"
  std::string work_folder;      // QorSYS\QorTEMP, else QorSYS\Qor_WORK
  std::string install_folder;   // QorSYS\INSTALL
  std::string archiver_folder;  // QorSYS\KZT_DAT + "..\EXE\"
  std::string tools_folder;     // QorSYS\TOOLS
  std::string revision_list;    // program folder + "\Readme.ver"
  std::string record_root;      // program folder + "\VelmarDN"
  std::string staging;          // work folder + "\VERUPDN"
  std::string backup_stage;     // work folder + "\INSTBACK"
  std::string work_list;        // work folder + "\TEMP\SET_WORK.LST"
  std::string work_copy;        // work folder + "\TEMP\SET_WORK.LOG"
  std::string notes;            // work folder + "\TEMP\SET_READ.DOC"
  std::string notes_part;       // work folder + "\TEMP\SET_READ.WRK"
  std::string archiver_program; // archiver folder + "\LHA.EXE"
  std::string app_stopper;      // tools folder + "\ENDAPPS.EXE"
  std::string restarter;        // program folder + "\NUDGER\NUDGER.EXE"
  std::string windows_folder{kWindowsFolder};
  // The macros of "B" copies in their order of replacement: "$$OS_DRV$$",
  // "$$AP_DRV$$", "$$AP_PATH$$", "$$DATA_DRV$$", "$$WORK_DRV$$",
  // "$$CABRUN$$", "$$TQD$$", "$$QorPROGS$$".
  std::vector<std::pair<std::string, std::string>> macros;
};

// A folder as the environment keeps it: empty stays empty, one character
// gets ":" (a drive), one trailing "\" goes.
std::string NormaliseFolder(std::string_view folder);

// The registry read of the suite's values: subkey `section` (empty: the
// key itself) of HKEY_CURRENT_USER\SOFTWARE\Qor.
bool ReadSuiteRegistry(std::string_view section, std::string_view name, std::string& value);

// Fills `env` from the registry and makes the staging folder, the backup
// stage, work folder + "\TEMP" and the record root. The names of the
// QorSYS values that are missing or empty go to `missing` as
// "%QorSYS\name%" (each one is message -15); the reading goes on.
void LoadInstallEnvironment(InstallEnvironment& env, std::vector<std::string>& missing);

// The installed version: 0 with the text as ParseVersionNumber leaves it
// (digits and points), or -16. Writing: false when the key
// SOFTWARE\Velmar does not exist (it is not made).
int ReadRegistryVersion(std::string& version);
bool WriteRegistryVersion(std::string_view version);

}  // namespace inst
