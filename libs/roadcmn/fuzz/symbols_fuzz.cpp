// The symbol library's readers on any bytes: the first byte chooses a code
// table ("KIGOCODE.FIL", then every lookup of a code and an index), a
// control table ("ODNKIGOF.CTL", then a search, a name and a free number)
// or a memo text (parsed against a small table). No read may pass the
// bytes given.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "roadcmn/symbols.h"
#include "y4rkouzo/y4rkouzo.h"

namespace {

void put(const char* suite_path, const uint8_t* data, size_t size) {
  const auto p = qor::host_path(suite_path).path;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qortest::TempWorkspace ws;
  if (size < 1) return 0;
  const uint8_t mode = data[0] % 3;
  ++data, --size;
  if (mode == 0) {
    put("B:\\ROAD\\PAT\\KIGOCODE.FIL", data, size);
    KIGO_CODE_REC r{};
    const uint8_t hb[] = {2, 'H', 'B'};
    road::KIGOF_SERCH(hb, 0, r);
    for (int32_t i = -1; i < 4; ++i) road::KIGOF_SERCH(nullptr, i, r);
    road::OUDAN_KIGOU_FILE_INIT();
    road::KIGOU_DB_INIT();
  } else if (mode == 1) {
    put("B:\\ROAD\\SYS\\ODNKIGOF.CTL", data, size);
    road::FCTL_INIT();
    int32_t idx = 0;
    road::FCTL_SERCH(12.5, idx);
    uint8_t name[17];
    road::FCTL_KIGOUNM_GET(12.5, name);
    road::CHK_F_AKINO(idx);
  } else {
    static const bool table = y4rkouzo::write_table(y4rkouzo::default_table());
    (void)table;
    uint8_t memo[81];
    qor::pstr_set(memo, std::string(reinterpret_cast<const char*>(data), std::min<size_t>(size, 80)), 80);
    road::KIGO_PARAM p{};
    road::MEMODATA_GET_NO(memo, (size & 1) != 0, p);
    int32_t index = 0, group = 0, part = 0;
    double v1 = 0, v2 = 0;
    uint8_t code[5], remark[81];
    bool found = false;
    road::OUDAN_KIGOU_FILE_CODE(memo, index, code, group, part, v1, v2, remark, found);
    road::STR_TO_CODE(memo, code);
    float value = 0;
    road::MEMO_TO_MREA(memo, value);
    road::LAST_NUM_DEL(memo);
  }
  return 0;
}
