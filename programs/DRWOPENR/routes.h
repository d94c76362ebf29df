// The routes of the drawing-open command besides the list: the file
// selection dialog, the new drawing and the SXF import. Paths are
// zero-terminated code page 932 suite paths; `path` arguments hold 256
// bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern "C" {

// ---- the file selection dialog
void SELECT_DRAWING_FILE(char* path, bool* sxf, bool sxf_only, int32_t* result);
typedef int32_t (*DRWOPENR_CALLBACK)(int32_t a, int32_t code, int32_t b);
DRWOPENR_CALLBACK GETCALLBACKADDRESS(void);
DRWOPENR_CALLBACK GETCALLBACKADDRESS2(void);
int32_t DLG_CALLBACK(int32_t a, int32_t code, int32_t b);
int32_t DLG_CALLBACK2(int32_t a, int32_t code, int32_t b);
void Dlg_sfc_Jyoken(void);
void Dlg_p21_Jyoken(void);
int32_t SXF_SETTINGS_DIALOG(int32_t owner_window, const char* settings);

// ---- the new drawing
void READ_NEW_DEFAULTS(int32_t* paper, int32_t* orientation, double* height, double* width);
void SAVE_NEW_DEFAULTS(int32_t paper, int32_t orientation, double height, double width);
// `name` holds 17 bytes ("DRAFT.001").
void NEW_DRAWING_INPUT(char* name, int32_t* paper, int32_t* orientation, double* height,
                       double* width, int32_t* result);
bool VALID_DRAWING_NAME(const char* name);
void CREATE_NEW_DRAWING(const char* work_name, double height, double width);

// ---- the SXF import
int32_t SXF_IMPORT(const char* sxf_file, char* path);
bool MAKE_SXF_TARGET_NAME(const char* sxf_file, char* target);
bool SHOW_LOG_WANTED(void);
void SHOW_SXF_LOG(const char* sxf_file, const char* log_name);

}  // extern "C"

namespace drwopenr {

// Starts the program argv[0] (a suite path; ".EXE" added when its name has
// no dot) with the other arguments as they stand, and waits for it. The
// program's exit code, or 2 (file not found) when it could not be started.
int32_t RUN_AND_WAIT(const std::vector<std::string>& argv);

}  // namespace drwopenr
