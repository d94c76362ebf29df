// The measuring commands of the CAD host. A task runs them by number
// (COMMAND_EXEC); the host takes the user's measurement from the console
// script's `measure` lines, one per command, leaves the measured value for
// GETM_LNG (system memory slot 0xFC10: a flag byte 1, the value as real8)
// and, for an area, the measured areas with their centroids in the
// hand-over file "JYUSIN_F.WF$" of folder 100 (24-byte records: value, x,
// y as real8).
#include "measure.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/host_commands.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace qorhost {

namespace {

constexpr int32_t kLengthSlot = 0xFC10;

bool is_area(std::string_view code) { return code == "8572" || code == "7118"; }
bool is_length(std::string_view code) { return code == "8573" || code == "7119"; }

bool write_hand_over(const std::vector<double>& records) {
  std::string bytes(records.size() * 8, '\0');
  for (size_t i = 0; i < records.size(); ++i) qor::st_f64(bytes.data() + 8 * i, records[i]);
  const qor::HostPath p = qor::host_path(qor::dirs::folder(100) + "JYUSIN_F.WF$");
  return p.ok() && qor::replace_whole(p.path, bytes, ".$$$");
}

}  // namespace

std::vector<Measurement> measurements_in(std::string_view script) {
  std::vector<Measurement> out;
  std::istringstream in{std::string(script)};
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb != "measure") continue;
    std::vector<double> numbers;
    std::string w;
    bool good = true;
    while (words >> w) {
      char* end = nullptr;
      const double v = std::strtod(w.c_str(), &end);
      if (end == w.c_str() || *end != '\0' || !std::isfinite(v)) good = false;
      numbers.push_back(v);
    }
    if (!good || numbers.empty() || (numbers.size() - 1) % 3 != 0) continue;
    Measurement m;
    m.value = numbers[0];
    m.records.assign(numbers.begin() + 1, numbers.end());
    out.push_back(std::move(m));
  }
  return out;
}

int32_t answer_command(std::string_view code, std::vector<Measurement>& left) {
  if (!is_area(code) && !is_length(code)) return -1;
  if (left.empty()) return 1;
  const Measurement m = left.front();
  left.erase(left.begin());
  if (is_area(code) && !write_hand_over(m.records)) return 1;
  uint8_t slot[9] = {1};
  qor::st_f64(slot + 1, m.value);
  return SYS_MEM_PUT(kLengthSlot, slot, 9) == 0 ? 0 : 1;
}

void serve_measuring_commands() {
  struct Script {
    std::mutex m;
    bool read = false;
    std::vector<Measurement> left;
  };
  static Script script;
  nubex::set_command_answerer([](std::string_view code) -> int32_t {
    std::lock_guard lk(script.m);
    if (!script.read) {
      script.read = true;
      if (const char* file = std::getenv("QOR_CONSOLE_SCRIPT"); file && *file) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        script.left = measurements_in(text);
      }
    }
    return answer_command(code, script.left);
  });
}

}  // namespace qorhost
