// The loaded calculation-condition page of the process (module JYOKEN):
// the bracket STT_JKN_WND .. END_JKN_WND, item and value-byte access, part
// reads and stores, sub-pages and names, save slots and the condition
// description file.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "y4appkit/jkn_internal.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4appkit/conditions.h"
#include "y4nubexd/y4nubexd.h"

namespace appkit::jkn {

namespace {

constexpr int kSlots = 100;
constexpr int kMaxValue = 40;

int32_t g_page = 0;
int32_t g_sub = 0;
JKN_PAGE g_data{};
uint8_t g_table[kTableSize] = {};
int8_t g_slot[kSlots + 1] = {};
int32_t g_lines = 0;  // description lines of the last description file

// The page as bytes: value offset v is byte 10 + v.
uint8_t* page_bytes() { return reinterpret_cast<uint8_t*>(&g_data); }

// Part lengths: 26 bytes of page 3 for the short forms, else the page
// kind's value length as the loaded item table holds it.
int part_length(int32_t page, bool full) {
  int n = (!full && page == 3) ? 26 : g_table[0];
  return n > kMaxValue ? kMaxValue : n;
}

bool get_part(int32_t page, void* buffer, bool full) {
  const int32_t sub = page != g_page ? 0 : g_sub;
  if (!load_page(page, sub)) return false;
  std::memcpy(buffer, g_data.value, size_t(part_length(page, full)));
  return true;
}

void put_part(int32_t page, const void* buffer, bool full) {
  // The page is stored from a copy and becomes the loaded one only when
  // the server took it.
  JKN_PAGE next = g_data;
  std::memcpy(next.value, buffer, size_t(part_length(page, full)));
  if (PUT_JKN_DATA(page, int8_t(g_sub), &next) == 0) g_data = next;
}

// STRING_INTEGER: the digits of the text in order (other characters
// skipped), negated when the text starts with "-", as a signed byte.
int32_t string_integer(std::string_view text) {
  // Kept modulo 2^32: only the low 8 bits count.
  uint32_t v = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') v = v * 10 + uint32_t(c - '0');
  if (!text.empty() && text[0] == '-') v = 0 - v;
  return int8_t(uint8_t(v & 0xFF));
}

}  // namespace

bool load_page(int32_t page, int32_t sub_page) {
  int32_t sub = sub_page;
  JKN_PAGE data{};
  uint8_t table[kTableSize];
  std::memcpy(table, g_table, sizeof table);
  if (GET_JKN_DATA(page, &sub, &data, table) != 0) return false;
  g_page = page;
  g_sub = sub;
  g_data = data;
  std::memcpy(g_table, table, sizeof table);
  return true;
}

}  // namespace appkit::jkn

using namespace appkit::jkn;

extern "C" {

void STT_JKN_WND(int32_t page) { load_page(page, 0); }

void RCL_JKN_DATA(int32_t item, void* buffer, int32_t length) {
  if (!buffer || length <= 0 || item < 0 || item >= kTableSize) return;
  // Copies never reach past the page's last value byte.
  const int from = 10 + g_table[item];
  int n = length;
  if (from + n > int(sizeof(JKN_PAGE))) n = int(sizeof(JKN_PAGE)) - from;
  if (n > 0) std::memcpy(buffer, page_bytes() + from, size_t(n));
}

void END_JKN_WND(void) {}
void END2_JKN_WND(void) {}

void GET_JYOUKEN(int32_t offset, int32_t* value) {
  if (offset < 0 || offset > kMaxValue) return;
  *value = int8_t(page_bytes()[10 + offset]);
}

void SET_JYOUKEN(int32_t offset, int8_t value) {
  if (offset < 0 || offset > kMaxValue) return;
  page_bytes()[10 + offset] = uint8_t(value);
}

void REP_JKN_DATA(int32_t n) {
  if (n < 1 || n > kMaxValue) return;
  int32_t v = 0;
  GET_JYOUKEN(n, &v);
  g_slot[n] = int8_t(v);
}

void CHG_JKN_DATA(int32_t n) {
  if (n < 1 || n > kMaxValue) return;
  SET_JYOUKEN(n, g_slot[n]);
}

void GET_PART_JYOUKEN(int32_t page, void* buffer) { get_part(page, buffer, false); }
void GET_PART_JYOUKEN2(int32_t page, void* buffer) { get_part(page, buffer, true); }
void PUT_PART_JYOUKEN(int32_t page, const void* buffer) { put_part(page, buffer, false); }
void PUT_PART_JYOUKEN2(int32_t page, const void* buffer) { put_part(page, buffer, true); }

void JKN_SCB_GET(const uint8_t* name8, void* /*unused*/) {
  // A name of fewer than 8 characters has no eighth character: page 0.
  std::string_view eighth;
  if (name8 && name8[0] >= 8) eighth = std::string_view(reinterpret_cast<const char*>(name8) + 8, 1);
  load_page(string_integer(eighth), 0);
}

void JKN_SCB_CRNT_GET(void) { load_page(g_page, g_sub); }

int32_t JKN_CNRT_PAGE_GET(int32_t page) { return load_page(page, 0) ? g_sub : -1; }

void JKN_CNRT_PAGE_CHG(int32_t page, int32_t sub_page) { load_page(page, sub_page); }

void JKN_CNRT_PAGE_SET(int32_t page, int32_t sub_page) {
  if (PUT_JKN_CRNT_PAGE(page, int8_t(sub_page)) != 0) return;
  g_page = page;
  g_sub = sub_page;
}

void JKN_CNRT_NAME_GET(int32_t /*page*/, uint8_t* name10) {
  const size_t n = g_data.name[0] > 10 ? 10 : g_data.name[0];
  name10[0] = uint8_t(n);
  std::memcpy(name10 + 1, g_data.name + 1, n);
}

void JKN_CNRT_NAME_SET(int32_t page, const uint8_t* name10) {
  qor::pstr_set(g_data.name, qor::pstr_view(name10), 10);
  g_page = page;
}

void FST_JKN_MODE(const uint8_t* file80) {
  g_lines = 0;
  std::string_view name = qor::pstr_view(file80);
  if (name.size() > 80) name = name.substr(0, qor::safe_cut(name, 80));
  FDHOLD();
  const qor::HostPath path = qor::host_path(name);
  std::ifstream in;
  if (path.ok()) in.open(path.path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; in && std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(0, qor::safe_cut(line, 80)));
  }
  FDFREE();
  // The line after which the file ends is never a description line.
  if (!lines.empty()) lines.pop_back();
  for (const std::string& line : lines) {
    if (g_lines == kSlots) break;
    if (!line.empty() && line[0] == ';') continue;
    g_slot[++g_lines] = 0;
  }
}

void SET_JKN_WND(int32_t /*unused*/) {}
void POP_JKN_WND(void) {}

}  // extern "C"
