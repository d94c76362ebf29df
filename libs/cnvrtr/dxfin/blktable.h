// The block table of the DXF reader: every block definition of the BLOCKS
// section with its work file and base point, found again by name when an
// "INSERT" or "DIMENSION" refers to it; the parameter getters of those two
// entities; and the texts and circles read back out of a block's work file
// for a dimension's text and a centred string.
//
// Names are compared whole as byte strings (up to the 255 bytes of a text
// slot of the parameter buffer), so two names that agree in their first 32
// bytes stay two blocks. The table holds at most 25,000 blocks in the order
// they were read until the section ends; then it is sorted by name.
#pragma once

#include <cstdint>
#include <string>

namespace cnvrtr::dxfin {

inline constexpr int32_t kBlockMax = 25000;
inline constexpr size_t kBlockNameBytes = 32;  // the name as reported
inline constexpr size_t kBlockFileBytes = 16;

// One block.
struct BlockRec {
  std::string block_name;  // the name cut to 32 bytes (log lines, reports)
  std::string full_name;   // the whole name: the key of the table
  std::string file_name;   // its work file, without folder
  double x0 = 0.0, y0 = 0.0, z0 = 0.0;
  bool ins_ari = false;    // its work file still holds inserts to expand
};

void BLOCKS_BUFF_INIT();
// Registers the block whose header (groups 2, 10, 20, 30) is in the
// parameter buffer with the work file `fname`. blknm := its name; rtn 0,
// or -1 (nothing stored) when the table is full.
void BLOCKS_BUFF_PUT(const std::string& fname, std::string* blknm, int32_t* rtn);
void BLOCKS_QUICK_SORT(bool asending);
// fnam := the block's work file and (x0, y0, z0) its base point; fnam
// empty (the rest unchanged) when no block has the name.
void BLOCKS_FILE_GET(const std::string& block_name, std::string* fnam, double* x0, double* y0, double* z0);
void BLOCKS_INSERT_SET(const std::string& block_name, bool flg);
bool BLOCKS_INSERT_GET(const std::string& block_name);
// The work file and name of the first block, in table order, whose flag is
// set; both empty when there is none.
void GET_BLOCKS_INSERT_INF(std::string* blockfile, std::string* blockname);
int32_t BLOCKS_INSERT_COUNT();
int32_t BLOCKS_COUNT();
const BlockRec* BLOCKS_RECORD(int32_t i);  // 1-based; nullptr outside
// Deletes the block work files of the run ("BLKnnnnn.WFP" up to `made`,
// and the rebuild file) and empties the table.
void BLOCKS_BUFF_FINISH(int32_t made);
// The work-folder path of a work file name.
std::string BLOCK_WORK_PATH(const std::string& fname);

// ------------------------------------------------ entity parameters
struct InsertParams {
  std::string block_name;
  double ins_x = 0.0, ins_y = 0.0, ins_z = 0.0;
  double scl_x = 1.0, scl_y = 1.0, scl_z = 0.0;
  double rotate = 0.0;  // radians
  std::string line;     // group 6
  int16_t Pen = 0;      // group 62
};
// Groups 2, 10, 20, 41, 42, 50 (radians), 6, 62 (and for the second form
// 30 and 43): x and y scales below 1e-5 in magnitude count as 1.0; the z
// scale is taken as it stands.
void INSERT_PARAM_GET(InsertParams* p);
void INSERT_PARAM_GET2(InsertParams* p);
void INSERT_OBJ_Z_VECTOR_GET(double* p210, double* p220, double* p230);
void INSERT_OBJ_Z_VECTOR_PUT(double p210, double p220, double p230);

// 1 horizontal, 2 vertical, 3 rotated, 4 aligned, 5 angular, 6 diameter,
// 7 radius, 8 angular by three points. Other values of group 70 go by the
// rotation (group 50, brought into [0, 360] in its slot).
int16_t GET_DIMENSION_KIND();
struct DimensParams {
  std::string block_name;
  int16_t dim_type = 0;
  double dim_xy[7][3] = {};  // groups 10+i, 20+i, 30+i
  std::string dim_str;       // group 1
  double dim_len = 0.0;      // 40
  double dim_ang = 0.0;      // 50 (degrees)
  double dim_dir = 0.0;      // 51
  double dim_ang2 = 0.0;     // 52
  double dim_str_ang = 0.0;  // 53
};
void DIMENS_PARAM_GET(DimensParams* p);

// Style, height and text of the first "TEXT" or "MTEXT" of the block of the
// current "DIMENSION"; empty and 0.0 when there is none.
void DIMENSTEXTINFOGET(std::string* font, double* size, std::string* Moji);
// The centred string of the current "INSERT": texts joined (80 bytes),
// the first style, the last angle; position and size from the last circle
// (size = its diameter); all in the insert's coordinates, ang in radians.
void CSTRINGINFOGET(double* X, double* y, double* size, double* ang, std::string* font, std::string* Moji);

}  // namespace cnvrtr::dxfin
