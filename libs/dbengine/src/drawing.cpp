// Drawing open, save and close; mode information.
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine.h"
#include "outside.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace dbeng {

namespace {

// Opens a drawing's tables from the page store, writes them back and looks after the 2048-byte
// mode information page. load_file reads the 82-byte header into hdr_ and hands slices of it to
// the table openers; store_headers goes the other way and fills hdr_ from the tables before it
// writes the page. The open, save, close and copy commands are built on these two. A successful
// close_database frees the store, so a command that carries on with the drawing has to call
// load_file again. Changes made through mode_inf_put set mode_changed_, without which
// store_headers leaves the mode page unwritten.
constexpr int32_t kCloseMark = -601001;

struct ArrowDefault {
  int16_t len;
  double angle;
};
// 18 entries, the same number that mode_check forces into the count byte at 1538; its loop stops
// at 18, so the index stays inside the table.
constexpr ArrowDefault kArrow[18] = {
    {300, 0.261799}, {300, 0.261799}, {250, 0.463648}, {750, 0.165149}, {750, 0.165149},
    {750, 0.261799}, {300, 0.261799}, {300, 0.261799}, {300, 0.261799}, {300, 0.261799},
    {750, 0.165149}, {250, 0.463648}, {250, 0.463648}, {250, 0.463648}, {750, 0.165149},
    {250, 0.463648}, {353, 0.785398}, {353, 0.785398}};

bool stamp_is(const drawfile::VersionStamp& s, const char* t) {
  return s.len == 4 && std::memcmp(s.text, t, 4) == 0;
}

}  // namespace

// ------------------------------------------------------------ loading

bool Engine::load_file(const std::string& name, bool from_disk) {
  // With from_disk false the pages already in memory are used again, which is how a drawing
  // survives a failed close. The result reports store_load alone; the tables below are opened in
  // either case.
  bool ok = true;
  if (from_disk) ok = store_load(name);
  info_load();
  page_get(0, 513, 82, hdr_);
  // The 12 extra header bytes follow directly on the main header (513 + 82 = 595). With another
  // stamp exhdr_ is zeroed, so nothing from the drawing opened before stays in it.
  if (stamp_is(stamp_, "STEP") || stamp_is(stamp_, "step")) page_get(0, 595, 12, exhdr_);
  else std::memset(exhdr_, 0, sizeof exhdr_);
  map_open(qor::ld_u16(hdr_));
  // View-field, layer, attribute and print-condition tables keep their
  // header records as read; they are written back unchanged.
  dir_open(qor::ld_rec<drawfile::AreaDesc>(hdr_ + 38));
  // Each table keeps the end of its data area in its header record.
  auto area_end = [&](int area, const uint8_t* rec) {
    auto d = qor::ld_rec<drawfile::AreaDesc>(rec);
    hwm_[area] = {d.end_page, int16_t(d.end_off)};
    // Positions count from 1. A page below 1 or an offset outside 1 to 2048 resets the end to the
    // first position; a stored 40000 turns negative in the int16_t cast and is caught as well.
    if (hwm_[area].page < 1 || hwm_[area].off < 1 || hwm_[area].off > 2048) hwm_[area] = {1, 1};
  };
  area_end(0, hdr_ + 2);
  area_end(1, hdr_ + 14);
  area_end(2, hdr_ + 26);
  vf_dir_.h = qor::ld_rec<drawfile::AreaDesc>(hdr_ + 2);
  vf_dir_.style = 2;
  vf_dir_.ck = vf_dir_.cp = 0;
  dir8_limit(vf_dir_);
  lay_open();
  atr_init();
  mode_open(hdr_ + 50);
  prt_open(hdr_ + 66);
  fnt_cache_reset();
  // store_headers writes kCloseMark on each save. Without it the value at 78 is zeroed, and this
  // has to happen before xref_files_at_open, which takes zero as a drawing without links.
  if (qor::ld_i32(hdr_ + 62) != kCloseMark) qor::st_i32(hdr_ + 78, 0);
  exd_open();
  // Legacy records of dimension points ("prmN", an element number and 17
  // bytes) become the elements' reference items and are retired.
  dim_legacy_convert();
  laydisp_load();
  sch_first_set_ = sch_first_k24_ = -1;
  sch_all_ = false;
  xrf_names_[0].clear();
  xrf_names_[1].clear();
  if (varnok_) xref_files_at_open(name);
  lnk_open();
  return ok;
}

// The two cross-reference files beside a drawing: the two characters after
// the first one of the extension, digits mapped to "M".."V", in order and
// swapped. A drawing without links drops both.
void Engine::xref_files_at_open(const std::string& name) {
  // Three characters must follow the last dot. In "X.D12" the dot is at 1, and 1 + 3 is below the
  // size 5; "X.D1" has size 4 and is left alone, with both names still empty.
  size_t dot = qor::rfind_single(name, '.');
  if (dot == std::string::npos || dot + 3 >= name.size()) return;
  auto map = [](char c) { return (c >= '0' && c <= '9') ? char('M' + (c - '0')) : c; };
  std::string first = name, second = name;
  first[dot + 2] = map(name[dot + 2]);
  first[dot + 3] = map(name[dot + 3]);
  // "D12" maps 1 to N and 2 to O, so first ends in "DNO" and second in "DON".
  second[dot + 2] = first[dot + 3];
  second[dot + 3] = first[dot + 2];
  if (qor::ld_i32(hdr_ + 78) == 0) {
    for (const auto& f : {first, second}) out::remove_file(f);
  }
  xrf_names_[0] = first;
  xrf_names_[1] = second;
}

// A drive without a folder gets that drive's current folder put between the colon and the rest. A
// name holding a backslash, one with '*' as second character or one without a drive is returned as
// it came.
static std::string full_drawing_name(const std::string& n) {
  if ((n.size() >= 2 && n[1] == '*') || qor::find_single(n, '\\') != std::string::npos) return n;
  if (n.size() >= 2 && n[1] == ':') {
    char d = n[0];
    return std::string(1, d) + ":" + qor::current_folder(d) + n.substr(2);
  }
  return n;
}

void Engine::zumen_open_long(const uint8_t* name, uint8_t* dbcb) {
  ReportBatch reports(*this);
  file_name_ = full_drawing_name(std::string(qor::pstr_view(name)));
  if (file_name_.size() > 80) file_name_.resize(qor::safe_cut(file_name_, 80));
  // Set before load_file, since mode_open, mode_check and the cross-reference step in there branch
  // on it.
  varnok_ = out::is_varnok();
  save_failed_ = false;
  load_file(file_name_, true);
  redraw_pending_ = false;
  moved_ = Moved{};
  raster_list_.clear();
  undo_open();
  messages_.clear();
  extable_open();
  deffile_palette_ext();
  // Format conversion by the version stamp.
  if (!stamp_is(stamp_, "STEP")) {
    if (!stamp_is(stamp_, "step")) deffile_new_drawing();
    else extable_load();
    // Must come before stamp_write: with the stamp already at "STEP", mode 1 returns without doing
    // anything.
    convert_elements(1);
    stamp_write("STEP");
    for (int16_t n = 0; n <= 10; ++n) {
      std::string_view g = qor::get_fixed(info_.gname[n], 16);
      uint8_t r[4];
      qor::st_i16(r, n);
      qor::st_i16(r + 2, g.empty() ? int16_t(-1) : exd_name_number(g));
      int16_t pos = -2, w = 0;
      exd_put(drawfile::kExLayGrp, pos, r, 4, w);
    }
  } else {
    // Mode 3 passes both stamp tests in convert_elements, so the attributes are upgraded although
    // the stamp already reads "STEP".
    if (stamp_.value == drawfile::kStampPrevious) {
      convert_elements(3);
      stamp_write("STEP");
    }
    extable_load();
  }
  int16_t db_id = qor::ld_i16(dbcb + kDbIdOff);
  trans_type_ = (varnok_ && db_id <= 6) ? 2 : 1;
  if (!cfg_.db_only) {
    colour_reset();
    pen_palette_make();
    sch_buffer_reset();
  }
  raster_table_init(dbcb[kCbOff + offsetof(PrmCb, open_mode)]);
  raster_open_load();
  refresh_area_clear();
}

// Mode 1 works only on a drawing not yet stamped "STEP", mode 2 only on one that is. Both upgrade
// the attributes, and mode 2 goes on to drop element kinds for the "step" copy.
void Engine::convert_elements(int mode) {
  if (mode == 1 && stamp_is(stamp_, "STEP")) return;
  if (mode == 2 && !stamp_is(stamp_, "STEP")) return;
  attr_upgrade_all();
  if (mode != 2) return;
  int32_t id = 0;
  for (;;) {
    Entry e{};
    prm_entry_next(id, e);
    if (e.page == 0) break;
    if (e.len == 0) continue;
    uint8_t h[8];
    int32_t p = e.page, o = e.off;
    area_read(p, o, 8, h, 3);
    int16_t k = qor::ld_i16(h);
    if ((k >= 25 && k <= 28) || (k >= 51 && k <= 78)) {
      e.deleted = 1;
      e.kind = 0;
      prm_entry_put(id, e);
    }
  }
}

// ------------------------------------------------------------ storing

bool Engine::store_headers(bool closing) {
  if (extable_changed_) extable_store(-1);
  laydisp_save();
  auto with_end = [&](drawfile::AreaDesc d, int area) {
    d.end_page = uint16_t(hwm_[area].page);
    d.end_off = uint16_t(hwm_[area].off);
    return d;
  };
  qor::st_rec(hdr_ + 2, with_end(vf_dir_.h, 0));
  qor::st_rec(hdr_ + 14, with_end(lay_dir_.h, 1));
  qor::st_rec(hdr_ + 26, with_end(atr_dir_.h, 2));
  qor::st_i32(hdr_ + 78, lnk_high_);
  qor::st_rec(exhdr_, with_end(exd_hdr_, 7));
  info_store();
  // DIR_HDR_GET, and DIR_CLOSE when closing.
  auto d = dir_hdr_get();
  qor::st_rec(hdr_ + 38, d);
  // Mode information page (MODE_HDR_GET, and MODE_CLOSE when closing).
  uint16_t mp = qor::ld_u16(mode_hdr_);
  if (mp != 0 && mode_changed_) {
    // mode_open makes the same copy: without varnok_ and the CADVok.CNV file the value at 514
    // follows the one at 512.
    if (!varnok_ && !cadvok_present()) std::memcpy(mode_ + 514, mode_ + 512, 2);
    page_put(mp, 1, 2048, mode_);
    mode_changed_ = false;
  }
  std::memcpy(hdr_ + 50, mode_hdr_, 12);
  qor::st_i32(hdr_ + 62, kCloseMark);
  prt_store();
  // MAP_CLOSE at close (the map is freed with the store).
  map_store();
  qor::st_u16(hdr_, uint16_t(map_size_));
  // Written last, once the table records, close mark and map size are all in hdr_.
  page_put(0, 513, 82, hdr_);
  page_put(0, 595, 12, exhdr_);
  (void)closing;
  return true;
}

// STORE_COMMIT.
bool Engine::save_in_place() {
  if (!loaded_) return false;
  store_headers(false);
  return store_flush();
}

// STORE_CLOSE.
bool Engine::close_database() {
  if (!loaded_) return true;
  lnk_close();
  prm_trim_last();
  store_headers(true);
  // On failure the store stays allocated, so the caller can reopen from memory with
  // load_file(name, false) or free it.
  if (!store_flush()) return false;
  store_free();
  exd_close();
  return true;
}

void Engine::zumen_close(uint8_t*) {
  ReportBatch reports(*this);
  err_report_ = false;
  undo_close();
  emem_close();
  smem_close();
  if (loaded_ && !close_database()) store_free();  // the file on disk stays as it was
  pen_palette_free();
  if (!cfg_.db_only) sch_buffer_free();
  raster_table_free();
  raster_list_.clear();
  err_report_ = true;
}

static std::string temp_name() {
  char d = out::folder_drive(3);
  if (d == ' ' || d == 0) d = 'C';
  return std::string(1, d) + ":TEMP.001";
}

// Saves by closing and reopening. The name goes back empty when nothing is open or the write
// failed, which is how the caller can tell.
void Engine::db_save_temp(uint8_t*, uint8_t* name, bool short_form) {
  err_report_ = false;
  std::string answer;
  if (loaded_) {
    if (close_database()) {
      // No temporary copy is left behind: nothing reads it after the
      // command, and one left would keep a whole drawing on the work drive.
      load_file(file_name_, true);
      answer = file_name_;
    } else {
      // The write failed: the drawing stays open from memory, unchanged.
      load_file(file_name_, false);
    }
  }
  if (short_form && !answer.empty()) {
    // "C:\WORK\PLAN.DRW" becomes "C:PLAN.DRW". Starting at 2 or later keeps the drive from
    // appearing twice, and min keeps substr within a name shorter than two characters.
    std::string base = answer.substr(std::max(qor::name_start(answer), std::min<size_t>(2, answer.size())));
    answer = answer.substr(0, 2) + base;
    answer.resize(qor::safe_cut(answer, 16));
  }
  qor::pstr_set(name, answer, short_form ? 16 : 80);
  err_report_ = true;
}

// The drawing is first closed to disk and then copied; the conversion runs on the copy, and the
// original is loaded again whether or not the copy could be stored. The answer is the original's
// name, set only when the copy was stored.
void Engine::converted_copy(uint8_t*, uint8_t* name) {
  err_report_ = false;
  std::string answer;
  if (loaded_) {
    if (!close_database()) {
      load_file(file_name_, false);
    } else {
      std::string tmp = temp_name();
      out::file_copy(file_name_, tmp);
      out::pad_to_pages(tmp);
      load_file(tmp, true);
      // Mode 2 needs the "STEP" stamp, so it runs before the stamp is changed.
      convert_elements(2);
      stamp_write("step");
      // The layer-group names go back into the 16-byte fields.
      for (int16_t n = 0; n <= 10; ++n) {
        uint8_t r[4] = {};
        qor::st_i16(r, n);
        int16_t pos = -2, len = 0;
        if (exd_get(drawfile::kExLayGrp, pos, r, 4, len) != 1) continue;
        std::string t;
        if (qor::ld_i16(r + 2) > 0) exd_name_get(qor::ld_i16(r + 2), t);
        // "$KEI=12$WALL" is cut to "WALL"; without a second '$' the name stays whole.
        if (t.compare(0, 5, "$KEI=") == 0 && t.find('$', 5) != std::string::npos) t = t.substr(t.find('$', 5) + 1);
        qor::put_fixed(info_.gname[n], 16, std::string_view(t).substr(0, qor::safe_cut(t, 16)));
        info_changed_ = true;
      }
      bool ok = close_database();
      if (!ok) store_free();
      out::pad_to_pages(tmp);
      load_file(file_name_, true);
      if (ok) answer = file_name_;
    }
  }
  qor::pstr_set(name, answer, 255);
  err_report_ = true;
}

// ------------------------------------------------------- control blocks

void Engine::db_open0(uint8_t* dbcb, bool skeleton) {
  PrmCb c = qor::ld_rec<PrmCb>(dbcb + kCbOff);
  c.state = QUIET;
  c.rtn1 = 0;
  c.id = 0;
  c.leng = 0;
  c.pos = 0;
  c.r_pno = 0;
  c.l_dno = 0;
  c.zuban = 0;
  c.skltn_acs = 0;
  qor::st_rec(dbcb + kCbOff, c);
  if (loaded_) prm_rtn(dbcb);
  if (skeleton) dbcb[kCbOff + 16] = 1;
}

void Engine::db_close0(uint8_t* dbcb) {
  err_report_ = false;
  if (loaded_) cur_abandon(qor::ld_rec<PrmCb>(dbcb + kCbOff));
  err_report_ = true;
}

// ------------------------------------------------------ mode information

bool Engine::cadvok_present() const { return out::exists("CADVok.CNV"); }

void Engine::mode_open(const uint8_t hdr[12]) {
  std::memcpy(mode_hdr_, hdr, 12);
  std::memset(mode_, 0, sizeof mode_);
  uint16_t mp = qor::ld_u16(mode_hdr_);
  // Page 0 means no stored page: the buffer stays zero and mode_check fills in defaults.
  if (mp != 0) page_get(mp, 1, 2048, mode_);
  if (!varnok_ && !cadvok_present()) std::memcpy(mode_ + 514, mode_ + 512, 2);
  // Values replaced by the check count as changes, so that they are stored
  // with the next save.
  mode_changed_ = false;
  mode_check();
  mode_apply();
}

void Engine::mode_check() {
  auto i16 = [&](int off) { return qor::ld_i16(mode_ + off); };
  auto put16 = [&](int off, int16_t v) { mode_inf_put(off, &v, 2); };
  int16_t cpr = i16(1536);
  if (cpr != 10 && cpr != 16 && cpr != 32 && cpr != 256) put16(1536, 10);
  if (mode_[1538] != 18) {
    uint8_t v = 18;
    mode_inf_put(1538, &v, 1);
  }
  bool len_replaced = false;
  for (int i = 0; i < mode_[1538] && i < 18; ++i) {
    if (i16(1540 + 2 * i) == 0) {
      put16(1540 + 2 * i, kArrow[i].len);
      len_replaced = true;
    }
    if (std::fabs(qor::ld_f64(mode_ + 1580 + 8 * i)) < 0.00001) mode_inf_put(1580 + 8 * i, &kArrow[i].angle, 8);
  }
  int16_t k = i16(770);
  // The current arrow k keeps its own copy: a tenth of the length at 774, so 250 gives 25, and the
  // angle at 896. Both are renewed when a length was replaced.
  if (len_replaced && k >= 0 && k < 20) {
    put16(774, int16_t(std::lround(i16(1540 + 2 * k) * 0.1)));
    mode_inf_put(896, mode_ + 1580 + 8 * k, 8);
  }
  if (i16(1281) <= 0) put16(1281, 100);
  if (i16(592) == 0 || i16(594) == 0 || i16(596) == 0) {
    put16(592, 70);
    put16(594, 15);
    put16(596, 20);
  }
  int n = mode_[1285];
  bool bad = n == 0;
  for (int i = 0; i < n && i < 10 && !bad; ++i) bad = i16(1286 + 2 * i) == 0;
  if (bad) {
    static const int16_t dash[10] = {60, 15, 60, 15, 3, 15, 3, 15, 3, 15};
    uint8_t ten = 10;
    mode_inf_put(1285, &ten, 1);
    mode_inf_put(1286, dash, 20);
  }
  // A zero at 1308 stands for the whole fine set being absent. Fine values are ten times the
  // coarse ones, so 60 at 1286 gives 600 at 1330; the coarse lists are therefore repaired first.
  if (i16(1308) == 0) {
    struct Group {
      int fine, coarse, n;
    };
    static const Group g[5] = {{1308, 576, 2}, {1312, 580, 3}, {1318, 586, 3}, {1324, 592, 3}, {1330, 1286, 10}};
    for (const auto& x : g)
      for (int i = 0; i < x.n; ++i) put16(x.fine + 2 * i, int16_t(10 * i16(x.coarse + 2 * i)));
  }
  // In the older product's system the current view field must exist: the
  // lowest existing one takes its place.
  if (varnok_) {
    drawfile::VFieldRecord r{};
    if (!(vf_get(i16(514), r) && r.number > 0)) {
      for (int16_t n = 1; n <= vf_max(); ++n)
        if (vf_get(n, r) && r.number > 0) {
          put16(514, n);
          break;
        }
    }
  }
}

void EngineTables::mode_inf_get(int32_t offset, void* buf, int32_t count) const {
  // A range running past the page is cut: offset 2040 with count 16 copies 8 bytes and leaves the
  // other 8 of buf untouched.
  if (offset < 0 || count <= 0 || offset >= 2048) return;
  if (offset + count > 2048) count = 2048 - offset;
  std::memcpy(buf, mode_ + offset, size_t(count));
}

void EngineTables::mode_inf_put(int32_t offset, const void* buf, int32_t count) {
  mode_changed_ = true;
  if (offset < 0 || count <= 0 || offset >= 2048) return;
  if (offset + count > 2048) count = 2048 - offset;
  std::memcpy(mode_ + offset, buf, size_t(count));
  // A new palette size takes effect at once: pens are decoded (and their
  // colours set) with the columns the drawing now has.
  if (offset <= 1536 && offset + count >= 1538) cols_per_row_set(qor::ld_i16(mode_ + 1536));
}

void Engine::mode_inf_refresh() {
  int16_t k = qor::ld_i16(mode_ + 770);
  if (k >= 0 && k < 20) {
    int16_t alen = qor::ld_i16(mode_ + 1540 + 2 * k);
    if (10 * qor::ld_i16(mode_ + 774) != alen) {
      int16_t v = int16_t(std::lround(alen / 10.0));
      mode_inf_put(774, &v, 2);
    }
    double aang = qor::ld_f64(mode_ + 1580 + 8 * k);
    if (std::fabs(qor::ld_f64(mode_ + 896) - aang) > 0.00001) mode_inf_put(896, &aang, 8);
  }
  mode_apply();
  if (!cfg_.db_only) {
    colour_load();
    pen_palette_remake();
    laydisp_mode_set(exmode_.raster_show ? 1 : 0);
  }
}

void Engine::exmode_get(int rec, uint8_t out[128]) {
  std::memset(out, 0, 128);
  // out stays zero on every early return, so a caller sees a zero record for a bad number or an
  // unreadable file.
  if (rec < 0 || rec > 7) return;
  std::string f0 = out::folder_path(0) + "MODEINFX.BIN";
  auto h = qor::host_path(f0);
  if (!h.ok()) return;
  if (!out::exists(f0)) {
    std::error_code ec;
    fs::create_directories(h.path.parent_path(), ec);
    // Made whole or not at all: a torn file would stay and be read short.
    static const char zero[8 * 128] = {};
    if (!qor::replace_whole(h.path, std::string_view(zero, sizeof zero), ".part")) return;
    out::file_copy(f0, out::folder_path(9) + "MODEINFX.BIN");
  }
  FILE* f = std::fopen(h.path.c_str(), "rb");
  if (!f) return;
  if (std::fseek(f, long(rec) * 128, SEEK_SET) == 0 && std::fread(out, 1, 128, f) != 128)
    std::memset(out, 0, 128);
  std::fclose(f);
}

void Engine::mode_apply() {
  uint8_t r[128];
  exmode_get(0, r);
  // PAINT_PIC_SET.
  exmode_.paint_show = qor::ld_i16(r) == 0;
  // PRM_PIC_CENTER_SET.
  exmode_.centre_pick = qor::ld_i16(r + 2) == 0;
  exmode_.raster_show = qor::ld_i16(r + 20) == 0;
  exmode_.plot_mode = qor::ld_i16(r + 22) != 0;
  exmode_.fill_pick = qor::ld_i16(r + 24) == 0;
  exmode_.contrast = r[27] == 0;
  // r[26] gives the ones and r[28] the tens: 3 and 2 make 23.
  exmode_.detail = r[26] + 10 * r[28];
  vo_paint_dsp_set(exmode_.paint_show);
  vo_disp_detail_set(exmode_.detail);
}

}  // namespace dbeng
