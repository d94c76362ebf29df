// The drawing-open command: its main flow, the checks before an open, the
// work folder and the message box every route uses. Paths are
// zero-terminated code page 932 suite paths of up to 255 bytes unless
// noted.
#pragma once

#include <cstdint>
#include <string>

extern "C" {

// Part numbers of the routes.
enum : int32_t { kPartNewDrawing = 2, kPartSxfImport = 3 };

// One run of the command.
void COMMAND(void);

// Copies (or, for a new drawing, creates) the work file, converts it, has
// the host take it as a drawing window and records the source name there.
// `result` 0 when the drawing was opened.
void OPEN_DRAWING(const char* path, double height, double width, bool is_new, bool sxf,
                  int32_t* result);
// Mode information of a drawing just opened: current layer copied to 514
// and made the drawing number, -1 at 1040 and 1104 where they are 0.
void SET_OPEN_MODE_INF(uint8_t* dbcb);

// Every check before an open, each failure shown in the message box.
bool CHECK_OPENABLE(const char* path, bool ask);
// True when the extension, upper-cased, is SFC or P21.
bool IS_SXF_FILE(const char* path);
// The system message box: caption "確認", `text` (a line feed breaks the
// line), kind 0 an OK button, kind 1 OK and Cancel. True for OK.
bool CONFIRM_BOX(const char* text, int32_t kind);
bool WAIT_DRIVE_READY(const char* path);
bool CHECK_NOT_OPEN_ELSEWHERE(const char* path);
void LOCK_DRAWING(const char* path, int32_t* result);
void UNLOCK_DRAWING(const char* path, int32_t* result);
void SET_SOURCE_NAME(uint8_t* dbcb, const char* name);

// The work folder ("M:\" or "M:\WORK\", ending in "\"), found once per
// process, and its drive letter.
void GET_WORK_FOLDER(char* folder81);
char GET_WORK_DRIVE(void);
// name := the system folder (folder 0) followed by name; `name` holds 256
// bytes.
void IN_SYSTEM_FOLDER(char* name);

}  // extern "C"

namespace drwopenr {

// Whether a file of that suite path exists.
bool file_exists(const std::string& path);
// The file name of a suite path (after the last "\" or ":").
std::string file_name_of(const std::string& path);
// The most candidates of one work name: the next-to-last character runs
// from "A" up to the last single-byte letter before the extension would
// stop being a drawing extension.
inline constexpr int kWorkNameTries = 26;
// The work name for `path` on the work drive ("M:DRAFT.0A1"); empty when
// every candidate is taken.
std::string make_work_name(const std::string& path);

}  // namespace drwopenr
