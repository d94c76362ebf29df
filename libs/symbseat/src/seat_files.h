// The two record files of an open sheet (index of 4-byte records, data of
// 27-byte records) through the base system's record-file service, each
// call bracketed by FDHOLD and FDFREE; and the sheet's paths: the master
// copy in folder 72 and the working copy in folder 3.
#pragma once

#include <cstdint>
#include <string>

#include "symbseat/sheet_reader.h"
#include "y4nubexd/y4nubexd.h"

namespace symbseat {

class RecFileSource : public RecordSource {
 public:
  // Counts the whole records of both files (none unless both exist), then
  // opens them: mode 0 for reading, otherwise for update (made when
  // missing). The status of the last record-file call is kept.
  void open(const std::string& idx_path, const std::string& dat_path, int16_t mode);
  void close();
  int32_t read_index(int32_t n, SEAT_IDX_REC* rec) override;
  int32_t read_data(int32_t n, void* rec27) override;
  int32_t write_index(int32_t n, const SEAT_IDX_REC* rec) override;
  int32_t write_data(int32_t n, const void* rec27) override;
  int32_t index_records() const override { return idx_count_; }
  int32_t data_records() const override { return dat_count_; }
  int32_t last_status() const { return status_; }

 private:
  int32_t read(RECFILE* file, bool is_open, int32_t n, void* rec);
  int32_t write(RECFILE* file, bool is_open, int32_t n, const void* rec);

  RECFILE idx_{};
  RECFILE dat_{};
  bool idx_open_ = false;
  bool dat_open_ = false;
  bool writable_ = false;
  int32_t idx_count_ = 0;
  int32_t dat_count_ = 0;
  int32_t status_ = 0;
};

// The working-copy paths of sheet `name` (folder 3 + name + ".IDX" /
// ".DAT") after bringing the master copy over when the system asks for it:
// both master files "<master>.IDX"/".DAT" present in folder 72 (on the
// drive of drive number 11 when that one is ready) and the system status's
// hundreds neither 0 nor 1.
void prepare_sheet(const std::string& master, const std::string& name, std::string* idx_path,
                   std::string* dat_path);

}  // namespace symbseat
