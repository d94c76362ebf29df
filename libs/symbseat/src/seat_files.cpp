// Record files and paths of a symbol sheet (seat_files.h).
#include "seat_files.h"

#include "qcore/text.h"
#include "y4dir_lo/y4dir_lo.h"

namespace symbseat {

namespace {

// The division drops a partial record at the end: 10 bytes of index at 4 each count as 2.
int32_t whole_records(const std::string& path, int32_t size) {
  qor::PStr p(path);
  return FILESIZE(p.raw()) / size;
}

bool exists(const std::string& path) {
  qor::PStr p(path);
  return L_FSTAT(p.raw());
}

std::string folder(int16_t no) {
  qor::PStr p;
  DRIVETESTDIRECTORY(no, p.raw());
  return p.str();
}

}  // namespace

void RecFileSource::open(const std::string& idx_path, const std::string& dat_path, int16_t mode) {
  close();
  idx_count_ = dat_count_ = 0;
  // Counted before opening, since opening for update can create a missing file. One file without
  // the other counts as an empty sheet.
  if (exists(idx_path) && exists(dat_path)) {
    idx_count_ = whole_records(idx_path, kSeatIdxSize);
    dat_count_ = whole_records(dat_path, kSeatDatSize);
  }
  // An empty or missing sheet is opened for update even when mode 0 was asked, so it is created
  // and can be written. An index of 3 bytes holds no whole record and takes this path too.
  if (idx_count_ <= 0) mode = 2;
  writable_ = mode != 0;
  qor::PStr ip(idx_path), dp(dat_path);
  FDHOLD();
  status_ = mode == 0 ? RECF_RESET(&idx_, ip.raw(), kSeatIdxSize) : RECF_UPDATE(&idx_, ip.raw(), kSeatIdxSize);
  FDFREE();
  // Kept per file, because the second open overwrites status_.
  idx_open_ = status_ == 0;
  FDHOLD();
  status_ = mode == 0 ? RECF_RESET(&dat_, dp.raw(), kSeatDatSize) : RECF_UPDATE(&dat_, dp.raw(), kSeatDatSize);
  FDFREE();
  dat_open_ = status_ == 0;
  // A file that did not open has nothing to read.
  if (!idx_open_ || !dat_open_) idx_count_ = dat_count_ = 0;
}

void RecFileSource::close() {
  if (idx_open_) {
    FDHOLD();
    status_ = RECF_CLOSE(&idx_);
    FDFREE();
  }
  if (dat_open_) {
    FDHOLD();
    status_ = RECF_CLOSE(&dat_);
    FDFREE();
  }
  idx_open_ = dat_open_ = false;
  idx_count_ = dat_count_ = 0;
}

// Seek and transfer share one FDHOLD bracket, and a failed seek skips the transfer and returns its
// own status.
int32_t RecFileSource::read(RECFILE* file, bool is_open, int32_t n, void* rec) {
  if (!is_open) return status_ = 100;
  FDHOLD();
  status_ = RECF_SEEK(file, n);
  if (status_ == 0) status_ = RECF_READ(file, rec);
  FDFREE();
  return status_;
}

int32_t RecFileSource::read_index(int32_t n, SEAT_IDX_REC* rec) {
  if (n < 0 || n >= idx_count_) return 100;
  return read(&idx_, idx_open_, n, rec);
}

int32_t RecFileSource::read_data(int32_t n, void* rec27) {
  if (n < 0 || n >= dat_count_) return 100;
  return read(&dat_, dat_open_, n, rec27);
}

int32_t RecFileSource::write(RECFILE* file, bool is_open, int32_t n, const void* rec) {
  if (!is_open || !writable_) return status_ = 100;
  FDHOLD();
  status_ = RECF_SEEK(file, n);
  if (status_ == 0) status_ = RECF_WRITE(file, rec);
  FDFREE();
  return status_;
}

int32_t RecFileSource::write_index(int32_t n, const SEAT_IDX_REC* rec) {
  // n equal to the count appends: with 5 records, 5 writes the sixth and 6 is refused, so no gap
  // can arise. The count grows only after a successful write.
  if (n < 0 || n > idx_count_) return 100;
  int32_t r = write(&idx_, idx_open_, n, rec);
  if (r == 0 && n == idx_count_) ++idx_count_;
  return r;
}

int32_t RecFileSource::write_data(int32_t n, const void* rec27) {
  if (n < 0 || n > dat_count_) return 100;
  int32_t r = write(&dat_, dat_open_, n, rec27);
  if (r == 0 && n == dat_count_) ++dat_count_;
  return r;
}

// The paths are set whether or not anything is copied. Folder texts are joined to the names as
// they come, so they must already end in a separator.
void prepare_sheet(const std::string& master, const std::string& name, std::string* idx_path,
                   std::string* dat_path) {
  std::string sheet = folder(72);
  std::string work = folder(3);
  char drive = ' ';
  DRIVETESTDRIVE(11, &drive);
  // Only a path with a drive letter is redirected: "C:\S\" becomes "D:\S\" when drive D is ready.
  if (drive != ' ' && drive != 0 && DEVREADY(drive) && sheet.size() >= 2 && sheet[1] == ':') {
    sheet[0] = drive;
  }
  std::string m_idx = sheet + master + ".IDX", m_dat = sheet + master + ".DAT";
  *idx_path = work + name + ".IDX";
  *dat_path = work + name + ".DAT";
  // Integer division: a status of 99 gives 0 and 150 gives 1, so neither copies; 250 gives 2 and
  // does.
  int32_t hundreds = SYSTEMSTATUS() / 100;
  if (exists(m_idx) && exists(m_dat) && hundreds != 0 && hundreds != 1) {
    int32_t r = 0;
    qor::PStr s(m_dat), d(*dat_path);
    FILECOPYSHARING(s.raw(), d.raw(), &r);
    s.assign(m_idx);
    d.assign(*idx_path);
    FILECOPYSHARING(s.raw(), d.raw(), &r);
  }
}

}  // namespace symbseat
