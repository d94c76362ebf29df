// The converter's work folder and its work files ("*.WF").
//
// Every run of a process keeps its work files in a folder of its own under
// the build's work area, so that two converters at work at the same time
// never see, number or delete each other's files:
//   standard build: <folder 82, or 81 when SYSTEMISVARNOK>\CNpppppppp
//   X build:        <drive of folder 3>:\DCNVTEMP\XCpppppppp
// (pppppppp: the process id in 8 hexadecimal digits). The folder is made on
// first use and removed by DELWORKDIRECTORY in both builds.
#pragma once

#include <cstdint>
#include <string>

namespace cnvrtr {

// DIR := the work folder ending in "\", made first when not yet in use.
void TEMPDIRECTORYGET(uint8_t* dir);
// fnam := work folder + fnam, the blanks of fnam removed.
void TEMPFILENAMEMAKE(uint8_t* fnam);
// fname := a new work-file name "<folder>nnnnnnnn.WF", created empty.
void COMMON_GET_WFNM(uint8_t* fname);
// Deletes the work files of this process's folder, removes the folder and
// forgets it.
void DELWORKDIRECTORY();
// Takes the work folder into use and makes it.
void MAKEWORKDIRECTORY();
// PATH := the work folder's name without the final "\".
void MAKEWORKDIRECTORYNAME(uint8_t* path);

// The work folder in use ("" when none): TEMPDIR.
const std::string& work_dir();
// Deletes the "*.WF" files of `dir` (ending in "\") in passes of at most 50
// names, each pass a fresh search, until a pass finds none. Answers the
// number of passes made (the last finds nothing).
int delete_work_files(const std::string& dir);

// The path of a numbered folder of the base system, ending in "\\"
// (empty when the folder is not set).
std::string folder_path(int16_t no);

}  // namespace cnvrtr
