// The extraction-data manager without a toolkit: the description file, the
// search for data folders, packing and unpacking through the archiver
// library, the data root and the removal of a data folder. Texts are code
// page 932; folders are suite paths through the workspace layer. The
// exports of extrdmgr.h stand on these.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "qcore/record.h"

namespace extrdmgr {

namespace fs = std::filesystem;

// EA.DAT, the description of one data folder, written and read whole. The
// library never fills it; the texts are zero-terminated.
struct QOR_PACKED EaDat {
  char title[128];
  char text1[128];
  char kind[41];
  char text2[31];
  char text3[31];
  char text4[22];
  uint64_t updated;    // Windows file time
  int32_t size;
  uint64_t extracted;  // Windows file time
  char data_path[260];
};
QOR_RECORD(EaDat, 661);
QOR_OFFSET(EaDat, kind, 256);
QOR_OFFSET(EaDat, updated, 381);
QOR_OFFSET(EaDat, size, 389);
QOR_OFFSET(EaDat, extracted, 393);
QOR_OFFSET(EaDat, data_path, 401);

inline constexpr size_t kEaSize = sizeof(EaDat);
inline constexpr size_t kPathBuffer = 260;

// folder + "\" + name, the "\" left out when the folder ends with one.
std::string JoinPath(std::string_view folder, std::string_view name);

// EA.DAT of a data folder; the results of WqmSetDataInf and WqmGetDataInf.
int32_t SetDataInf(std::string_view folder, const uint8_t* block);
int32_t GetDataInf(std::string_view folder, uint8_t* block);

// The search for data folders (WqmFindDataFirst, WqmFindDataNext,
// WqmFindCose); names are cut to 259 bytes between characters.
intptr_t FindDataFirst(std::string_view root, std::string& name);
bool FindDataNext(intptr_t handle, std::string& name);
int32_t FindClose(intptr_t handle);

// Shows an error box (text and caption, code page 932).
using ErrorBox = std::function<void(const std::string& text, const std::string& caption)>;

// WqmSaveDataFiles and WqmLoadDataFiles.
int32_t SaveDataFiles(std::string_view root, std::string_view source, std::string& out, const ErrorBox& box);
int32_t LoadDataFiles(std::string_view folder, std::string_view target);

// The data root (WqmGetRootFolder) and its store (WqmSetRootFolder). The
// profile "EXTRDMGR.INI" lies in the workspace's settings folder, which
// plays the Windows folder; the registry's trace lines go to the run log
// "extrdmgr.log".
int32_t GetRootFolder(std::string& path);
bool SetRootFolder(std::string_view path);
fs::path ProfileFile();

// Removes a data folder (a host folder) with everything in it: 0, or the
// system error code of the last failure (32 for a file another process
// holds locked, 5 for access denied, 145 for a folder that stays filled, 3
// for a folder that cannot be searched). Symbolic links are removed as
// links, never followed.
int32_t DeleteDataFolder(const fs::path& folder);

}  // namespace extrdmgr
