// Helper task of the starter tests: receives QOR_HELPER_PARTS messages on
// its channel, writes each as a line of hex bytes to QOR_HELPER_LOG, then
// answers the byte QOR_HELPER_ANSWER (no answer when it is "none").
#include <cstdio>
#include <cstdlib>
#include <string>

#include "qcore/usage.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("HLPTASK",
                                      "a helper task of the starter tests: writes what it receives to "
                                      "QOR_HELPER_LOG.",
                                      "Writes: the file QOR_HELPER_LOG names.")))
    return 0;
  TCB channel{};
  if (CTSKOPN(&channel) != 0) return 1;
  const char* parts = std::getenv("QOR_HELPER_PARTS");
  const char* log = std::getenv("QOR_HELPER_LOG");
  const char* answer = std::getenv("QOR_HELPER_ANSWER");
  std::string text;
  for (int i = 0, n = parts ? std::atoi(parts) : 0; i < n; ++i) {
    nubex::Bytes m;
    if (nubex::receive(&channel, m, 10000) != 0) return 2;
    char h[4];
    for (size_t k = 0; k < m.size(); ++k) {
      std::snprintf(h, sizeof h, k ? " %02X" : "%02X", m[k]);
      text += h;
    }
    text += '\n';
  }
  if (log) {
    if (FILE* f = std::fopen(log, "wb")) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
  }
  if (!answer || std::string(answer) == "none") return 0;
  uint8_t b = uint8_t(std::atoi(answer));
  C_SEND(&channel, &b, 1);
  return 0;
}
