// The pattern every code-table service follows (open, seek, read, write,
// delete, walk, count, close), written once: a service names its table,
// index and key, and how its program record moves to and from a record
// buffer of the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "y4rdbhea/y4rdbhea.h"

namespace landreg {

enum class Kind { Text, Int, Real, IntText };

// One table field and where its value lies in the program record.
struct Field {
  const char* name;
  Kind kind;
  size_t offset;
};

class CodeTable;

struct TableSpec {
  const char* table;       // data file, opened by its bare name
  const char* index;       // index file, in the work folder
  const char* key;         // key expression of the index
  int32_t code_width;      // width of a numeric code's key; 0 for a key text
  const Field* fields;     // the fields the service carries
  size_t field_count;
  // Fields a service moves in its own way (null: none).
  void (*read_more)(CodeTable& t, const uint8_t* buffer, void* record) = nullptr;
  void (*write_more)(CodeTable& t, uint8_t* buffer, const void* record) = nullptr;
};

class CodeTable {
 public:
  explicit CodeTable(const TableSpec& spec) : spec_(spec) {}

  void start();
  void end();
  RDB_TABLE_BLOCK* block() { return &block_; }
  const TableSpec& spec() const { return spec_; }

  // The key text of a numeric code; false when it does not fit the width.
  bool code_key(int32_t code, std::string& key) const;
  // A seek on the index: 0 found; a key wider than the index's key is
  // refused (RDB_BAD_ARG) rather than cut to another key.
  int32_t seek(std::string_view key);
  // The current record read into `record` (left as it was on failure).
  int32_t read_current(void* record);
  // Seeks `key`; when found the record is read into `record`.
  int32_t get(std::string_view key, void* record);
  // Seeks `key`; starts from the stored record when found (fields the
  // service does not carry keep their values), else from blanks; puts the
  // fields of `record`; changes or adds.
  int32_t put(std::string_view key, const void* record);
  int32_t del(std::string_view key);
  void count(int32_t* count);
  int32_t top();
  int32_t skip();

  // Fields of a record buffer and the program record.
  void read_fields(const uint8_t* buffer, void* record);
  void write_fields(uint8_t* buffer, const void* record);
  void put_text(uint8_t* buffer, const char* field, std::string_view text);
  void put_int(uint8_t* buffer, const char* field, int32_t value);
  std::string get_text(const uint8_t* buffer, const char* field);
  int32_t get_int(const uint8_t* buffer, const char* field);

 private:
  bool open() const { return open_status_ == RDB_OK; }
  // The status of an operation on a table that did not open.
  int32_t closed_status() const { return open_status_ == RDB_OK ? RDB_NO_TABLE : open_status_; }

  const TableSpec& spec_;
  RDB_TABLE_BLOCK block_{};
  bool started_ = false;
  int32_t open_status_ = RDB_NO_TABLE;
};

// The text of an 81-byte field of a program record (at most 80 characters).
std::string_view field_text(const uint8_t* at);

// The numeric members' list operation: the start key is empty for code 0
// (and for a code too wide for the key), else the code's key; the key
// picked comes back as the code.
std::string list_start_key(const CodeTable& t, int32_t code);
// That operation on the library's code list screen.
void list_code(CodeTable& t, const char* title, const char* key_field, const char* fields,
               int32_t* code, int32_t* status);

}  // namespace landreg
