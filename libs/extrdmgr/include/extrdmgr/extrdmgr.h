// EXTRDMGR, the extraction-data manager: the data folders that keep data
// extracted from the older product for migration. A data folder is a
// subfolder "CX" + six hexadecimal digits of a data root, holding the
// extracted files packed into the LZH archive "MAIN.DAT" and the 661-byte
// description "EA.DAT". Its callers are programs outside the suite.
//
// Texts are zero-terminated code page 932 suite paths; buffers that
// receive a path hold 260 bytes, and a path argument of more than 259 bytes
// is refused (as a missing one is), never cut to another folder. Windows
// are X11 window ids (0 for none). No exception leaves an export.
#pragma once

#include <cstdint>

extern "C" {

// Writes `block` (661 bytes) as folder\EA.DAT: 0; -1 when the file cannot
// be made, -2 when it could not be written whole (the old file stays).
int32_t WqmSetDataInf(const char* folder, const uint8_t* block);
// Reads folder\EA.DAT into `block` (661 bytes): 0 (a short file leaves the
// rest zero; every text field ends with a 0 at its last byte); -1 when the
// file cannot be opened, -2 when it cannot be read.
int32_t WqmGetDataInf(const char* folder, uint8_t* block);

// The data folders of `root` (names "CX*" without an extension, holding
// both files), in name order. First: a handle and the first name, or -1
// and an empty name. Next: 1 and the next name, or 0 and an empty name
// (0 at once for -1 or a handle that is not open). Cose ends the search:
// 1, -1 for the handle -1, 0 for a handle that is not open.
intptr_t WqmFindDataFirst(const char* root, char* name);
int32_t WqmFindDataNext(intptr_t handle, char* name);
int32_t WqmFindCose(intptr_t handle);

// Makes a new data folder under `root` (the first free number from the
// process's counter; its path into `out`) and packs the files directly in
// `source` into its MAIN.DAT. 0; -1 for a root that is not there (an
// error box is shown), for a root where no folder can be made, or when the
// archiver cannot be loaded; the archiver's error; -1000 when the archive's
// file count differs from the source's.
int32_t WqmSaveDataFiles(const char* root, const char* source, char* out);
// Unpacks folder\MAIN.DAT into `target` (each file by its name). 0; -1
// when the archiver cannot be loaded; the archiver's error; -1001 when the
// archive's file count differs from the files now in the target.
int32_t WqmLoadDataFiles(const char* folder, const char* target);

// The data root into `path`: the profile's CURRENT_PATH (its length), else
// "X:\抽出データ" on the data drive the registry names, made there (0 when
// made, -1 when not, also when it was there), else an empty text and 1.
int32_t WqmGetRootFolder(char* path);
// Stores the data root in the profile: non-zero when written.
int32_t WqmSetRootFolder(const char* path);

// The folder browser over `path` (an empty one starts at the data root):
// 1 and the chosen folder in `path`, else 0.
int32_t WqmGetFolderDlg(uintptr_t owner, char* path);
// The migration data dialog over `folder` (an empty one: the data root).
// 1 on OK (the chosen data folders written to `list_file`, one path a line,
// nothing written for an empty `list_file`; the current folder into
// `folder`), else 0.
int32_t WqmGetDataDlg(uintptr_t owner, char* folder, const char* list_file);

}  // extern "C"
