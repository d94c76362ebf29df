// Drawing information: the page-0 records that describe the drawing.
#include <algorithm>
#include <cstring>

#include "engine.h"
#include "outside.h"
#include "qcore/text.h"

namespace dbeng {

namespace {

// At byte 296 of the image record this mark says that the record already has the layout used here;
// without it info_load converts the record.
constexpr int32_t kBgMark = 19960410;
// At byte 279 this mark says that the value at byte 283 is set; command -40 answers 1 otherwise.
constexpr int32_t kBgValueMark = 950803;

void put_pstr(uint8_t* dst, std::string_view s, size_t cap) { qor::pstr_set(dst, s, cap); }

}  // namespace

// Both change flags start clear. The image record must be in memory before its mark is tested,
// since the conversion works on image_ and writes it back.
void Engine::info_load() {
  info_changed_ = false;
  drawing_changed_ = false;
  page_get(0, 1, 382, &info_);
  page_get(0, 383, 9, &stamp_);
  // The stamp text holds four characters, so a larger stored length is cut.
  if (stamp_.len > 4) stamp_.len = 4;
  page_get(0, 1621, 300, image_);
  page_get(0, 1921, 128, orgname_);
  if (qor::ld_i32(image_ + 296) != kBgMark) background_convert();
  raster_opt_load();
}

// Moves bytes 272-288 up by 7, through a buffer because the ranges overlap. The resolution pair
// thus goes from 281 to 288, where -38 and -40 read it. Clearing 272-284 also wipes the first six
// moved bytes, so no value mark stands at 279.
void Engine::background_convert() {
  uint8_t moved[17];
  std::memcpy(moved, image_ + 272, 17);
  std::memcpy(image_ + 279, moved, 17);
  std::memset(image_ + 272, 0, 13);
  qor::st_i32(image_ + 296, kBgMark);
  // Stored at once with its mark, so that the next load does not shift the bytes a second time.
  page_put(0, 1621, 300, image_);
}

// Tries three stored layouts: 37 bytes with 11 triples, the packed 327 bytes, then 775 bytes of
// triples. All end just before the image record at 1621 and overlap, so the order of the tests
// matters. The first and last are rewritten in packed form, which also covers the place of the
// short record's mark.
void Engine::raster_opt_load() {
  uint8_t r[775];
  auto write_back = [&]() {
    uint8_t rec[327] = {};
    qor::st_i32(rec, kRasterOptMark);
    for (int n = 1; n <= kRasterEntries; ++n) {
      // Two bit sets and one byte an entry. Entry 10 has its flags in bit 2 of bytes 5 and 38, and
      // its third value at byte 79. Bit 0 of bytes 4 and 37 stays unused, as entries count from 1.
      if (ropt_[n][0]) rec[4 + n / 8] |= uint8_t(1u << (n % 8));
      if (ropt_[n][1]) rec[37 + n / 8] |= uint8_t(1u << (n % 8));
      rec[70 + n - 1] = ropt_[n][2];
    }
    page_put(0, 1294, 327, rec);
  };
  page_get(0, 1584, 37, r);
  if (qor::ld_i32(r) == 19981015) {
    for (int n = 1; n <= 11; ++n) std::memcpy(ropt_[n], r + 4 + (n - 1) * 3, 3);
    write_back();
  } else {
    page_get(0, 1294, 327, r);
    if (qor::ld_i32(r) == kRasterOptMark) {
      for (int n = 1; n <= kRasterEntries; ++n) {
        ropt_[n][0] = (r[4 + n / 8] >> (n % 8)) & 1;
        ropt_[n][1] = (r[37 + n / 8] >> (n % 8)) & 1;
        ropt_[n][2] = r[70 + n - 1];
      }
    } else {
      page_get(0, 846, 775, r);
      bool older = qor::ld_i32(r) == 19981005;
      for (int n = 1; n <= kRasterEntries; ++n) {
        // Triples are taken only from a marked record, and even there entries 57 to 143 get the
        // defaults 1, 0, 0. Without the mark every entry gets them.
        if (older && (n < 57 || n > 143)) std::memcpy(ropt_[n], r + 4 + (n - 1) * 3, 3);
        else {
          ropt_[n][0] = 1;
          ropt_[n][1] = 0;
          ropt_[n][2] = 0;
        }
      }
      write_back();
    }
  }
  ropt_current_ = true;
}

// Copies exactly four characters, so text must have at least that many; no terminator is stored.
// The stamp goes to page 0 immediately, not at the next info_store.
void Engine::stamp_write(const char* text) {
  stamp_.value = drawfile::kStampCurrent;
  stamp_.len = 4;
  std::memcpy(stamp_.text, text, 4);
  page_put(0, 383, 9, &stamp_);
  info_changed_ = true;
}

// The header and image records are written only if info_changed_ is set; the raster options are
// written every time, so changes to them need no flag.
void Engine::info_store() {
  if (info_changed_) {
    int16_t y, m, d;
    out::today(y, m, d);
    info_.edit = drawfile::Ymd{y, m, d};
    // A make date outside 1980-2079 is taken as unset and becomes the edit date. Within these
    // hundred years each two-digit year, as codes 96 and 98 answer it, means one year only.
    if (info_.make.year < 1980 || info_.make.year > 2079) info_.make = info_.edit;
    page_put(0, 1, 382, &info_);
    page_put(0, 1621, 300, image_);
    info_changed_ = false;
  }
  // Has to run before the packing, so that the record is built from ropt_ as the refresh leaves
  // it.
  raster_opt_refresh();
  uint8_t rec[327] = {};
  qor::st_i32(rec, kRasterOptMark);
  for (int n = 1; n <= kRasterEntries; ++n) {
    // The same bit layout as in raster_opt_load; a change to one must be made in the other and in
    // command -79.
    if (ropt_[n][0]) rec[4 + n / 8] |= uint8_t(1u << (n % 8));
    if (ropt_[n][1]) rec[37 + n / 8] |= uint8_t(1u << (n % 8));
    rec[70 + n - 1] = ropt_[n][2];
  }
  page_put(0, 1294, 327, rec);
  if (stamp_.len == 4 && std::memcmp(stamp_.text, "STEP", 4) == 0) stamp_write("STEP");
}

void Engine::psize_get(double v[4]) const {
  for (int i = 0; i < 4; ++i) v[i] = info_.psize[i];
}

// Without the mark the answer is an empty name. The stored length is limited to 80, and name80
// needs 81 bytes with its length byte.
void Engine::orgfnm_rep(uint8_t* name80) const {
  if (qor::ld_i32(orgname_) != drawfile::kOrgNameMark) {
    put_pstr(name80, "", 80);
    return;
  }
  uint8_t len = std::min<uint8_t>(orgname_[6], 80);
  put_pstr(name80, std::string_view(reinterpret_cast<const char*>(orgname_ + 7), len), 80);
}

void Engine::orgfnm_def(const uint8_t* name) {
  std::string_view s = qor::pstr_view(name);
  // Clears the whole record first, so that nothing of a longer former name stays behind a shorter
  // one. The record is written directly and does not depend on info_changed_.
  std::memset(orgname_, 0, sizeof orgname_);
  qor::st_i32(orgname_, drawfile::kOrgNameMark);
  put_pstr(orgname_ + 6, s.substr(0, qor::safe_cut(s, 80)), 80);
  page_put(0, 1921, 128, orgname_);
}

// Text of a fixed field into a string answer and back.
static void get_field(uint8_t* dst, const char* src, size_t width) {
  qor::pstr_set(dst, qor::get_fixed(src, width), width);
}
static void set_field(char* dst, const uint8_t* src, size_t width) {
  qor::put_fixed(dst, width, qor::pstr_view(src));
}

// The header fields, the frames, the change mark and the file (codes from
// 81 on).
void Engine::info_header_command(int16_t code, uint8_t* a) {
  // Offsets are those of the command block, while a points at its byte kArg; hence the subtraction
  // in each accessor.
  auto i16 = [&](int off) { return qor::ld_i16(a + off - kArg); };
  auto s16 = [&](int off, int16_t v) { qor::st_i16(a + off - kArg, v); };
  auto at = [&](int off) { return a + off - kArg; };
  switch (code) {
    case 81:
      // When the first header word is above 8000 the caller's number is ignored and 260 stored;
      // code 82 then answers the program's version instead of the stored one.
      info_.version = qor::ld_u16(hdr_) > 8000 ? 260 : i16(286);
      info_changed_ = true;
      break;
    case 82: s16(286, qor::ld_u16(hdr_) > 8000 ? out::cad_version() : info_.version); break;
    case 83: set_field(info_.sysname, at(286), 16); info_.sysno = i16(303); info_changed_ = true; break;
    case 84: get_field(at(286), info_.sysname, 16); s16(303, info_.sysno); break;
    case 85: set_field(info_.pname, at(286), 16); info_.pno = i16(303); info_changed_ = true; break;
    case 86: get_field(at(286), info_.pname, 16); s16(303, info_.pno); break;
    case 103: set_field(info_.selname, at(286), 16); info_changed_ = true; break;
    case 104: get_field(at(286), info_.selname, 16); break;
    case 87:
    case 89:
      for (int i = 0; i < 4; ++i) (code == 87 ? info_.pframe : info_.psize)[i] = qor::ld_f64(at(286 + 8 * i));
      info_changed_ = true;
      // Frame changes count as changes of the drawing too. Both flags are set before
      // save_in_place, so it runs with them already up.
      drawing_changed_ = true;
      save_in_place();
      break;
    case 88:
    case 90:
      for (int i = 0; i < 4; ++i) qor::st_f64(at(286 + 8 * i), (code == 88 ? info_.pframe : info_.psize)[i]);
      break;
    case 91: set_field(info_.msg, at(286), 60); info_changed_ = true; break;
    case 92: get_field(at(286), info_.msg, 60); break;
    case 93: {
      int16_t n = i16(286);
      // Eleven group names, 0 to 10. Setting one outside the range is ignored, and code 94 answers
      // an empty text for it.
      if (n >= 0 && n <= 10) {
        set_field(info_.gname[n], at(288), 16);
        info_changed_ = true;
      }
      break;
    }
    case 94: {
      int16_t n = i16(286);
      qor::pstr_set(at(288), n >= 0 && n <= 10 ? qor::get_fixed(info_.gname[n], 16) : "", 16);
      break;
    }
    case 96:
    case 98: {
      const auto& d = code == 96 ? info_.make : info_.edit;
      // Only the last two digits go out: 1998 becomes 98 and 2005 becomes 5.
      s16(286, int16_t(d.year % 100));
      s16(288, d.month);
      s16(290, d.day);
      break;
    }
    case 110: at(286)[0] = drawing_changed_ ? 1 : 0; break;
    case 111: drawing_changed_ = true; break;
    // The pages in use (those below the first free one, the header page
    // with them, pages taken since open included) and the pages that can
    // still be taken up to the capacity: what a copy into this drawing can
    // count on.
    case 112: {
      // The byte at 286 selects the answer: nonzero for pages in use, zero for pages still to be
      // had. The answer is an unsigned 16-bit number, so larger counts stop at 65535; without a
      // page map it is 0.
      const bool used = at(286)[0] != 0;
      const int32_t n = map_.empty() ? 0 : (used ? std::max(next_page_, 1) : pages_free());
      qor::st_u16(at(287), uint16_t(std::clamp<int32_t>(n, 0, 0xFFFF)));
      break;
    }
    // The drawing file: its capacity in pages and its name.
    case 113:
      qor::st_u16(at(286), store_.capacity());
      put_pstr(at(288), file_name_, 80);
      break;
    default: break;
  }
}

// The original file name, the background image and the raster list
// (negative codes).
void Engine::info_image_command(int16_t code, uint8_t* a) {
  auto at = [&](int off) { return a + off - kArg; };
  // True with a background image or with a nonzero raster count at byte 270 of the image record.
  const bool has_raster = image_[0] == 1 || qor::ld_u16(image_ + 270) != 0;
  switch (code) {
    case -36: orgfnm_rep(at(286)); break;
    case -35: orgfnm_def(at(286)); break;
    case -54: qor::st_u16(at(286), qor::ld_u16(image_ + 270)); break;
    case -53:
      qor::st_u16(image_ + 270, qor::ld_u16(at(286)));
      info_changed_ = true;
      break;
    case -51: {
      at(286)[0] = image_[0];
      // The stored name may fill all 256 bytes without a terminator, so its length is bounded. The
      // answer takes 255 at most, which with the length byte ends at 543, where the size begins.
      std::string nm = std::string(reinterpret_cast<const char*>(image_ + 1), strnlen(reinterpret_cast<const char*>(image_ + 1), 256));
      qor::pstr_set(at(287), nm, 255);
      std::memcpy(at(543), image_ + 258, 8);
      std::memcpy(at(551), image_ + 266, 4);
      break;
    }
    case -50: {
      std::string_view nm = qor::pstr_view(at(287));
      // An empty name only switches the image off; the old name and numbers stay in the record.
      if (nm.empty()) image_[0] = 0;
      else {
        image_[0] = 1;
        std::memset(image_ + 1, 0, 256);
        // At most 255 bytes into a cleared field of 256, so a zero always follows the name.
        std::memcpy(image_ + 1, nm.data(), std::min<size_t>(nm.size(), 255));
        std::memcpy(image_ + 258, at(543), 8);
        std::memcpy(image_ + 266, at(551), 4);
      }
      info_changed_ = true;
      break;
    }
    case -52:
      if (image_[0] == 1) {
        std::memcpy(image_ + 258, at(543), 8);
        std::memcpy(image_ + 266, at(551), 4);
        info_changed_ = true;
      }
      break;
    case -40:
    case -38: {
      // Size in drawing units from the pixel size and the resolution.
      bool present = image_[0] == 1;
      at(286)[0] = image_[0];
      std::string nm;
      double w = 0, h = 0;
      if (present) {
        nm.assign(reinterpret_cast<const char*>(image_ + 1), strnlen(reinterpret_cast<const char*>(image_ + 1), 256));
        int32_t px = qor::ld_i32(image_ + 258), py = qor::ld_i32(image_ + 262);
        int32_t rx = qor::ld_i32(image_ + 288), ry = qor::ld_i32(image_ + 292);
        // 2000 pixels at resolution 10000 give 200 units. A zero size or resolution gives 0 rather
        // than a division by zero, and 1000.0 makes the product a double, so it cannot overflow an
        // integer.
        w = (px != 0 && rx != 0) ? px * 1000.0 / rx : 0;
        h = (py != 0 && ry != 0) ? py * 1000.0 / ry : 0;
      }
      qor::pstr_set(at(287), nm, 255);
      qor::st_f64(at(545), w);
      qor::st_f64(at(553), h);
      // Only -40 goes on to the value and the byte after it; -38 leaves the block from 561 on
      // untouched.
      if (code == -40) {
        bool valid = qor::ld_i32(image_ + 279) == kBgValueMark;
        qor::st_i32(at(561), valid ? qor::ld_i32(image_ + 283) : 1);
        at(565)[0] = image_[287];
      }
      break;
    }
    case -71:
      at(286)[0] = has_raster ? 1 : 0;
      std::memcpy(at(287), image_, 300);
      break;
    case -70:
      // Replaces the whole record in memory, marks included; it reaches page 0 with the next
      // info_store.
      std::memcpy(image_, at(287), 300);
      info_changed_ = true;
      break;
    case -80:
      if (has_raster) {
        at(286)[0] = 1;
        // Answered from page 0, not from ropt_, so settings made by -79 show up here only after a
        // store has written them.
        page_get(0, 1294, 327, at(287));
      } else {
        at(286)[0] = 0;
      }
      break;
    case -79: {
      const uint8_t* r = at(287);
      // Unpacks into ropt_ without looking at the mark in the first four bytes.
      for (int n = 1; n <= kRasterEntries; ++n) {
        ropt_[n][0] = (r[4 + n / 8] >> (n % 8)) & 1;
        ropt_[n][1] = (r[37 + n / 8] >> (n % 8)) & 1;
        ropt_[n][2] = r[70 + n - 1];
      }
      break;
    }
    case -73: {
      // A nonzero byte at 546 builds the list anew and rewinds it. Each call then hands out one
      // name with its number, and number -1 ends the walk.
      if (at(546)[0]) {
        raster_list_.clear();
        raster_list_pos_ = 0;
        if (image_[0] == 1)
          raster_list_.push_back({0, std::string(reinterpret_cast<const char*>(image_ + 1),
                                                 strnlen(reinterpret_cast<const char*>(image_ + 1), 256))});
        int want = std::min<int>(qor::ld_u16(image_ + 270), 256);
        int32_t last = id_conv(prm_last_id(), 2);
        // The background, listed as number 0, is not counted against want: with a background and a
        // raster count of 3 the scan stops at four entries. It also ends at the last id if fewer
        // are found.
        for (int32_t n = 1; n <= last && int(raster_list_.size()) - (image_[0] == 1) < want; ++n) {
          Entry e{};
          int32_t id = id_conv(n, 1);
          prm_entry_get(id, e);
          // Entries without a page, deleted ones and those too short for the 327 bytes read below
          // are passed over.
          if (e.page == 0 || (e.deleted & 1) || e.len < 8 + 319) continue;
          uint8_t h[8 + 319];
          int32_t p = e.page, o = e.off;
          area_read(p, o, sizeof h, h, 3);
          int16_t k = qor::ld_i16(h);
          if (k != 20 && k != -20) continue;
          // The name field begins 62 bytes into the body and is 257 bytes long, ending exactly at
          // the 327 bytes read.
          raster_list_.push_back({n, std::string(reinterpret_cast<const char*>(h + 8 + 62),
                                                 strnlen(reinterpret_cast<const char*>(h + 8 + 62), 257))});
        }
      }
      if (raster_list_pos_ < raster_list_.size()) {
        qor::st_i32(at(286), raster_list_[raster_list_pos_].first);
        qor::pstr_set(at(290), raster_list_[raster_list_pos_].second, 255);
        ++raster_list_pos_;
      } else {
        qor::st_i32(at(286), -1);
        qor::pstr_set(at(290), "", 255);
      }
      break;
    }
    case -74:
      raster_list_.clear();
      raster_list_pos_ = 0;
      break;
    case -72: {
      int32_t n = qor::ld_i32(at(286));
      std::string_view nm = qor::pstr_view(at(290));
      // Takes the numbers that -73 hands out: 0 is the background, others are raster entries. A
      // list already built keeps the old name until it is rebuilt.
      if (n == 0) {
        if (image_[0] == 1) {
          std::memset(image_ + 1, 0, 256);
          std::memcpy(image_ + 1, nm.data(), std::min<size_t>(nm.size(), 255));
          info_changed_ = true;
        }
      } else if (n >= 1 && n <= id_conv(prm_last_id(), 2)) {
        // The file-name field of the raster body is replaced in place.
        int32_t id = id_conv(n, 1);
        Entry e{};
        prm_entry_get(id, e);
        if (e.page != 0 && e.len >= 8 + 319) {
          uint8_t h[8 + 319];
          int32_t p = e.page, o = e.off;
          area_read(p, o, sizeof h, h, 3);
          int16_t k = qor::ld_i16(h);
          if (k == 20 || k == -20) {
            std::memset(h + 8 + 62, 0, 257);
            // One byte less than the cleared field, so the name stays terminated.
            std::memcpy(h + 8 + 62, nm.data(), std::min<size_t>(nm.size(), 256));
            // The read may have moved p and o, so they are set back to the entry's start before
            // the same bytes are written.
            p = e.page;
            o = e.off;
            area_write(p, o, sizeof h, h, 3);
          }
        }
      }
      break;
    }
    default: break;
  }
}

void Engine::info_command(int16_t code, uint8_t* a, uint8_t* dbcb) {
  // The sign of the code picks the handler; a code neither knows leaves the block unchanged.
  if (code < 0) info_image_command(code, a);
  else info_header_command(code, a);
  (void)dbcb;
}

}  // namespace dbeng
