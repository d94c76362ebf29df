// Folder library stand-in: the suite's folders by number and the system
// queries that go with them. The X build's folder library offers the same
// calls; both are this one library.
//
// Folder n is the registry value "FOLDER<n>" of SOFTWARE\Qor\QorDRIVE
// (current user first, then local machine), a suite path such as
// "A:\SYS\". A folder that is not set falls back to "C:\TEMP\".
#pragma once

#include <cstdint>
#include <string>

extern "C" {

// The path of folder `no`, ending in "\" (length-prefixed, 256 bytes).
void DRIVETESTDIRECTORY(int16_t no, uint8_t* path);
// The drive letter of folder `no`; a blank when the folder has no drive.
void DRIVETESTDRIVE(int16_t no, char* letter);
// True when the running system is the older product's (registry value
// "VARNOK" of SOFTWARE\Qor\QorSYS, "1"); false otherwise.
bool SYSTEMISVARNOK();
// The operating-system generation the programs test against (registry
// value "OSVERSION" of SOFTWARE\Qor\QorSYS, default 5).
int16_t SYSTEMOSVERSION();
// What the workspace knows of a drive, ready or not: `kind` 0 no such
// drive, 2 removable (its disks listed in settings/drives.ini [DISKS]), 3
// fixed; `state` 0 when the workspace has the drive, 1 when it has not.
void DRIVEINFORMATION(char letter, int16_t* kind, int16_t* state);
}

namespace qor::dirs {

inline constexpr const char* kFallback = "C:\\TEMP\\";

// The same as DRIVETESTDIRECTORY, as a C++ string (code page 932).
std::string folder(int no);
// Sets folder `no` for the local machine (workspace set-up and tests).
bool set_folder(int no, const std::string& suite_path);

}  // namespace qor::dirs
