// Copying the rasters linked to a written drawing into the destination
// folder: the background image and the pasted bitmap elements (kind 20,
// their path at byte 70 of the record, counting the kind).
#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "consub.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "raster.h"
#include "taskwin/taskwin.h"
#include "y4appkit/runtime.h"
#include "y4cmndlg/y4cmndlg.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr int32_t kPastedMax = 325;   // bytes of a bitmap record read after its kind
constexpr int32_t kPastedPath = 70;   // its path, counting the kind
constexpr size_t kListMax = 256;      // bitmap elements copied per drawing

// One bitmap element to copy: its position and its record as read.
struct Pasted {
  int32_t id = 0;
  int32_t length = 0;  // bytes of the record after the kind
  uint8_t rec[2 + kPastedMax + 1] = {};
  size_t field() const { return static_cast<size_t>(length + 2 - kPastedPath); }
  std::string path() const {
    const char* p = reinterpret_cast<const char*>(rec + kPastedPath);
    return std::string(p, strnlen(p, field()));
  }
};

bool g_left_out = false;  // images of the raster cabinet or thinned images met

qor::PStr pstr(std::string_view s) { return qor::PStr(s); }

std::string upper(std::string_view s) { return qor::upper_sjis(s); }

bool ends_in_yen(std::string_view s) { return !s.empty() && qor::rfind_single(s, '\\') == s.size() - 1; }

// Folder (without its trailing "\") and file name of a path.
void split(const std::string& path, std::string& folder, std::string& name) {
  const size_t cut = qor::name_start(path);
  folder = path.substr(0, cut > 0 && path[cut - 1] != ':' ? cut - 1 : cut);  // a drive keeps its ":"
  name = path.substr(cut);
}

// The error window: the message, the path shortened to the message's
// length, and the note that the work stops.
void disp_img_error(const char* message, const std::string& path) {
  uint8_t cut[256] = {};
  const qor::PStr p(path);
  CUTCABINETPATH(p.raw(), static_cast<int32_t>(std::strlen(message)), cut);
  std::string text = message;
  text += '\0';
  text += qor::pstr_view(cut);
  text += '\0';
  text += "処理を中断します";
  ERRWND(pstr(text).raw());
}

void error_lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* l : lines) {
    if (!text.empty()) text += '\0';
    text += l;
  }
  ERRWND(pstr(text).raw());
}

// FILEUNIT_EXISTCHECK.
bool exist_check(const std::string& path, int32_t& size_kb) {
  const qor::PStr p(path);
  size_kb = 0;
  if (path.size() >= 2 && path[1] == ':' && DEVREADY(path[0]) && L_FSTAT(p.raw())) {
    size_kb = (FILESIZE(p.raw()) - 1) / 1024 + 1;
    return true;
  }
  disp_img_error("ラスタデータが見つかりません", path);
  return false;
}

// Copies the image into the folder; on success the new path goes into the
// field of `capacity` bytes (zero-terminated). A new path that the field
// cannot hold is not copied (FILECOPY's write error).
void image_copy(const std::string& path, const std::string& folder, char* field, size_t capacity,
                int32_t& result) {
  std::string dir, name;
  split(path, dir, name);
  const std::string target = folder + name;
  if (target.size() + 1 > capacity) {
    result = 1101;
    return;
  }
  const qor::PStr from(path), to(target);
  FILECOPY(from.raw(), to.raw(), &result);
  if (result != 0) return;
  std::memset(field, 0, capacity);
  std::memcpy(field, target.data(), target.size());
}

// The bitmap elements of the drawing whose images are to be copied, at
// most 256; result -1 when an image is missing.
std::vector<Pasted> list_pasted(uint8_t* dbcb, const std::string& folder, int32_t& total, int32_t& result) {
  std::vector<Pasted> list;
  DB_HEAD(dbcb);
  while (result == 0 && list.size() < kListMax) {
    Pasted p;
    if (DB_RTN(dbcb, &p.id) != 0) break;
    int16_t kind = 0;
    DB_GET(dbcb, &kind, 2);
    if (kind == 20 || kind == -20) {
      int16_t rest = 0;
      DB_REST_RECORD(dbcb, &rest);
      p.length = std::clamp<int32_t>(rest, 0, kPastedMax);
      std::memcpy(p.rec, &kind, 2);
      DB_GET(dbcb, p.rec + 2, static_cast<int16_t>(p.length));
      const std::string path = p.length + 2 > kPastedPath ? p.path() : std::string();
      const qor::PStr pp(path), fp(folder);
      if (!path.empty() && COPY_JYOKEN(pp.raw(), fp.raw())) {
        int32_t size = 0;
        if (!exist_check(path, size)) result = kImgMissing;
        else total += size;
        list.push_back(p);
      }
    }
    DB_SKP(dbcb);
  }
  return list;
}

}  // namespace

extern "C" {

bool LNK_IMG_CPY_OK(char /*drive*/) { return true; }

bool IS_MABIKI_IMG(const uint8_t* folder_in, const uint8_t* name_in) {
  const std::string ea = std::string(qor::pstr_view(folder_in)) + "\\EA_DBASE\\";
  const qor::PStr ea_p(ea), file_p(ea + std::string(qor::pstr_view(name_in)));
  if (!DIR_EXISTS(ea_p.raw()) || !L_FSTAT(file_p.raw())) return false;
  const auto hp = qor::host_path(file_p.view());
  if (!hp.ok()) return false;
  std::ifstream in(hp.path, std::ios::binary);
  bool in_section = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = upper(line);
    if (!in_section) {
      // The section start: "[", then "DATA_ATTRIBUTES", then "]".
      const size_t open = line.find('[');
      const size_t key = open == std::string::npos ? open : line.find("DATA_ATTRIBUTES", open + 1);
      in_section = key != std::string::npos && line.find(']', key) != std::string::npos;
      continue;
    }
    if (qor::trim_left(line).substr(0, 1) == "[") return false;  // the next section
    const size_t key = line.find("PICXLATE_RC");
    if (key == std::string::npos) continue;
    const size_t eq = line.find('=', key + 11);
    if (eq == std::string::npos) return false;
    const qor::PStr value(std::string_view(line).substr(eq + 1));
    return STR_TO_INT(value.raw()) == -1;
  }
  return false;
}

bool COPY_JYOKEN(const uint8_t* image_path, const uint8_t* folder_in) {
  std::string folder, name;
  split(upper(qor::pstr_view(image_path)), folder, name);
  std::string destination = upper(qor::pstr_view(folder_in));
  if (!ends_in_yen(destination)) destination += '\\';
  if (folder.size() >= 2 && folder[0] == 'V' && folder[1] == ':') {
    g_left_out = true;
    return false;
  }
  if (folder + "\\" == destination) return false;
  const qor::PStr f(folder), n(name);
  if (IS_MABIKI_IMG(f.raw(), n.raw())) {
    g_left_out = true;
    return false;
  }
  return true;
}

void LNK_IMAGE_COPY(uint8_t* dbcb, int32_t size_kb, const uint8_t* folder_in, int32_t* result_out) {
  int32_t result = kImgDone, total = 0;
  bool background = false;
  g_left_out = false;
  std::string folder(qor::pstr_view(folder_in));
  if (!ends_in_yen(folder)) folder += '\\';
  const qor::PStr folder_p(folder);

  DBCAL_IMAGEINF info{};
  if (DB_IMAGEINF_GET4(dbcb, &info) && info.present != 0) {
    info.path[sizeof info.path - 1] = 0;
    const qor::PStr path(info.path);
    if (COPY_JYOKEN(path.raw(), folder_p.raw())) {
      background = true;
      int32_t size = 0;
      if (!exist_check(info.path, size)) result = kImgMissing;
      else total += size;
    }
  }
  std::vector<Pasted> list;
  if (result == kImgDone && DB_PASTIMG_COUNT_GET(dbcb) != 0) list = list_pasted(dbcb, folder, total, result);

  if (result == kImgDone && total > 0) {
    const char drive = folder.size() >= 2 && folder[1] == ':' ? folder[0] : static_cast<char>(GET_CUR_DRIVE());
    if (total + size_kb > DEV_USE_REST_UNIT(drive)) {
      error_lines({"登録先の残量が不足しています", "ラスタデータを登録できません", "処理を中断します"});
      result = kImgNoSpace;
    } else {
      if (background) {
        const std::string path = info.path;
        image_copy(path, folder, info.path, sizeof info.path, result);
        if (result == 0) DB_IMAGEINF_PUT4(dbcb, &info);
        else disp_img_error("ラスターのコピーに失敗しました", path);
      }
      for (auto& p : list) {
        if (result != 0) break;
        const std::string path = p.path();
        image_copy(path, folder, reinterpret_cast<char*>(p.rec + kPastedPath), p.field(), result);
        if (result != 0) {
          disp_img_error("ラスターのコピーに失敗しました", path);
          break;
        }
        // The record goes back with its own length.
        int32_t id = 0;
        DB_SEEK(dbcb, p.id);
        DB_RTN(dbcb, &id);
        DB_PUT(dbcb, p.rec, static_cast<int16_t>(p.length + 2));
        DB_SKP(dbcb);
      }
    }
  }
  if (result == kImgDone && g_left_out) {
    const std::string text = std::string("Dolvanキャビネットのラスターが連結されていました") + '\0' +
                             "Dolvanキャビネットのラスターはコピーされません";
    ERRWND2(pstr(text).raw());
  }
  if (result_out) *result_out = result;
}

}  // extern "C"
