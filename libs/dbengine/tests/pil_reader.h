// Independent readers for the tests, run as programs: the distribution's
// python3 with PIL, and any other tool whose output is read back. `pil_pixels` answers the size, mode, dots per
// inch and every pixel (RGB) of an image file as PIL reads it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qcore/process.h"
#include "qortest/run.h"

namespace bmptest {

inline const char* python() { return "/usr/bin/python3"; }

inline bool have_pil() { return qor::proc::run({python(), "-c", "import PIL.Image"}) == 0; }

// Runs a program (argument vector); its standard output.
inline std::string capture(const std::vector<std::string>& argv, const std::filesystem::path& scratch,
                           int* rc = nullptr) {
  std::string out;
  const int r = qortest::run_to(argv, &out);
  if (rc) *rc = r;
  return out;
}

// Runs a python script with the given arguments; its standard output.
inline std::string run_python(const std::string& script, const std::vector<std::string>& args,
                              const std::filesystem::path& scratch, int* rc = nullptr) {
  std::vector<std::string> argv{python(), "-c", script};
  argv.insert(argv.end(), args.begin(), args.end());
  return capture(argv, scratch, rc);
}

struct PilImage {
  int w = 0, h = 0;
  std::string mode;
  double dpi = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, top row first
};

inline bool pil_pixels(const std::filesystem::path& file, const std::filesystem::path& scratch, PilImage& img) {
  static const char* script =
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1])\n"
      "dpi = im.info.get('dpi', (0, 0))[0]\n"
      "print(im.size[0], im.size[1], im.mode, round(float(dpi)))\n"
      "rgb = im.convert('RGB')\n"
      "print(' '.join('%02x%02x%02x' % p for p in rgb.getdata()))\n";
  int rc = 0;
  std::istringstream in(run_python(script, {file.string()}, scratch, &rc));
  if (rc != 0) return false;
  in >> img.w >> img.h >> img.mode >> img.dpi;
  std::string hex;
  img.rgb.clear();
  while (in >> hex) img.rgb.push_back(uint32_t(std::stoul(hex, nullptr, 16)));
  return img.rgb.size() == size_t(img.w) * size_t(img.h);
}

}  // namespace bmptest
