// Y4SHEETO, the sheet output library (stand-in).
//
// A run of sheets lies between NBXROAD_SHEET_START and NBXROAD_SHEET_END;
// each sheet between GR_PRN_OPEN_SHEET and GR_PRN_CLOSE_SHEET. The fields
// put into an open sheet are kept in call order and the closed sheet is
// written whole as a UTF-8 transcript "<form>-<nnnn>.txt" into the
// workspace's output folder (the next free number). Texts are length-
// prefixed (first byte the length) in code page 932.
#pragma once

#include <cstdint>
#include <string_view>

namespace y4sheeto {
inline constexpr std::string_view kOutputFolder = "output";
// Size of every picture field of the stand-in's forms (millimetres).
inline constexpr double kPictureWidth = 120.0;
inline constexpr double kPictureHeight = 45.0;
}  // namespace y4sheeto

extern "C" {

// A picture put into a title field: file name (text of 255) and its size.
#pragma pack(push, 1)
struct SHEET_PICTURE {
  uint8_t name[256];
  int32_t width;
  int32_t height;
};
#pragma pack(pop)
static_assert(sizeof(SHEET_PICTURE) == 264, "SHEET_PICTURE is 264 bytes");

int32_t NBXROAD_SHEET_START(void);
int32_t NBXROAD_SHEET_END(void);
// handle 0: the sheet is open (a blank form name or a sheet already open: 1).
void GR_PRN_OPEN_SHEET(const uint8_t* form, const uint8_t* target, int32_t* handle);
// Writes the sheet's transcript; handle 0 when it was written, 1 otherwise.
void GR_PRN_CLOSE_SHEET(uint8_t print, uint8_t create, int32_t copy_count, uint8_t close_option,
                        int32_t* handle);
// The size of a field of the open sheet's form: status 0 and the size for a
// picture field (12), status 1 for any other field or with no sheet open.
void PRN_FRM_SIZE_GET(int32_t field, int32_t* status, double* width, double* height);
// Record blocks: started once per sheet, one record per row, line feeds.
int32_t PRN_REC_FIELD_STT_MODE(int32_t block);
int32_t PRN_REC_BLOCK_FIELD_STT(int32_t block);
int32_t PRN_REC_BLOCK_FIELD_END(void);
int32_t PRN_REC_FIELD_LF(int32_t count, int32_t block);
int32_t PRN_REC_FIELD_END(void);
// A field of the current record, a title field, a page field. 0 when put.
int32_t PRN_REC_FIELD(int32_t field, const uint8_t* text);
int32_t PRN_ONE_FIELD(int32_t field, const uint8_t* text);
int32_t PRN_ONE_FIELD_PAGE(int32_t field, const uint8_t* text);
int32_t PRN_ONE_FIELD_DRFT(int32_t field, const SHEET_PICTURE* picture);
// True when the text is empty or all blanks (single- or double-byte).
bool ST_OF_NULL(const uint8_t* text);

}  // extern "C"
