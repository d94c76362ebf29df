// TUF reader: the background image "BIMG" and pasted images "PIMG". Their
// path names are stored in the drawing as they stand; the reader never
// opens, looks at or makes a file by them.
#include <algorithm>
#include <cstring>
#include <string>

#include "tuf/reader.h"
#include "tuf/rd_records.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::tufin {

namespace {

constexpr int16_t kPastedMax = 10;

// The keyword and every blank removed, then one leading comma; the path is
// the text before the first comma (not a trail byte), deleted with it.
bool image_path(std::string& st, std::string_view key, std::string& path) {
  STRING_KEY_DEL(st, key);
  std::string packed;
  for (char c : st)
    if (c != ' ') packed += c;
  st = packed;
  if (!st.empty() && st[0] == ',') st.erase(0, 1);
  const int16_t comma = CAHRSTRINGPOS(",", st);
  if (comma <= 0) return false;
  path = st.substr(0, static_cast<size_t>(comma - 1));
  st.erase(0, static_cast<size_t>(comma));
  return true;
}

bool ints(std::string& st, int32_t* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!INT_VALUE_RTN(st, v[i])) return false;
  return true;
}

// DB_PAST_IMAGE_PUT: a new bitmap element while the drawing holds fewer
// than ten pasted images.
void DB_PAST_IMAGE_PUT(uint8_t* dbcb, int32_t& pid, const RD_PIMG& rec) {
  const int16_t count = DB_PASTIMG_COUNT_GET(dbcb);
  if (count < 0 || count >= kPastedMax) return;
  pid = next_element_number(dbcb);
  put_element(dbcb, rec);
  DB_PASTIMG_COUNT_PUT(dbcb, static_cast<int16_t>(count + 1));
}

}  // namespace

void BACKIMG_KEIJO(uint8_t* dbcb, std::string& st) {
  std::string path;
  int32_t v[6];  // dx, dy, mono, R, G, B
  if (!image_path(st, "BIMG", path) || !ints(st, v, 6)) return;
  char old[258] = {};
  int32_t w = 0, h = 0;
  uint8_t mono = 0, r = 0, g = 0, b = 0;
  if (DB_BACKIMG_GET(dbcb, old, &w, &h, &mono, &r, &g, &b)) DB_BACKIMG_PUT(dbcb, "", 0, 0, 0, 0, 0, 0);
  DB_BACKIMG_PUT(dbcb, path.c_str(), v[0], v[1], v[2] == 1, static_cast<uint8_t>(v[3]),
                 static_cast<uint8_t>(v[4]), static_cast<uint8_t>(v[5]));
}

void PASTIMG_KEIJO(uint8_t* dbcb, std::string& st) {
  std::string path;
  int32_t v[6];  // dx, dy, mono, R, G, B
  double scale[3];
  int32_t clip = 0;
  if (!image_path(st, "PIMG", path) || !ints(st, v, 6) || !reals(st, scale, 3) || !INT_VALUE_RTN(st, clip)) return;
  RD_PIMG rec{};
  if (clip == 0) {
    int32_t rect[4];
    double clip_ang = 0;
    if (!ints(st, rect, 4) || !LONGREAL_VALUE_RTN(st, clip_ang)) return;
    rec.clip_ang = clip_ang;
    rec.x0 = rect[0];
    rec.y0 = rect[1];
    rec.w = rect[2];
    rec.h_ = rect[3];
  } else if (clip != -1) {
    return;
  }
  rec.h = data_head(20);
  rec.att = 0;
  rec.dx = v[0];
  rec.dy = v[1];
  rec.clip_kind = static_cast<int16_t>(clip);
  rec.mono = v[2] == 1 ? 1 : 0;
  rec.r = static_cast<uint8_t>(v[3]);
  rec.g = static_cast<uint8_t>(v[4]);
  rec.b = static_cast<uint8_t>(v[5]);
  rec.sclh = scale[0];
  rec.sclw = scale[1];
  rec.ang = scale[2];
  std::memcpy(rec.path, path.data(), std::min(path.size(), sizeof rec.path - 1));
  int32_t pid = -1;
  DB_PAST_IMAGE_PUT(dbcb, pid, rec);
}

}  // namespace cnvrtr::tufin
