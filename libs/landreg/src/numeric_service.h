// The members of the code-table family keyed by a numeric code (districts,
// land categories, parcel information, land types): the code becomes the
// key text of the member's width; a code that does not fit is refused.
#pragma once

#include <cstdint>
#include <string>

#include "code_table.h"

namespace landreg {

template <typename Rec>
class NumericService {
 public:
  explicit NumericService(const TableSpec& spec) : t_(spec) {}
  CodeTable& table() { return t_; }

  void stt() { t_.start(); }
  void end() { t_.end(); }
  void sek(int32_t code, int32_t* status) {
    std::string key;
    *status = t_.code_key(code, key) ? t_.seek(key) : RDB_BAD_ARG;
  }
  void get(int32_t code, Rec* record, int32_t* status) {
    std::string key;
    *status = t_.code_key(code, key) ? t_.get(key, record) : RDB_BAD_ARG;
  }
  void put(int32_t code, const Rec* record, int32_t* status) {
    std::string key;
    *status = t_.code_key(code, key) ? t_.put(key, record) : RDB_BAD_ARG;
  }
  void del(int32_t code, int32_t* status) {
    std::string key;
    *status = t_.code_key(code, key) ? t_.del(key) : RDB_BAD_ARG;
  }
  void max(int32_t* count) { t_.count(count); }
  void top(int32_t* status) { *status = t_.top(); }
  void skp(int32_t* status) { *status = t_.skip(); }
  void read(Rec* record) { t_.read_current(record); }

 private:
  CodeTable t_;
};

}  // namespace landreg
