// The picture cache of a drawing context. An entry is keyed by the file's
// whole path and its modification time: two pictures of one name in two
// folders are two entries, a long name is found again, a file changed on
// disk is loaded anew and a file removed is no longer shown. Conversions
// write to work files of this process (GET_WFNM), removed after the load.
#include "pictures.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "bmpcodec/bmp_codec.h"
#include "metafile/player.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/text.h"
#include "y4cdssrv/y4cdssrv.h"
#include "y4nubexd/y4nubexd.h"

namespace shtgfx {

namespace {

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

bool read_host(const qor::fs::path& p, std::string& bytes) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

// Modification time of a host file; false when it is not a readable file.
bool mtime_of(const qor::fs::path& p, int64_t& t) {
  struct stat st;
  if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  t = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

std::string reg_value(const char* name, const char* def) {
  uint32_t key = 0;
  char buf[128] = {};
  CdsRegOpenQor("QorSYS", &key);
  CdsRegQValue(key, name, def, buf);
  CdsRegClose(key);
  std::string s = buf;
  if (s.empty()) s = def;
  if (s.back() != '\\' && s.back() != '/') s += '\\';
  return s;
}

// The host file of a program in a folder of the registry ("NAME.EXE", or
// the name without ".EXE" as programs are installed here); empty when
// there is none.
std::string program_file(const char* value, const std::string& exe) {
  return qor::program_file_in(reg_value(value, "C:\\TEMP\\"), exe);
}

std::string work_file(const char* ext) {
  uint8_t n[256] = {};
  GET_WFNM(n);
  return std::string(qor::pstr_view(n)) + ext;
}

// Runs a converter and waits for it; after exit code 0 the output is
// looked for up to 31 more times a second apart. True when it is there.
bool convert(const std::vector<std::string>& argv, const std::string& out) {
  if (argv[0].empty()) return false;
  int rc = qor::proc::run(argv);
  if (rc != 0) return false;
  qor::HostPath hp = qor::host_path(out);
  std::error_code ec;
  for (int wait = 0; hp.ok(); ++wait) {
    if (qor::fs::exists(hp.path, ec)) return true;
    if (wait == 31) break;
    qor::sleep_ms(1000);
  }
  return false;
}

void remove_work(const std::string& name) {
  qor::HostPath hp = qor::host_path(name);
  std::error_code ec;
  if (hp.ok()) qor::fs::remove(hp.path, ec);
}

std::shared_ptr<Picture> bitmap_from(const std::string& bytes, int32_t kind) {
  dbeng::BmpImage img;
  if (dbeng::bmp_parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), img) != dbeng::BmpError::Ok)
    return nullptr;
  auto p = std::make_shared<Picture>();
  p->kind = kind;
  p->bitmap = true;
  p->width = img.info.width;
  p->height = img.info.height;
  p->argb = std::move(img.argb);
  p->bits = img.info.bits;
  p->plain_header = bytes.size() >= 54 && dbeng::bmp_header_valid(reinterpret_cast<const uint8_t*>(bytes.data())) ==
                                             dbeng::BmpError::Ok;
  // the resolution as stored (0 when the file gives none)
  p->xres = int32_t(qor::ld_u32(reinterpret_cast<const uint8_t*>(bytes.data()) + 38));
  p->yres = int32_t(qor::ld_u32(reinterpret_cast<const uint8_t*>(bytes.data()) + 42));
  return p;
}

std::shared_ptr<Picture> metafile_from(const std::string& bytes, int32_t kind) {
  metafile::Meta m;
  if (!metafile::parse_emf(bytes, m) && !metafile::parse_wmf(bytes, m)) return nullptr;
  auto p = std::make_shared<Picture>();
  p->kind = kind;
  p->meta = bytes;
  return p;
}

std::shared_ptr<Picture> load(const std::string& path, const qor::fs::path& host, int32_t kind, int32_t mono) {
  std::string bytes;
  switch (kind) {
    case 1:
      return read_host(host, bytes) ? bitmap_from(bytes, kind) : nullptr;
    case 2:
    case 3:
      return read_host(host, bytes) ? metafile_from(bytes, kind) : nullptr;
    case 4: {
      std::string out = work_file(".EMF");
      std::vector<std::string> argv{program_file("TOOLS", "DRW2META.EXE"), path, "/O", out};
      std::string form = reg_value("QorFORM", "C:\\TEMP\\");
      std::string ini = form + (mono ? "DRW2MET2.INI" : "DRW2META.INI");
      qor::HostPath hp = qor::host_path(ini);
      std::error_code ec;
      if (hp.ok() && qor::fs::exists(hp.path, ec)) argv.insert(argv.end(), {"/S", ini});
      std::shared_ptr<Picture> p;
      if (convert(argv, out)) {
        qor::HostPath o = qor::host_path(out);
        if (o.ok() && read_host(o.path, bytes)) p = metafile_from(bytes, kind);
      }
      remove_work(out);
      return p;
    }
    case 5:
    case 7: {
      std::string out = work_file(".BMP");
      std::shared_ptr<Picture> p;
      if (convert({program_file("Tqd", "RASTCONV.EXE"), path, out}, out)) {
        qor::HostPath o = qor::host_path(out);
        if (o.ok() && read_host(o.path, bytes)) p = bitmap_from(bytes, kind);
      }
      remove_work(out);
      return p;
    }
    default: return nullptr;
  }
}

}  // namespace

int32_t picture_kind(const std::string& path) {
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < qor::name_start(path)) return 0;
  std::string ext = lower(path.substr(dot + 1));
  if (ext.size() == 3 && std::all_of(ext.begin(), ext.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 4;  // a drawing with a numbered extension
  if (ext.empty()) return 0;
  static const char* const kTable[] = {"bmp", "wmf", "emf", "0", "tif", "tuf", "jpg"};
  for (int i = 0; i < 7; ++i)
    if (std::string_view(kTable[i]).substr(0, ext.size()) == ext) return i + 1;
  return 0;
}

const Picture* load_picture(PictureCache& cache, const std::string& path, int32_t monochrome, int32_t* kind) {
  int32_t k = picture_kind(path);
  if (kind) *kind = k;
  cache.monochrome = monochrome;
  qor::HostPath hp = qor::host_path(path);
  int64_t mtime = 0;
  if (!hp.ok() || !mtime_of(hp.path, mtime)) {
    // a file that is gone is not shown, and its entry goes
    std::erase_if(cache.entries, [&](const PictureCache::Entry& e) { return hp.ok() && e.key == hp.path.string(); });
    return nullptr;
  }
  const std::string key = hp.path.string();
  for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
    if (it->key != key) continue;
    if (it->mtime == mtime) return it->picture.get();
    cache.entries.erase(it);
    break;
  }
  if (cache.entries.size() >= PictureCache::kEntries) cache.entries.erase(cache.entries.begin());
  cache.entries.push_back({key, mtime, load(path, hp.path, k, monochrome)});
  return cache.entries.back().picture.get();
}

}  // namespace shtgfx
