// The two tables of the stand-in in the data folder.
#pragma once

#include <cstdint>
#include <string>

#include "y4rdbhea/y4rdbhea.h"

namespace y4rdbsrv {

// One table of the data folder, opened with its index by start(); a
// missing one reads as RDB_MISSING until writable() makes it.
class Table {
 public:
  Table(const char* file, const char* index, const char* key, const RDB_FIELD_DEF* fields,
        int32_t count)
      : file_(file), index_(index), key_(key), fields_(fields), count_(count) {}
  void start();
  void end();
  // 0 when open; otherwise the status of the open.
  int32_t status() const { return status_; }
  // Before a record is put: makes a missing table and opens it; the status.
  int32_t writable();
  RDB_TABLE_BLOCK* block() { return &block_; }

 private:
  void open();
  const char* file_;
  const char* index_;
  const char* key_;
  const RDB_FIELD_DEF* fields_;
  int32_t count_;
  RDB_TABLE_BLOCK block_{};
  bool started_ = false;
  int32_t status_ = RDB_NO_TABLE;
};

Table& map_sheets();
Table& areas();

// Key texts of the indexes.
std::string sheet_key(int32_t id);
std::string area_key(int32_t parcel, int32_t sequence);

}  // namespace y4rdbsrv
