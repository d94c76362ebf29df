// One drawing-database engine instance: the open drawing held in memory,
// its element directory, the element cursors of the callers' control
// blocks, mode and drawing information, and the command interpreter.
// Each slot library holds exactly one Engine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "drawfile/format.h"
#include "drawfile/store.h"

namespace dbeng {

namespace fs = std::filesystem;

struct SlotConfig {
  int slot = 3;
  bool reduced = false;  // no links between drawings, cross references, shared memory, display scaling
  bool db_only = false;  // no views: the reduced display dispatcher
};

// Block layout of the command block.
inline constexpr int kBlockSize = 736;
inline constexpr int kDbcbOff = 2;    // the caller's control block in the command block
inline constexpr int kDbcbSize = 284;
inline constexpr int kArg = 286;      // argument and result area

// The element cursor inside a control block (control-block offsets 258-283).
struct QOR_PACKED PrmCb {
  uint8_t state;
  uint8_t rtn1;
  int32_t id;
  uint16_t leng;
  uint16_t pos;
  uint16_t r_pno;
  int16_t l_dno;
  uint8_t open_mode;
  uint8_t zuban;
  uint8_t skltn_acs;
  uint8_t spare[9];
};
QOR_RECORD(PrmCb, 26);
inline constexpr int kCbOff = 258;    // in the control block
inline constexpr int kDbIdOff = 256;  // db_id in the control block

enum CurState : uint8_t { GET_PUT = 0, SINKI = 1, SKP_ON = 2, QUIET = 3, PUT_CALL = 4 };

// Page-0 records beyond the drawing header.
inline constexpr size_t kRasterOptOff = 1293;
inline constexpr int32_t kRasterOptMark = 19990920;
inline constexpr int kRasterEntries = 257;

class Engine {
 public:
  explicit Engine(SlotConfig c);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const SlotConfig& config() const { return cfg_; }

  // ---- exports
  void dbx_control(uint8_t* redrawn, int32_t* copy_back, uint8_t* block);
  void zumen_open_long(const uint8_t* name, uint8_t* dbcb);
  void zumen_close(uint8_t* dbcb);
  bool save_in_place();
  // Save with the temporary copy; the answer is the full name (`short_form`
  // false, up to 80 characters) or drive and file name (up to 16).
  void db_save_temp(uint8_t* dbcb, uint8_t* name, bool short_form);
  void converted_copy(uint8_t* dbcb, uint8_t* name);
  void db_open0(uint8_t* dbcb, bool skeleton);
  void db_close0(uint8_t* dbcb);
  void mode_inf_get(int32_t offset, void* buf, int32_t count) const;
  void mode_inf_put(int32_t offset, const void* buf, int32_t count);
  void mode_inf_refresh();
  void psize_get(double v[4]) const;
  void orgfnm_rep(uint8_t* name80) const;
  void orgfnm_def(const uint8_t* name);
  void set_changed() { drawing_changed_ = true; }

  // ---- inspection (tests)
  int last_db_error() const { return last_error_; }
  bool save_failed() const { return save_failed_; }
  const std::string& file_name() const { return file_name_; }
  int32_t max_id() const { return dir_.count; }

  // ---- page store
  bool page_get(int32_t page, int32_t off, int32_t count, void* buf);
  void page_put(int32_t page, int32_t off, int32_t count, const void* buf);
  void db_error_set(int code);

  // ---- page map and storage areas
  struct Pos {
    int32_t page, off;
  };
  void page_map(int kind, int32_t logical, int32_t& physical);
  int32_t page_new();
  void area_read(int32_t& page, int32_t& off, int32_t count, void* buf, int kind);
  void area_write(int32_t& page, int32_t& off, int32_t count, const void* buf, int kind);
  static void area_skip(int32_t& page, int32_t& off, int32_t count);

  // ---- element directory
  using Entry = drawfile::PrmEntry;
  void prm_entry_get(int32_t id, Entry& e);
  void prm_entry_put(int32_t id, const Entry& e);
  void prm_entry_next(int32_t& id, Entry& e);
  int32_t prm_new_id();
  void prm_maxid_dec();
  int32_t prm_last_id();
  void prm_delete(int32_t id);
  void prm_deleted_set(uint8_t flag, int32_t id);
  void prm_trim_last();
  static int32_t id_conv(int32_t n, int mode);

 private:
  friend struct Interp;
  // ---- store internals
  bool store_load(const std::string& name);
  bool store_flush();
  void store_free();
  bool locate(int32_t page);

  // ---- map internals
  void map_open(int32_t size);
  void map_store();
  int32_t assign(int kind, int32_t logical);

  // ---- directory internals
  bool dir_slot(int32_t id, int32_t& page, int32_t& off);
  void dir_open(const drawfile::AreaDesc& h);
  drawfile::AreaDesc dir_hdr_get();

  // ---- cursor
  void cur_set(PrmCb& c, const Entry& e, uint8_t state, uint8_t code);
  void cur_new_slot(PrmCb& c);
  void cur_finish(PrmCb& c);
  void cur_next_live(PrmCb& c);
  void flush_redraw(uint8_t* dbcb, int32_t p);
  void vo_prm_push(int32_t id);
  void cut_element(PrmCb& c);
  void cur_init(PrmCb& c);
 public:
  void prm_seek(uint8_t* dbcb, int32_t ext);
  void prm_rtn(uint8_t* dbcb);
  void prm_end(uint8_t* dbcb);
  void prm_skp(uint8_t* dbcb);
  void prm_skp_update(uint8_t* dbcb);
  void prm_read(uint8_t* dbcb, void* buf, int32_t count);
  void prm_write(uint8_t* dbcb, const void* buf, int32_t count);
  void prm_iddel(uint8_t* dbcb, int32_t ext);
  int16_t prm_current_id(uint8_t* dbcb, int32_t& ext);
  void prm_remaining(uint8_t* dbcb, int32_t& count);
  void prm_info_get(int32_t ext, uint16_t& len, uint8_t& del, bool& changed, int16_t& kind,
                    int16_t& layer, int16_t& vf);
  void cur_abandon(PrmCb c);

 private:
  // ---- drawing open, save and close
  bool load_file(const std::string& name, bool from_disk);
  bool store_headers(bool closing);
  bool close_database();
  void mode_open(const uint8_t hdr[12]);
  void mode_check();
  void mode_apply();
  bool cadvok_present() const;
  void convert_elements(int mode);
  void xref_files_at_open(const std::string& name);
  void attr_upgrade_all();

  // ---- drawing information
  void info_load();
  void info_store();
  void stamp_write(const char* text);
  void raster_opt_load();
  void background_convert();
  void work_file(uint8_t* block, int piece, const char* name);
  void display(int16_t code, uint8_t* block, uint8_t* redrawn);
  void links(int16_t code, uint8_t* a);

 public:
  // drawing information commands (block area at `a`)
  void info_command(int16_t code, uint8_t* a, uint8_t* dbcb);
  void mode_command(int16_t code, uint8_t* a);

  // exmode file
  void exmode_get(int rec, uint8_t out[128]);

 private:
  SlotConfig cfg_;
  int last_error_ = 0;
  bool err_report_ = true;
  bool save_failed_ = false;

  // page store
  drawfile::PageStore store_;
  int32_t chunks_ = 0;
  int32_t last_page_ = -1;
  bool no_write_back_ = false;
  bool loaded_ = false;
  bool store_ok_ = false;          // the file could be read at load
  std::string file_name_;          // current drawing file name (full suite form)
  std::string store_file_;         // the file the store was loaded from
  bool varnok_ = false;            // the older product's system (asked at open)
  std::vector<uint8_t> tail_;      // bytes after the last whole page, kept as read
  int32_t loaded_last_page_ = -1;

  // page map
  struct MapRec {
    uint8_t changed, kind;
    uint16_t logical;
  };
  std::vector<MapRec> map_;
  int32_t map_size_ = 0;
  int32_t next_page_ = 0;
  uint16_t last_logical_[8] = {};
  struct Cache {
    uint16_t logical, physical;
  } cache_[8] = {};
  Pos hwm_[8] = {};

  // element directory
  bool dir_is_open_ = false;
  drawfile::AreaDesc dir_ = {};
  std::vector<uint16_t> dir_pages_;  // index = directory page number
  int32_t dir_in_use_ = 0;

  // cursor
  bool redraw_pending_ = false;

  // drawing header records kept for their owners
  uint8_t hdr_[82] = {};
  uint8_t exhdr_[12] = {};

  // mode information
  uint8_t mode_[2048] = {};
  uint8_t mode_hdr_[12] = {};
  bool mode_changed_ = false;
  struct {
    bool paint_show = true, centre_pick = true, raster_show = true, plot_mode = false,
         fill_pick = true, contrast = true;
    int detail = 0;
  } exmode_;

  // drawing information
  drawfile::HeaderBlock info_{};
  drawfile::VersionStamp stamp_{};
  uint8_t image_[300] = {};
  uint8_t orgname_[128] = {};
  uint8_t ropt_[kRasterEntries + 1][3] = {};
  bool ropt_current_ = false;
  bool info_changed_ = false;
  bool drawing_changed_ = false;
  std::vector<std::pair<int32_t, std::string>> raster_list_;
  size_t raster_list_pos_ = 0;
  int16_t trans_type_ = 1;
};

}  // namespace dbeng
