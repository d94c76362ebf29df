// The outline font list and the face-substitution table.
#include "prntools/text_fonts.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "qcore/paths.h"
#include "qcore/terminal.h"
#include "qcore/text.h"

namespace {

std::ifstream open_in(const char* folder, const char* name) {
  std::string path = std::string(folder ? folder : "") + "\\" + name;
  qor::HostPath hp = qor::host_path(path);
  return std::ifstream(hp.ok() ? hp.path : qor::fs::path(), std::ios::binary);
}

// Trailing blanks and ideographic spaces ("　", 0x81 0x40) removed.
std::string trim_end(std::string s) {
  for (;;) {
    if (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) {
      s.pop_back();
    } else if (s.size() >= 2 && static_cast<uint8_t>(s[s.size() - 2]) == 0x81 && static_cast<uint8_t>(s.back()) == 0x40 &&
               qor::safe_cut(s, s.size() - 2) == s.size() - 2) {
      s.resize(s.size() - 2);
    } else {
      return s;
    }
  }
}

void copy_cut(const std::string& s, char* out, size_t capacity) {
  size_t n = qor::safe_cut(s, capacity - 1);
  std::memcpy(out, s.data(), n);
  out[n] = 0;
}

int16_t le16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

}  // namespace

extern "C" {

int32_t TqdFont_LoadOutlineList(const char* folder, TqdOutlineFont* out, int32_t capacity) {
  std::ifstream in = open_in(folder, "QORFONTN.TXT");
  if (!in) {
    // A person reads it on a terminal: in the terminal's encoding.
    const std::string line = std::string(" ﾌｫﾝﾄ･ﾌｧｲﾙが見あたりません[") + (folder ? folder : "") + "\\QORFONTN.TXT]";
    std::printf("%s\n", qor::terminal_text(line).c_str());
    return -1;
  }
  int32_t n = 0;
  std::string line;
  for (int lines = 0; lines < 100 && n < capacity && std::getline(in, line); ++lines) {
    int font = 0, flag = 0, used = 0;
    if (std::sscanf(line.c_str(), " %d %d %n", &font, &flag, &used) < 2) continue;
    std::string rest = line.substr(static_cast<size_t>(used));
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.pop_back();
    TqdOutlineFont e{};
    e.font = static_cast<int16_t>(font);
    e.flag = static_cast<uint8_t>(flag);
    if (rest.size() < 19) {
      copy_cut(trim_end(rest), e.name_a, sizeof e.name_a);
    } else {
      copy_cut(trim_end(rest.substr(0, qor::safe_cut(rest, 18))), e.name_a, sizeof e.name_a);
      copy_cut(trim_end(rest.substr(19)), e.name_b, sizeof e.name_b);
    }
    out[n++] = e;
  }
  return n;
}

const TqdOutlineFont* TqdFont_FindOutline(const TqdOutlineFont* list, int32_t count, int32_t font) {
  for (int32_t i = 0; list && i < count; ++i)
    if (list[i].font == font) return &list[i];
  return nullptr;
}

int32_t TqdFont_Substitution(const uint8_t* sheet, const char* folder, int32_t kind, TqdFaceSubst* out) {
  *out = TqdFaceSubst{};
  int at = 0;
  switch (kind) {
    case 0: at = 1632; break;
    case 1: at = 1636; break;
    case 2: at = 1640; break;
    case 99: at = 1644; break;
    case 10: at = 1650; break;
    case 11: at = 1654; break;
    case 12: at = 1658; break;
    default: return 0;
  }
  for (int k = 0; k < 2; ++k) {
    int16_t field = le16(sheet + at + 2 * k);
    if (field >= 0) continue;
    std::ifstream in = open_in(folder, "fontbmp.tbl");
    std::string line;
    for (int n = 1; n <= -field && std::getline(in, line); ++n) {
      if (n != -field) continue;
      size_t from = line.find_first_not_of(" \t");
      std::string face = from == std::string::npos ? std::string() : line.substr(from, 300);
      while (!face.empty() && (face.back() == '\r' || face.back() == '\n')) face.pop_back();
      copy_cut(face, out->face[k], sizeof out->face[k]);
      out->found[k] = 1;
    }
  }
  return out->found[0] || out->found[1] ? 1 : 0;
}

}  // extern "C"
