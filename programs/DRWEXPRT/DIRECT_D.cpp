// The date of a drawing from its file header.
#include <vector>

#include "memo.h"
#include "drwload/keizoku.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "write.h"
#include "y4nubexd/y4nubexd.h"

namespace drwexprt {

bool KEIZOKU_DRAFT(const uint8_t* record) { return drwopenr::is_keizoku(record); }

bool DRAFT_DIRECT_REP(const std::string& path, int16_t* first, int16_t* year, int16_t* month,
                      int16_t* day) {
  std::vector<uint8_t> record(drwopenr::kDrawingRecord, 0);
  RECFILE file{};
  IO_ERR_RESET();
  int32_t status = RECF_RESET(&file, qor::PStr(path).raw(), drwopenr::kDrawingRecord);
  IO_ERR_SET(status);
  if (status != 0) return false;
  IO_ERR_SET(RECF_READ(&file, record.data()));
  if (IO_ERR_GET_BLN() && KEIZOKU_DRAFT(record.data())) IO_ERR_SET(RECF_READ(&file, record.data()));
  IO_ERR_SET(RECF_CLOSE(&file));
  if (!IO_ERR_GET_BLN()) return false;
  *first = qor::ld_i16(&record[0]);
  *year = qor::ld_i16(&record[76]);
  *month = qor::ld_i16(&record[78]);
  *day = qor::ld_i16(&record[80]);
  return true;
}

}  // namespace drwexprt
