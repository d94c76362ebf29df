// The centroid file "CROAD027.TMP" of the cut and fill items: per station
// (key: the added distance; sub-key 0 or 1), the offsets of the measured
// areas' centroids from the cross section's reference point. 20 blocks of
// 50 slots, records numbered 1 to 1000 in key order. Also the two hand-over
// files of the host's measuring commands: "JYUSIN_F.WF$" (the measured
// values and their centroids) and "KM_DATA.FIL" (cut or fill). The calls
// below are the work of the modules GRV_DATA (the capture) and GV_OPEN,
// GV_READ, GV_WRITE, GV_CLOSE, GV_INIT, GV_GETFN, GV_GETL, GV_PUTL,
// GV_TSRC, GV_TINS, GV_GET and GV_PUT.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qcore/record.h"

namespace road {

inline constexpr float kGravUnset = -9999.999f;
inline constexpr int32_t kGravBlocks = 20, kGravSlots = 50, kGravRecords = 1000;
inline constexpr double kGravSameKey = 0.001;

struct QOR_PACKED GRAV_RECORD {
  double key;          // the station's added distance
  uint8_t sub;         // 0 or 1
  float cut[15][2];    // x, y offsets of the cut items
  float fill[15][2];   // of the fill items
};
QOR_RECORD(GRAV_RECORD, 249);

struct QOR_PACKED GRAV_SLOT {
  GRAV_RECORD rec;
  uint8_t used;
};
QOR_RECORD(GRAV_SLOT, 250);

struct QOR_PACKED GRAV_BLOCK {
  uint8_t one;         // always 1
  uint8_t count;       // used slots
  double smallest;     // key range of the used slots (0 when none)
  double largest;
  GRAV_SLOT slot[50];
};
QOR_RECORD(GRAV_BLOCK, 12518);

inline constexpr size_t kGravFileSize = size_t(kGravBlocks) * sizeof(GRAV_BLOCK);

// Key 0, sub-key 0, every coordinate unset.
GRAV_RECORD INIT_GRV_REC();

// Record number n (1 to 1000) and its block and slot (slot 1 to 50).
void GV_GETNO(int32_t n, int32_t& block, int32_t& slot);
int32_t GV_DATNO(int32_t block, int32_t slot);

// The 20 blocks of the file in memory. Statuses: 0 done, 1 failure, 2
// record number valid but slot empty.
class CentroidTable {
 public:
  CentroidTable();  // 20 empty blocks (GRAV_DATA_INIT)
  // From the file's bytes: 1 when they are not 20 whole blocks or a block
  // head is damaged (count above 50, a key that is not finite), and the
  // table stays empty.
  int32_t load(std::span<const uint8_t> bytes);
  std::vector<uint8_t> bytes() const;

  bool search(double key, uint8_t sub, int32_t& n) const;  // GV_TUIKA_SERCH
  // GV_TUIKA_INS: an empty record for (key, sub) in key order; 1 when the
  // table holds 1000 records already.
  int32_t insert(double key, uint8_t sub);
  int32_t read(double key, uint8_t sub, GRAV_RECORD& rec) const;  // GRAV_DATA_READ
  int32_t write(double key, const GRAV_RECORD& rec);               // GRAV_DATA_WRITE
  int32_t get(int32_t n, GRAV_RECORD& rec) const;                  // GRAV_DATA_GET
  int32_t put(int32_t n, const GRAV_RECORD& rec);                  // GRAV_DATA_PUT

 private:
  std::vector<GRAV_BLOCK> blocks_;
};

// The hand-over file of the area command: 24-byte records of a measured
// value and its centroid. The centroid of the greatest value above 0 (as
// GET_JYUSIN_DATA takes it); false when there is none. Only whole records
// are read; a value or point that is not finite is passed over.
bool jyusin_centroid(std::span<const uint8_t> bytes, double& x, double& y);
// One record of that file.
std::string jyusin_record(double value, double x, double y);

// "KM_DATA.FIL": one text line, 0 for cut or 1 for fill in a field of 6.
std::string kirimori_text(int32_t kind);
// The kind of the text's first line: 0 or 1; -1 when it holds neither.
int32_t kirimori_kind(std::span<const uint8_t> bytes);

}  // namespace road

namespace road {

// The centroid file "CROAD027.TMP" of the system folder, opened around each
// use. Statuses as above. Every change is written at once, the file
// replaced whole; a file that is not 20 whole sound blocks is not opened
// (status 1) and left as it is.
void GRAV_DATA_OPEN(int32_t& status);  // creates the file when missing
void GRAV_DATA_CLOSE(int32_t& status);
void GRAV_DATA_INIT(int32_t& status);  // 20 empty blocks
void GRAV_DATA_READ(double key, uint8_t sub, GRAV_RECORD& rec, int32_t& status);
void GRAV_DATA_WRITE(double key, const GRAV_RECORD& rec, int32_t& status);
void GRAV_DATA_GET(int32_t n, GRAV_RECORD& rec, int32_t& status);
void GRAV_DATA_PUT(int32_t n, const GRAV_RECORD& rec, int32_t& status);

// "JYUSIN_F.WF$" in folder 100, as a suite path.
std::string GET_JYUSIN_FNM();
// The centroid of the hand-over file (see jyusin_centroid); the file is
// removed after it was read. False without a file or a centroid.
bool GET_JYUSIN_DATA(double& x, double& y);

// Records the centroid of the measured area for item `item` (1 to 15) of
// the station at `key`: cut for kind index 3, fill otherwise; the offset
// from the cross section's reference point, with a and b of its head.
void SET_GRAV_DB(double key, uint8_t kind, int32_t item, double ref_x, double ref_y, double a, double b);

}  // namespace road
