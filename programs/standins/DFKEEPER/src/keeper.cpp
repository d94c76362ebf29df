// The manager's answer to each request.
#include "keeper.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "dbpipe/batch.h"
#include "qcore/paths.h"
#include "qcore/record.h"

namespace dfkeeper {

namespace {

// A length-prefixed text of at most `capacity` bytes, zero-terminated.
std::string pstr(const uint8_t* p, size_t capacity) {
  // The length byte can claim more than the room holds, so it is clamped to `capacity` before the
  // copy. An empty text gives an empty string.
  size_t n = p[0];
  if (n > capacity) n = capacity;
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}

// A length-prefixed text as the drawing's 17-byte name fields take it.
void name17(const uint8_t* p, uint8_t out[17]) {
  std::memset(out, 0, 17);
  // The length byte counts at most 16, so text and length together fill the 17 bytes. A longer
  // name is cut and its stored length says 16, not the length it came with.
  size_t n = p[0] > 16 ? 16 : p[0];
  out[0] = static_cast<uint8_t>(n);
  std::memcpy(out + 1, p + 1, n);
}

// Both values are widened from 16-bit reads, so their sum cannot overflow. A length of 0 passes,
// even at the very end of the area.
bool mode_range(int32_t offset, int32_t length) {
  return offset >= 0 && length >= 0 && length <= 256 && offset + length <= dbpipe::kModeInfBytes;
}

}  // namespace

// Takes the ordinary close, without the `db_not_update` that `drop_orphan` puts before its own.
Keeper::~Keeper() {
  if (open_) db_close(&cb_);
}

// An owner of pid 0 is unknown and is never taken for ended, so its database stays open.
// `db_not_update` has to come before `db_close`, or the abandoned changes would be written.
bool Keeper::drop_orphan() {
  if (!open_ || owner_.pid == 0 || qor::owner_alive(owner_)) return false;
  db_not_update();
  db_close(&cb_);
  open_ = false;
  pending_.reset();
  return true;
}

bool Keeper::busy_for(pid_t client) const {
  return open_ && owner_.pid != 0 && owner_.pid != client && qor::owner_alive(owner_);
}

void Keeper::set_cursor(uint8_t* context) {
  // The number of the element just written, as the manager's internal ID
  // (every 128th ID is not an element).
  int32_t n = last_number_ > 0 ? last_number_ : 0;
  // IDs 128, 256 and so on are skipped: element 127 gives 127 + 126/127 = 127, element 128 gives
  // 128 + 127/127 = 129, and element 255 gives 255 + 254/127 = 257.
  int32_t id = n > 0 ? n + (n - 1) / 127 : 0;
  qor::st_i32(context + dbpipe::kCtxId, id);
  qor::st_i32(context + dbpipe::kCtxLeng, 0);
}

// Writes the gathered element at the end of the database. `pending_` is emptied before the size
// check, so a refused element is gone as well. Only an element without a head and with a single
// data byte is too short, since every head yields at least 2 bytes.
int32_t Keeper::put_pending() {
  stored_element(pending_, stored_);
  pending_.reset();
  const std::vector<uint8_t>& bytes = stored_;
  if (bytes.size() < 2) return -1;
  int32_t number = 0;
  db_eof(&cb_);
  db_rtn(&cb_, &number);
  // The count handed to `db_put` is 16-bit, so a long element goes in pieces of at most 32000
  // bytes: 65536 bytes go as 32000, 32000 and 1536. The number was taken before the first piece,
  // and `cut_skp` follows once after the last.
  for (size_t done = 0; done < bytes.size();) {
    size_t n = std::min<size_t>(bytes.size() - done, 32000);
    db_put(&cb_, bytes.data() + done, static_cast<int16_t>(n));
    done += n;
  }
  cut_skp(&cb_);
  last_number_ = number;
  return 0;
}

void Keeper::handle(dbpipe::DBPIPE_REQUEST& r) { r.code = answer(r.code, r.args, r.context); }

int16_t Keeper::answer(int16_t code, uint8_t* a, uint8_t* context) {
  using namespace dbpipe;
  // `at(n)`: the byte at offset n of the whole request block.
  auto at = [&](int offset) { return a + (offset - kArgsAt); };
  auto refuse = [] { return kRefused; };
  // Without an open database only these four codes get past this point, so the cases below may use
  // `cb_` freely. A close then answers the result -1 rather than `kRefused`.
  if (code != kOpen && !open_ && code != kHold && code != kRelease && code != kClose) return refuse();
  switch (code) {
    // A failed open still answers its own code; the client learns of the failure from the result
    // at offset 550. It stays -1 when a database is still open, the path is empty or it starts
    // with '*'.
    case kOpen: {
      std::string path = pstr(a, 255);
      int32_t result = -1;
      drop_orphan();
      if (!open_ && !path.empty() && path[0] != '*') {
        cb_ = dfa_dbcb{};
        auto host = qor::host_path(path);
        // Has to be asked before `db_open_ex`, which may create the file; afterwards a new
        // database could not be told from an old one.
        bool made = host.ok() && !std::filesystem::exists(host.path);
        result = db_open_ex(&cb_, path.c_str(), 2, 0);
        open_ = result == 0;
        // A client that has ended already is kept by its id alone: it never
        // runs again, so the database goes at the next look.
        owner_ = qor::Owner{};
        // With an unknown client the owner keeps pid 0, which `busy_for` and `drop_orphan` both
        // read as nobody to wait for or to outlive.
        if (client_ > 0) {
          owner_ = qor::running_owner(client_);
          if (owner_.pid == 0) owner_.pid = client_;
        }
        // A database the manager makes carries the drawing-file version the
        // print system checks (250 .. 260 in the first word).
        if (open_ && made) set_version(&cb_, 250);
      }
      pending_.reset();
      last_number_ = 0;
      qor::st_i32(at(550), result);
      return code;
    }
    case kClose: {
      int32_t result = open_ ? db_close(&cb_) : -1;
      // Set whenever a database was open, whatever `db_close` answered.
      if (open_) closed_once_ = true;
      open_ = false;
      qor::st_i32(at(294), result);
      return code;
    }
    case kHold:
      // The connection may carry batch requests, with element items.
      qor::st_i16(a, kBatch);
      qor::st_i16(at(kElementItemAt), kElementItem);
      return code;
    case kRelease: case kSetValue: case kViewField: case kHeaderValues:
    case kSheetPrintStart:
      if (code == kSheetPrintStart) prtjkn_chkdef(&cb_);
      return code;
    case kMoveToEnd:
      db_eof(&cb_);
      return code;
    case kWorkDatabase:
      // Its client syncs it when it puts it in place.
      db_save_unsynced();
      return code;
    case kNextElement:
      // With nothing gathered the request succeeds and leaves the cursor in the context as it was.
      if (!pending_.head && pending_.data.empty()) return code;
      if (put_pending() != 0) return refuse();
      set_cursor(context);
      return code;
    case kElementData: {
      int32_t n = qor::ld_i16(a);
      // The limit holds for the sum of all pieces of one element, and is checked before anything
      // is added, so a refused piece leaves the earlier ones in place.
      if (n < 0 || n > kPieceBytes || pending_.data.size() + static_cast<size_t>(n) > kMaxElementData)
        return refuse();
      pending_.data.insert(pending_.data.end(), a + 2, a + 2 + n);
      return code;
    }
    case kDeleteElement:
      if (db_iddel(&cb_, qor::ld_i32(a)) != 0) return refuse();
      return code;
    case kPutElement: {
      // The head is copied before the echo below overwrites its first two bytes, so the stored
      // element keeps the sign: kind -5 is stored as -5 and echoed as 5. Starting also zeroes the
      // attribute numbers, so attribute requests must follow this one.
      pending_.start(a);
      // The echo carries the kind's family, whatever its sign.
      int16_t kind = qor::ld_i16(a);
      qor::st_i16(a, static_cast<int16_t>(kind < 0 ? -kind : kind));
      return code;
    }
    case kPointAttr:
      // As with the other attribute requests, the entry's number goes both to the client and into
      // `pending_`, from where `stored_element` writes it if the kind has a place for it.
      pending_.point = att_pnt(&cb_, qor::ld_i16(a));
      qor::st_i16(a + 2, pending_.point);
      return code;
    case kLineAttr:
    {
      // The three line reals as the first segment values of the entry.
      float segs[10] = {};
      // The reals lie at argument bytes 4, 12 and 20; the other seven segment values stay 0.
      for (int i = 0; i < 3; ++i) segs[i] = static_cast<float>(qor::ld_f64(a + 4 + 8 * i));
      pending_.line = att_line_ex(&cb_, qor::ld_i16(a), qor::ld_i16(a + 2), 0, segs);
    }
      qor::st_i16(a + 28, pending_.line);
      return code;
    case kFaceAttr:
      pending_.face = att_face(&cb_, qor::ld_i16(a), qor::ld_i16(a + 2));
      qor::st_i16(a + 4, pending_.face);
      return code;
    case kSymbolAttr:
      pending_.symbol = att_symb(&cb_, qor::ld_i16(a), qor::ld_i16(a + 2), qor::ld_f64(a + 4));
      qor::st_i16(a + 12, pending_.symbol);
      return code;
    case kMarkAttr:
      pending_.mark = att_mark(&cb_, qor::ld_i16(a), qor::ld_i16(a + 2), qor::ld_f64(a + 4));
      qor::st_i16(a + 12, pending_.mark);
      return code;
    case kArrowAttr: {
      int16_t kind = qor::ld_i16(a), pos = qor::ld_i16(a + 2);
      double size = qor::ld_f64(a + 4);
      // The form of the entry depends on the pending head, so the head must have come first. Kinds
      // 10, -10 and 60 all reduce to 10 and take a single arrow.
      int16_t k = qor::ld_i16(pending_.bytes);
      k = static_cast<int16_t>((k < 0 ? -k : k) % 50);
      if (k == 10) {
        pending_.arrow = att_arrow(&cb_, kind, pos, size);
      } else {
        // Dimensions keep a start and an end arrow.
        bool start = pos == 1 || pos == 3, end = pos == 2 || pos == 3;
        // Position 1 is the start, 2 the end and 3 both; the side not named gets kind 0. Position
        // 2 thus gives kind 0 at the start and `kind` at the end.
        pending_.arrow = att_arrow_ex(&cb_, start ? kind : 0, 1, size, end ? kind : 0, 1, size);
      }
      qor::st_i16(a + 12, pending_.arrow);
      return code;
    }
    case kDefineLayer: {
      uint8_t name[17];
      name17(a + 2, name);
      def_layer(&cb_, qor::ld_i16(a), name, qor::ld_i16(a + 19), qor::ld_i16(a + 21), a + 23);
      return code;
    }
    case kReadLayer: {
      int16_t layer = qor::ld_i16(a), v1 = 0, v2 = 0, status = 1;
      uint8_t name[17] = {}, block[72] = {};
      rep_layer(&cb_, layer, name, &v1, &v2, block, &status);
      std::memcpy(a + 2, name, 17);
      qor::st_i16(a + 19, v1);
      qor::st_i16(a + 21, v2);
      std::memcpy(a + 23, block, 72);
      // `status` starts at 1 and any nonzero value is answered as 1, so the client sees only 0 or
      // 1.
      qor::st_i16(a + 95, static_cast<int16_t>(status != 0 ? 1 : 0));
      return code;
    }
    case kSystemName: case kSheetName: {
      uint8_t name[17];
      name17(a, name);
      if (code == kSystemName) set_sysnam(&cb_, name, qor::ld_i16(a + 17));
      else set_pname(&cb_, name, qor::ld_i16(a + 17));
      return code;
    }
    case kSheetFrame: case kSheetSize: {
      double v[4];
      for (int i = 0; i < 4; ++i) v[i] = qor::ld_f64(a + 8 * i);
      if (code == kSheetFrame) set_pframe(&cb_, v[0], v[1], v[2], v[3]);
      else set_psize(&cb_, v[0], v[1], v[2], v[3]);
      return code;
    }
    case kSheetMessage: {
      uint8_t text[61] = {};
      size_t n = a[0] > 60 ? 60 : a[0];
      text[0] = static_cast<uint8_t>(n);
      std::memcpy(text + 1, a + 1, n);
      set_pmsg(&cb_, text);
      return code;
    }
    case kGroupName: {
      int16_t index = qor::ld_i16(a);
      if (index < 0 || index > 10) return refuse();
      uint8_t name[17];
      name17(a + 2, name);
      set_gname(&cb_, index, name);
      return code;
    }
    case kSelectionName: {
      uint8_t name[17];
      name17(a, name);
      set_selnam(&cb_, name);
      return code;
    }
    case kBackground:
      std::memset(back_name_, 0, sizeof back_name_);
      // At most 256 bytes are copied into the zeroed 258, so the name stays terminated even when
      // the request holds no zero. Nothing is written yet: `kBackgroundOptions` passes name and
      // values on together with its options, so it must come second.
      std::memcpy(back_name_, at(294), strnlen(reinterpret_cast<const char*>(at(294)), 256));
      back_v1_ = qor::ld_i32(at(551));
      back_v2_ = qor::ld_i32(at(555));
      return code;
    case kBackgroundOptions:
      db_backimg_put(&cb_, back_name_, back_v1_, back_v2_, at(294));
      return code;
    case kImageCount:
      db_pastimg_count_put(&cb_, qor::ld_i16(a));
      return code;
    case kReadModeInf: case kWriteModeInf: {
      int32_t offset = qor::ld_i16(a), length = qor::ld_i16(a + 2);
      // Checked before the library call because the bytes are read from or written to the request
      // itself, from argument byte 4 on.
      if (!mode_range(offset, length)) return refuse();
      if (code == kReadModeInf) get_mode_inf(&cb_, static_cast<int16_t>(offset), a + 4, static_cast<int16_t>(length));
      else put_mode_inf(&cb_, static_cast<int16_t>(offset), a + 4, static_cast<int16_t>(length));
      return code;
    }
    case kSheetPrintPiece: {
      int16_t sheet = a[1], offset = qor::ld_i16(a + 2), length = qor::ld_i16(a + 4);
      if (sheet < 1 || sheet > 4 || !mode_range(offset, length)) return refuse();
      prtjkn_infdef(&cb_, sheet, offset, a + 6, length);
      return code;
    }
    default:
      // `kBatch` has no case here either; `answer_batch` takes a batch apart and sends its items
      // through here singly.
      return refuse();
  }
}

}  // namespace dfkeeper
