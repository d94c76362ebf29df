// The engine's extended data on the journals: the extended-data record
// tables (records by kind and key, names, streams), the items of elements
// and the extended layer records kept in them, and the notes of item
// changes in the journals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine_journal.h"

namespace dbeng {

class EngineExdata : public EngineJournal {
 public:
  using EngineJournal::EngineJournal;

  // ---- extended-data tables
  void exd_open();
  void exd_close();
  struct ExdEnt {
    int32_t no;
    uint16_t page;
    int16_t off;
    uint16_t len;
    uint8_t deleted, kind;
    int16_t key;
  };
  bool exd_entry_get(int32_t no, ExdEnt& e);
  void exd_entry_put(int32_t no, const ExdEnt& e);
  int32_t exd_entry_add(uint8_t kind, int16_t key);
  int32_t exd_record_add(uint8_t kind, int16_t key, const uint8_t* data, int32_t len);
  void exd_record_rewrite(int32_t no, const uint8_t* data, int32_t len);
  bool exd_record_read(int32_t no, std::vector<uint8_t>& out);
  void exd_record_delete(int32_t no);
  int16_t exd_get(int16_t kind, int16_t& pos, uint8_t* buf, int32_t size, int16_t& len);
  int16_t exd_put(int16_t kind, int16_t& pos, const uint8_t* data, int32_t size, int16_t& written);
  int16_t exd_name_number(std::string_view text);
  bool exd_name_get(int16_t key, std::string& text);
  int32_t exd_find(int kind, int16_t key);
  int32_t exd_body_ref(int32_t n);
  void exd_command(int16_t code, uint8_t* block);
  void exd_stream(int16_t code, uint8_t* a);
  void exd_debug(int32_t n);

  // ---- element extended data and extended layer records
  int32_t pex_get(int32_t ext, int32_t tag, uint8_t* buf, int32_t size);  // buf null: length only
  int32_t pex_put(int32_t ext, int32_t tag, const uint8_t* data, int32_t len, bool journal = true);
  void pex_delete(int32_t ext, int32_t tag, bool journal = true);
  bool pex_tag_next(int32_t ext, bool restart, int32_t& tag, uint16_t& len);
  void pex_command(int16_t code, uint8_t* block);
  bool exlayer_flag_get(int32_t layer);
  void exlayer_flag_set(int32_t layer, bool on);
  // The note of an item's change (its bytes before, for a change or a
  // deletion) in a journal.
  void undo_exd_note(Journal& j, int kind, int32_t id, int32_t tag);

 protected:
  void jn_exd(Journal& j, int kind, int32_t id, int32_t tag);

  // extended-data tables: the header as page 0 holds it, and as read
  uint8_t exhdr_[12] = {};
  drawfile::AreaDesc exd_hdr_{};
  int32_t exd_cp_k_ = 0, exd_cp_p_ = 0;
  struct ExdKind {
    uint16_t size = 0;
    int16_t total = 0, live = 0, high = 0;
    int32_t first = 0;
    int16_t ckey = -1;
    std::vector<uint8_t> crec;
  } exd_kind_[100];
  struct ExdId {
    uint8_t kind;
    int16_t key;
    uint8_t deleted;
  };
  std::vector<ExdId> exd_ids_;  // index = record number
  std::vector<uint8_t> exd_carry_;
  int16_t exd_carry_kind_ = 0;
  int32_t exd_dir_page(int32_t k);
  // Directory pages a new entry `no` takes (-1: its page is out of reach).
  int32_t exd_new_pages(int32_t no);
  bool exd_to_caller(int kind, const std::vector<uint8_t>& stored, uint8_t* out);
  std::vector<uint8_t> exd_to_stored(int kind, const uint8_t* rec);
  int32_t exd_nth_live(int kind, int32_t p);
  void exd_store_record(int kind, int32_t no, const uint8_t* rec);

  // element extended data
  std::vector<int32_t> pex_map_, exl_map_;
  int32_t exl_high_ = 0;
  int32_t pex_enum_slot_ = 0;
  int32_t pex_enum_elem_ = -1;
  bool pex_dir_load(int32_t ext, int32_t& no, uint8_t d[48]);
};

}  // namespace dbeng
