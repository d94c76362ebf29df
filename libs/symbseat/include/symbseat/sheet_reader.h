// The reading core of a symbol sheet, apart from the files it reads: the
// sheet libraries run it over their two record files, tests and the fuzz
// target over bytes in memory. One Sheet is one library's state.
//
// Nothing is read outside the records the source holds: an index entry
// whose header lies beyond the data gives "not found", a count reaching
// beyond the data is cut to the records there (a short symbol), and
// remainders of files whose size is not a whole number of records are
// ignored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "symbseat/records.h"

namespace symbseat {

// The two record files of a sheet. A read answers 0 when it filled the
// record; anything else leaves the record as it was.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  virtual int32_t read_index(int32_t n, SEAT_IDX_REC* rec) = 0;
  virtual int32_t read_data(int32_t n, void* rec27) = 0;
  // Whole records held: index entries, data records.
  virtual int32_t index_records() const = 0;
  virtual int32_t data_records() const = 0;
  // Writes record n (n up to the count, which then grows by one); 0 when
  // written. A source that cannot be written answers 100.
  virtual int32_t write_index(int32_t, const SEAT_IDX_REC*) { return 100; }
  virtual int32_t write_data(int32_t, const void*) { return 100; }
};

// A sheet held in memory: the bytes of the index and the data file (not
// copied; they must outlive the source).
class MemorySource : public RecordSource {
 public:
  MemorySource(const uint8_t* idx, size_t idx_size, const uint8_t* dat, size_t dat_size);
  int32_t read_index(int32_t n, SEAT_IDX_REC* rec) override;
  int32_t read_data(int32_t n, void* rec27) override;
  int32_t index_records() const override;
  int32_t data_records() const override;

 private:
  const uint8_t* idx_;
  size_t idx_size_;
  const uint8_t* dat_;
  size_t dat_size_;
};

// A symbol header as the operations hand it out: name length-prefixed
// (17 bytes), the reals widened.
struct SymbolHead {
  uint8_t name[17];
  double r1;
  double r2;
  int16_t count;
};

class Sheet {
 public:
  // Opens on `source` (not owned; null or an empty index is a sheet
  // without symbols); sets the cursor's name (8 bytes, blank padded),
  // rewinds and empties the memo.
  void open(SEAT_CURSOR* cursor, RecordSource* source, const char name8[8]);
  void close();
  bool is_open() const { return source_ != nullptr; }

  // Lookup by number (binary search from the first live entry, one-entry
  // memo); on success the cursor stands on the first primitive.
  bool found(SEAT_CURSOR* cursor, int16_t number, SymbolHead* head);
  // The next primitive of the current symbol; false (record left) when
  // there is no current symbol or no further record.
  bool get_prm(SEAT_CURSOR* cursor, PRM_REC* prm);
  // The walk in index order; number -1 at the end.
  void first(SEAT_CURSOR* cursor, int16_t* number, SymbolHead* head);
  void next(SEAT_CURSOR* cursor, int16_t* number, SymbolHead* head);
  bool name_get(SEAT_CURSOR* cursor, int16_t number, uint8_t* name17);
  int16_t name_search(SEAT_CURSOR* cursor, const uint8_t* name);
  int16_t max_number() const { return max_no_; }
  int32_t last_status() const { return status_; }
  // Lookup by name, letters of either case alike; -1 when none.
  int16_t found_name(SEAT_CURSOR* cursor, const uint8_t* name);

  // Writing (sheet_writer.cpp). add starts a symbol at the end of the data
  // and answers the largest number before it; put_prm appends a figure to
  // it; add_end enters it in the index (an existing number is pointed at
  // the new records); remove negates a number's entry and answers 1 when
  // there is none. sort_if_changed sorts the index by number when the sheet
  // was changed and holds three entries or more (before close).
  int16_t add(SEAT_CURSOR* cursor, int16_t number, const uint8_t* name, double r1, double r2);
  void put_prm(SEAT_CURSOR* cursor, const PRM_REC* prm);
  void add_end(SEAT_CURSOR* cursor);
  int16_t remove(SEAT_CURSOR* cursor, int16_t number);
  void sort_if_changed();

 private:
  void rewind(SEAT_CURSOR* cursor);
  void step(SEAT_CURSOR* cursor);
  bool entry(int32_t n, SEAT_IDX_REC* rec);
  bool read_head(SEAT_CURSOR* cursor, SymbolHead* head);
  void walk_head(SEAT_CURSOR* cursor, int16_t* number, SymbolHead* head);

  RecordSource* source_ = nullptr;
  int32_t last_idx_ = -1;
  int32_t last_dat_ = -1;
  int32_t first_live_ = 0;
  int16_t max_no_ = -1;
  int32_t status_ = 0;
  bool memo_set_ = false;
  int16_t memo_no_ = 0;
  int32_t memo_pos_ = 0;
  SEAT_IDX_REC memo_rec_{};
  SymbolHead memo_head_{};  // the head record of the symbol found last
  // The symbol being written: its header record and figure count.
  bool changed_ = false;
  int32_t add_head_ = -1;
  int16_t add_count_ = 0;
};

}  // namespace symbseat
