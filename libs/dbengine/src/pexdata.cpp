// Extended data of elements (up to five tagged items an element) and the
// extended layer records of layers 1000 and up.
#include <algorithm>
#include <cstring>

#include "engine_exdata.h"
#include "qcore/text.h"

namespace dbeng {

using namespace drawfile;

namespace {
// The size of a directory rests on this count: 8 bytes of head and 5 pairs of 8 bytes make the 48
// that pex_dir_load insists on.
constexpr int kSlots = 5;
constexpr int32_t kMaxExLayer = 65535;  // layer numbers are 16-bit

// A text of an extended layer record: int16 length and the characters; a
// record of a length byte and the characters is read too.
std::string exl_text(const std::vector<uint8_t>& r) {
  // The two forms cannot be confused. A record of a length byte L and L characters has L + 1
  // bytes, while the 16-bit reading of its first two bytes plus 2 is at least L + 2. A record that
  // fits neither form gives an empty text.
  if (r.size() >= 2 && size_t(qor::ld_u16(r.data())) + 2 == r.size())
    return std::string(reinterpret_cast<const char*>(r.data() + 2), r.size() - 2);
  if (!r.empty() && size_t(r[0]) + 1 == r.size()) return std::string(reinterpret_cast<const char*>(r.data() + 1), r[0]);
  return std::string();
}
// Item directory (kind 16): a zero word, the element number, five pairs of
// tag and data record number (the format module's record).
int32_t slot_tag(const uint8_t* d, int i) { return qor::ld_i32(d + 8 + 8 * i); }
int32_t slot_ref(const uint8_t* d, int i) { return qor::ld_i32(d + 12 + 8 * i); }
// Changes the caller's copy of the directory; the caller has to write it back with
// exd_record_rewrite or exd_record_add.
void slot_set(uint8_t* d, int i, int32_t tag, int32_t rec) {
  qor::st_i32(d + 8 + 8 * i, tag);
  qor::st_i32(d + 12 + 8 * i, rec);
}
}  // namespace

// A map entry above 0 is the number of a live directory record, 0 means there was none, and a
// negative one marks a deleted directory. On failure `no` is 0 and d is left unfilled, so pex_put
// clears it before use.
bool EngineExdata::pex_dir_load(int32_t ext, int32_t& no, uint8_t d[48]) {
  no = 0;
  if (ext <= 0 || size_t(ext) >= pex_map_.size() || pex_map_[size_t(ext)] <= 0) return false;
  std::vector<uint8_t> r;
  if (!exd_record_read(pex_map_[size_t(ext)], r) || r.size() != 48) return false;
  no = pex_map_[size_t(ext)];
  std::memcpy(d, r.data(), 48);
  return true;
}

// With a null buf this answers the length of the item. A missing item, an empty one and a buffer
// that is too small all answer 0; nothing is copied in part.
int32_t EngineExdata::pex_get(int32_t ext, int32_t tag, uint8_t* buf, int32_t size) {
  int32_t no;
  uint8_t d[48];
  if (tag == 0 || !pex_dir_load(ext, no, d)) return 0;
  for (int i = 0; i < kSlots; ++i) {
    if (slot_tag(d, i) != tag) continue;
    std::vector<uint8_t> r;
    if (!exd_record_read(exd_body_ref(slot_ref(d, i)), r)) return 0;
    if (!buf) return int32_t(r.size());
    if (int32_t(r.size()) > size) return 0;
    if (!r.empty()) std::memcpy(buf, r.data(), r.size());
    return int32_t(r.size());
  }
  return 0;
}

// Rewrites the item when its tag is present, otherwise takes the first free slot. The answer is
// len, or 0 for a refusal, so storing an empty item answers 0 as well. A sixth tag on an element
// is refused.
int32_t EngineExdata::pex_put(int32_t ext, int32_t tag, const uint8_t* data, int32_t len, bool journal) {
  // Items belong to elements of the drawing.
  if (ext <= 0 || ext > id_conv(dir_.count, 2) || tag == 0 || len < 0 || len > 65535) return 0;
  int32_t no;
  uint8_t d[48];
  if (!pex_dir_load(ext, no, d)) {
    std::memset(d, 0, 48);
    qor::st_i32(d + 4, ext);
    no = 0;
  }
  int32_t id = id_conv(ext, 1);
  for (int i = 0; i < kSlots; ++i) {
    if (slot_tag(d, i) != tag) continue;
    // The note has to come before the rewrite, because jn_exd fetches the old bytes through
    // pex_get.
    if (journal) undo_exd_note(undo_, 12, id, tag);
    exd_record_rewrite(exd_body_ref(slot_ref(d, i)), data, len);
    return len;
  }
  int free_slot = -1;
  for (int i = 0; i < kSlots && free_slot < 0; ++i)
    if (slot_tag(d, i) == 0) free_slot = i;
  if (free_slot < 0) return 0;
  // A full drawing takes no item it cannot keep whole.
  const Pos at = hwm_[7].page < 1 ? Pos{1, 1} : hwm_[7];
  // A first item needs room for its directory too: 100 bytes ask for 148, while on an element with
  // a directory they ask for 100. Asking before anything is written avoids a body without a
  // directory.
  if (!area_room(7, at.page, at.off, len + (no == 0 ? 48 : 0))) {
    db_error_set(3);
    return 0;
  }
  // The body goes in first, since the directory slot needs its record number.
  int32_t rec = exd_record_add(kExBody, 0, data, len);
  if (rec == 0) return 0;  // its directory found no page
  slot_set(d, free_slot, tag, rec);
  if (no == 0) {
    no = exd_record_add(kExPrimHead, 0, d, 48);
    if (no == 0) {  // the item's body stays unreferenced
      exd_record_delete(rec);
      return 0;
    }
    // Entries added by growing the map are 0, which reads as no directory.
    if (pex_map_.size() <= size_t(ext)) pex_map_.resize(size_t(ext) + 1, 0);
    pex_map_[size_t(ext)] = no;
  } else {
    exd_record_rewrite(no, d, 48);
  }
  // A new item has no old bytes, so its note follows once the item is stored; a refused put leaves
  // no note.
  if (journal) undo_exd_note(undo_, 11, id, tag);
  return len;
}

// Tag 0 removes every item and the directory itself. With another tag the directory stays, even if
// its last slot has become empty.
void EngineExdata::pex_delete(int32_t ext, int32_t tag, bool journal) {
  int32_t no;
  uint8_t d[48];
  if (!pex_dir_load(ext, no, d)) return;
  int32_t id = id_conv(ext, 1);
  bool changed = false;
  for (int i = 0; i < kSlots; ++i) {
    int32_t t = slot_tag(d, i);
    if (t == 0 || (tag != 0 && t != tag)) continue;
    // Noted while the body can still be read, as the note carries its bytes.
    if (journal) undo_exd_note(undo_, 10, id, t);
    exd_record_delete(exd_body_ref(slot_ref(d, i)));
    slot_set(d, i, 0, 0);
    changed = true;
  }
  if (tag == 0) {
    exd_record_delete(no);
    // The negated number fails the "> 0" test of pex_dir_load, so the element counts as having no
    // directory until pex_put stores a new number here.
    pex_map_[size_t(ext)] = -no;
    if (pex_enum_elem_ == ext) pex_enum_elem_ = -1;
  } else if (changed) {
    exd_record_rewrite(no, d, 48);
  }
}

// One enumeration is kept for the whole engine, in pex_enum_elem_ and pex_enum_slot_. A call for
// another element without restart answers false. The directory is loaded anew on each call and
// slots do not move, so the tag just answered may be deleted between calls.
bool EngineExdata::pex_tag_next(int32_t ext, bool restart, int32_t& tag, uint16_t& len) {
  tag = 0;
  len = 0;
  if (restart) {
    pex_enum_elem_ = ext;
    pex_enum_slot_ = 0;
  }
  int32_t no;
  uint8_t d[48];
  if (pex_enum_elem_ != ext || !pex_dir_load(ext, no, d)) return false;
  while (pex_enum_slot_ < kSlots) {
    int i = pex_enum_slot_++;
    if (slot_tag(d, i) == 0) continue;
    tag = slot_tag(d, i);
    ExdEnt e{};
    exd_entry_get(exd_body_ref(slot_ref(d, i)), e);
    len = e.len;
    return true;
  }
  return false;
}

// ------------------------------------------------- extended layer records


bool EngineExdata::exlayer_flag_get(int32_t layer) {
  if (layer <= 0 || size_t(layer) >= exl_map_.size() || exl_map_[size_t(layer)] <= 0) return false;
  std::vector<uint8_t> r;
  if (!exd_record_read(exl_map_[size_t(layer)], r) || r.size() != 97) return false;
  return r[92] == 1;
}

void EngineExdata::exlayer_flag_set(int32_t layer, bool on) {
  if (layer <= 0 || size_t(layer) >= exl_map_.size() || exl_map_[size_t(layer)] <= 0) return;
  std::vector<uint8_t> r;
  int32_t no = exl_map_[size_t(layer)];
  if (!exd_record_read(no, r) || r.size() != 97) return;
  r[92] = on ? 1 : 0;
  exd_record_rewrite(no, r.data(), 97);
}

// The number at 286 is an element for codes 1501 to 1504 and a layer for 1505, 1506 and 1508.
// Answers overwrite the request fields in the same block.
void EngineExdata::pex_command(int16_t code, uint8_t* b) {
  int32_t ext = qor::ld_i32(b + 286);
  switch (code) {
    // 1501: PRM_EXDATA_GET
    case 1501: {
      uint16_t size = qor::ld_u16(b + 594);
      // The data area runs from 294 to 594, where the length field begins, so 300 bytes is the
      // most it holds.
      if (size > 300) size = 300;
      // An item longer than the room asked for gives its first bytes, as
      // many as asked; the answer is the count copied.
      const int32_t tag = qor::ld_i32(b + 290);
      // pex_get refuses a short buffer, so the item is fetched whole and then cut: a 500-byte item
      // asked for with 120 gives its first 120 bytes.
      std::vector<uint8_t> item(size_t(std::max(pex_get(ext, tag, nullptr, 0), 0)));
      int32_t n = item.empty() ? 0 : pex_get(ext, tag, item.data(), int32_t(item.size()));
      n = std::min<int32_t>(n, size);
      if (n > 0) std::memcpy(b + 294, item.data(), size_t(n));
      qor::st_u16(b + 594, uint16_t(n));
      break;
    }
    // 1502: PRM_EXDATA_PUT
    case 1502: {
      uint16_t len = qor::ld_u16(b + 594);
      if (len > 300) len = 300;
      qor::st_u16(b + 594, uint16_t(pex_put(ext, qor::ld_i32(b + 290), b + 294, len)));
      drawing_changed_ = true;
      break;
    }
    // 1503: PRM_EXDATA_TAG_NEXT
    case 1503: {
      int32_t tag;
      uint16_t len;
      // Byte 596 is the restart switch on entry and the found flag on return. After a hit it holds
      // 1, so the caller must clear it to go on instead of starting over.
      bool f = pex_tag_next(ext, b[596] == 1, tag, len);
      qor::st_i32(b + 290, tag);
      qor::st_u16(b + 594, len);
      b[596] = f ? 1 : 0;
      break;
    }
    // 1504: PRM_EXDATA_DELETE
    case 1504: pex_delete(ext, qor::ld_i32(b + 290)); drawing_changed_ = true; break;
    case 1505: {
      // The status stays -1 on every early exit and becomes 0 once all fields are filled. A text
      // that cannot be read gives an empty one, not a failure.
      qor::st_i32(b + 627, -1);
      if (ext <= 0 || size_t(ext) >= exl_map_.size() || exl_map_[size_t(ext)] <= 0) break;
      std::vector<uint8_t> r;
      if (!exd_record_read(exl_map_[size_t(ext)], r) || r.size() != 97) break;
      ExLayerRecord x = qor::ld_rec<ExLayerRecord>(r.data());
      std::string t;
      std::vector<uint8_t> tr;
      if (x.text1_no > 0 && exd_record_read(exd_body_ref(x.text1_no), tr)) t = exl_text(tr);
      qor::pstr_set(b + 290, t, 255);
      qor::st_i16(b + 546, x.v1);
      qor::st_i16(b + 548, x.v2);
      std::memcpy(b + 550, x.block, 72);
      qor::st_i16(b + 622, x.v3);
      qor::st_i16(b + 624, x.v4);
      b[626] = x.display;
      qor::st_i32(b + 627, 0);
      break;
    }
    case 1506: {
      if (ext <= 0 || ext > kMaxExLayer) break;
      ExLayerRecord x{};
      int32_t no = 0;
      std::vector<uint8_t> r;
      // Starting from the stored record keeps its text record numbers, so the existing text bodies
      // are reused below.
      if (size_t(ext) < exl_map_.size() && exl_map_[size_t(ext)] > 0 && exd_record_read(exl_map_[size_t(ext)], r) &&
          r.size() == 97) {
        no = exl_map_[size_t(ext)];
        x = qor::ld_rec<ExLayerRecord>(r.data());
      }
      x.layer = ext;
      x.v1 = qor::ld_i16(b + 546);
      x.v2 = qor::ld_i16(b + 548);
      std::memcpy(x.block, b + 550, 72);
      x.v3 = qor::ld_i16(b + 622);
      x.v4 = qor::ld_i16(b + 624);
      x.display = b[626];
      std::memset(x.spare, 0, 4);
      auto text = qor::pstr_view(b + 290);
      // An empty text creates no record, but it does overwrite an existing one with length 0. The
      // buffer holds 2 length bytes and up to 255 characters.
      if (!text.empty() || x.text1_no > 0) {
        uint8_t tr[257];
        qor::st_i16(tr, int16_t(text.size()));
        std::memcpy(tr + 2, text.data(), text.size());
        if (x.text1_no > 0 && exd_body_ref(x.text1_no)) exd_record_rewrite(exd_body_ref(x.text1_no), tr, int32_t(text.size()) + 2);
        else x.text1_no = exd_record_add(kExBody, 0, tr, int32_t(text.size()) + 2);
      }
      if (x.text2_no > 0 && exd_body_ref(x.text2_no)) {
        uint8_t zero[2] = {};
        exd_record_rewrite(exd_body_ref(x.text2_no), zero, 2);
      }
      uint8_t rec[97];
      qor::st_rec(rec, x);
      if (no > 0) {
        exd_record_rewrite(no, rec, 97);
      } else {
        no = exd_record_add(kExLayerEx, 0, rec, 97);
        if (exl_map_.size() <= size_t(ext)) exl_map_.resize(size_t(ext) + 1, 0);
        exl_map_[size_t(ext)] = no;
        if (ext > exl_high_) exl_high_ = ext;
      }
      drawing_changed_ = true;
      break;
    }
    case 1507: qor::st_i32(b + 286, exl_high_); break;
    case 1508: {
      if (ext > 0 && size_t(ext) < exl_map_.size() && exl_map_[size_t(ext)] > 0) {
        exd_record_delete(exl_map_[size_t(ext)]);
        exl_map_[size_t(ext)] = -exl_map_[size_t(ext)];
      }
      drawing_changed_ = true;
      break;
    }
    default: break;
  }
}

// ------------------------------------------------- notes in the journals

void EngineExdata::undo_exd_note(Journal& j, int kind, int32_t id, int32_t tag) {
  // Changes made while a journal is being replayed are not noted again.
  if (!replaying_) jn_exd(j, kind, id, tag);
}

void EngineExdata::jn_exd(Journal& j, int kind, int32_t id, int32_t tag) {
  if (!j.recording || cfg_.db_only) return;
  // Successive notes for the same item collapse into the first, which holds the oldest bytes.
  if (id == j.last_xid && tag == j.last_tag) return;
  j.last_xid = id;
  j.last_tag = tag;
  int32_t ext = id_conv(id, 2);
  std::vector<uint8_t> data;
  if (kind == 10 || kind == 12) {
    int32_t n = pex_get(ext, tag, nullptr, 0);
    if (n <= 0) return;
    data.resize(65536);
    if (pex_get(ext, tag, data.data(), 65536) != n) return;
    data.resize(size_t(n));
    // Besides the item, 11 bytes are needed: length 2, tag 4, id 4 and kind 1. A 20-byte item asks
    // for 31. Kind 11 carries no bytes or length and asks for 9.
    if (!journal_room(j, int64_t(n) + 11)) return;
    j.put(data.data(), n);
    uint16_t l16 = uint16_t(n);
    j.put(&l16, 2);
  } else if (!journal_room(j, 9)) {
    return;
  }
  j.put(&tag, 4);
  j.put(&id, 4);
  journal_kind(j, uint8_t(kind));
}

}  // namespace dbeng
