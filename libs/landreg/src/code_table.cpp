// The code-table pattern over the table library.
#include "code_table.h"

#include <cstring>
#include <string>

#include "qcore/text.h"
#include "y4appkit/code_list.h"
#include "y4appkit/subprc.h"

namespace landreg {

namespace {

// Carries out the shared table operations on one RDB_TABLE_BLOCK, steered by a TableSpec. start()
// opens data file and index, and the status it keeps makes later calls on an unopened table return
// early. Reads and writes are built on seek(), which sets the current record that the following
// get, change or delete acts on. read_fields() and write_fields() then move values between the raw
// record buffer and the caller's struct by field name and offset.
qor::PStr pstr(std::string_view s) { return qor::PStr(s.substr(0, qor::safe_cut(s, 255))); }

}  // namespace

std::string_view field_text(const uint8_t* at) {
  // The view points into the record itself, so it is good only as long as the record is.
  return std::string_view(reinterpret_cast<const char*>(at + 1), at[0] > 80 ? 80 : at[0]);
}

void CodeTable::start() {
  // A second start closes the first, so each access start is paired with one end.
  if (started_) end();
  RDB_ACCESS_START(&block_);
  started_ = true;
  // Preset to a failure here and in the other calls, so a status the library did not set is not
  // read as success.
  int32_t st = RDB_NO_TABLE;
  RDB_OPN(&block_, pstr(spec_.table).raw(), &st);
  open_status_ = st;
  // Access stays started when the open fails; end() still has to be called to release it.
  if (st != RDB_OK) return;
  qor::PStr index = pstr(spec_.index);
  ZOKSEI_WORKFULL(index.raw());
  RDB_OPN_INDEX(&block_, index.raw(), pstr(spec_.key).raw(), &st);
}

void CodeTable::end() {
  if (!started_) return;
  int32_t st = 0;
  // Closes files only if the open succeeded, but ends the access in either case.
  if (open()) {
    RDB_CLS_INDEX(&block_, &st);
    RDB_CLS(&block_, &st);
  }
  RDB_ACCESS_END(&block_);
  started_ = false;
  open_status_ = RDB_NO_TABLE;
}

bool CodeTable::code_key(int32_t code, std::string& key) const {
  uint8_t text[256] = {};
  ZOK_INTSTR(code, spec_.code_width, text);
  // The key is filled in even when the answer is false, so callers must test the result before
  // using it.
  key = std::string(qor::pstr_view(text));
  return int32_t(key.size()) <= spec_.code_width;
}

int32_t CodeTable::seek(std::string_view key) {
  if (!open()) return closed_status();
  const size_t width = block_.bytes[kRdbKeyWidthAt];
  // A width byte of 0 switches the check off.
  if (width != 0 && key.size() > width) return RDB_BAD_ARG;
  int32_t st = RDB_NO_TABLE;
  RDB_SEK(&block_, pstr(key.substr(0, 80)).raw(), &st);
  return st;
}

int32_t CodeTable::read_current(void* record) {
  if (!open()) return closed_status();
  uint8_t buffer[kRdbRecordBytes];
  int32_t st = RDB_NO_TABLE;
  RDB_GET(&block_, buffer, &st);
  if (st == RDB_OK) read_fields(buffer, record);
  return st;
}

int32_t CodeTable::get(std::string_view key, void* record) {
  const int32_t st = seek(key);
  return st == RDB_OK ? read_current(record) : st;
}

int32_t CodeTable::put(std::string_view key, const void* record) {
  const int32_t found = seek(key);
  // Both "not found" and "end" mean the key is absent and lead to an add; other statuses return
  // before anything is written.
  if (found != RDB_OK && found != RDB_NOT_FOUND && found != RDB_END) return found;
  uint8_t buffer[kRdbRecordBytes];
  std::memset(buffer, ' ', sizeof buffer);
  int32_t st = RDB_NO_TABLE;
  if (found == RDB_OK) {
    // The stored record is the base for the change; writing from the blank buffer would wipe the
    // fields the spec does not name.
    RDB_GET(&block_, buffer, &st);
    if (st != RDB_OK) return st;
  }
  write_fields(buffer, record);
  if (found == RDB_OK)
    RDB_CHG(&block_, buffer, &st);
  else
    RDB_ADD(&block_, buffer, &st);
  return st;
}

int32_t CodeTable::del(std::string_view key) {
  int32_t st = seek(key);
  if (st == RDB_OK) RDB_DEL(&block_, &st);
  return st;
}

void CodeTable::count(int32_t* count) {
  if (!open()) return;
  int32_t n = 0, st = RDB_NO_TABLE;
  RDB_KEY_COUNT(&block_, &n, &st);
  // On failure the caller's count is left untouched, so it should be set beforehand.
  if (st == RDB_OK) *count = n;
}

int32_t CodeTable::top() {
  if (!open()) return closed_status();
  int32_t st = RDB_NO_TABLE;
  RDB_TOP(&block_, &st);
  return st;
}

int32_t CodeTable::skip() {
  if (!open()) return closed_status();
  int32_t st = RDB_NO_TABLE;
  RDB_SKP(&block_, &st);
  return st;
}

std::string CodeTable::get_text(const uint8_t* buffer, const char* field) {
  uint8_t text[256] = {};
  // The status is not passed on; a field that yields nothing comes back as empty text.
  int32_t st = RDB_NO_TABLE;
  RDB_FIELD_GT2(&block_, buffer, pstr(field).raw(), text, &st);
  return std::string(qor::pstr_view(text).substr(0, 80));
}

int32_t CodeTable::get_int(const uint8_t* buffer, const char* field) {
  int32_t v = 0, st = RDB_NO_TABLE;
  RDB_FIELD_GT2(&block_, buffer, pstr(field).raw(), &v, &st);
  return v;
}

void CodeTable::put_text(uint8_t* buffer, const char* field, std::string_view text) {
  int32_t st = RDB_NO_TABLE;
  RDB_FIELD_PT2(&block_, buffer, pstr(field).raw(), pstr(text.substr(0, 80)).raw(), &st);
}

void CodeTable::put_int(uint8_t* buffer, const char* field, int32_t value) {
  int32_t st = RDB_NO_TABLE;
  RDB_FIELD_PT2(&block_, buffer, pstr(field).raw(), &value, &st);
}

void CodeTable::read_fields(const uint8_t* buffer, void* record) {
  // Runs before the listed fields, so where both fill the same place the listed field wins.
  if (spec_.read_more) spec_.read_more(*this, buffer, record);
  auto* r = static_cast<uint8_t*>(record);
  for (size_t i = 0; i < spec_.field_count; ++i) {
    const Field& f = spec_.fields[i];
    uint8_t* at = r + f.offset;
    switch (f.kind) {
      case Kind::Text: qor::pstr_set(at, get_text(buffer, f.name), 80); break;
      case Kind::Int: {
        const int32_t v = get_int(buffer, f.name);
        // The place is known only as a byte offset, so the value is copied as bytes instead of
        // through a typed pointer.
        std::memcpy(at, &v, sizeof v);
        break;
      }
      case Kind::IntText:
        // The table holds a number and the program record its decimal text: 120 is read as "120",
        // and write_fields() turns it back.
        qor::pstr_set(at, std::to_string(get_int(buffer, f.name)), 80);
        break;
      case Kind::Real: {
        double v = 0;
        int32_t st = RDB_NO_TABLE;
        RDB_FIELD_GT2(&block_, buffer, pstr(f.name).raw(), &v, &st);
        std::memcpy(at, &v, sizeof v);
        break;
      }
    }
  }
}

void CodeTable::write_fields(uint8_t* buffer, const void* record) {
  if (spec_.write_more) spec_.write_more(*this, buffer, record);
  const auto* r = static_cast<const uint8_t*>(record);
  for (size_t i = 0; i < spec_.field_count; ++i) {
    const Field& f = spec_.fields[i];
    const uint8_t* at = r + f.offset;
    switch (f.kind) {
      case Kind::Text: put_text(buffer, f.name, field_text(at)); break;
      case Kind::Int: {
        int32_t v = 0;
        std::memcpy(&v, at, sizeof v);
        put_int(buffer, f.name, v);
        break;
      }
      case Kind::IntText: put_int(buffer, f.name, ZOK_STRINT(pstr(field_text(at)).raw())); break;
      case Kind::Real: {
        double v = 0;
        std::memcpy(&v, at, sizeof v);
        int32_t st = RDB_NO_TABLE;
        RDB_FIELD_PT2(&block_, buffer, pstr(f.name).raw(), &v, &st);
        break;
      }
    }
  }
}

std::string list_start_key(const CodeTable& t, int32_t code) {
  std::string key;
  if (code != 0 && !t.code_key(code, key)) key.clear();
  return key;
}

void list_code(CodeTable& t, const char* title, const char* key_field, const char* fields,
               int32_t* code, int32_t* status) {
  // The same buffer carries the start key in and the picked key out.
  qor::PStr key(list_start_key(t, *code));
  ZOK_LST(t.block(), pstr(title).raw(), pstr(key_field).raw(), pstr(fields).raw(), key.raw(),
          status);
  if (*status == 0) *code = ZOK_STRINT(key.raw());
}

}  // namespace landreg
