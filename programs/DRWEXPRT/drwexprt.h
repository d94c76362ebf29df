// The drawing write-out command: its main flow, the write-out of the marked
// drawings, the compaction request and the stop request.
#pragma once

#include <cstdint>
#include <string>

extern "C" {
void COMMAND(void);
void CANCELAF(void);
}

namespace drwexprt {

// The main loop of the command; result 0 written, 1 nothing written.
void MAIN_CTL(int32_t* result);
// The current destination folder path: "D:\" or "D:\FOLDER\".
void GET_CUR_FRAME(std::string* path);
// Lets the user choose another destination; true when one was chosen.
bool BINDER_SELECT(char* drive, std::string* folder);
void DISP_REST_UNIT();
// Writes the marked drawings; result 0 all written, 1 nothing done or
// stopped, -1 a drawing failed.
void Vok_TO_CAD_CONVERT(bool raster_copy, bool cvt_8m, int32_t* result);
// One compaction request to DBSQUEEZ.
void CVT_MAIN(bool cvt_8m, const std::string& source, const std::string& work, int32_t* result);
// Deletes the companion file NAME.0XY of a written NAME.0nn.
void DB_GOMI_CHECK(const std::string& destination);
// Checks the written file out into the cabinet of its drive, when it has one.
void SET_CABINET_INF(const std::string& destination);

// The destination the command works with.
struct Destination {
  char drive = 'A';
  std::string folder;  // without drive and without a trailing backslash
};
Destination& destination();

// ------------------------------------------------------------ TEISICHK
void TEISI_INIT();
// True when the user asked to stop and confirmed it.
bool TEISI_CHK();
bool TEISI_KAKUNIN();

}  // namespace drwexprt
