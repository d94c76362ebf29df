// Texts of a document: reversal and the check-and-replace of characters
// that are no code page 932 characters.
#include <cstring>

#include "model.h"
#include "qcore/text.h"

using namespace qor::cda;

namespace {

bool is_trail(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Single bytes that stand for a character of their own.
bool is_single(uint8_t b) { return (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF); }

// The replacement as bytes; empty when it is no character.
std::string replacement_bytes(int32_t v) {
  if (v == 0) return " ";
  if (v > 0 && v <= 0xFF) return is_single(uint8_t(v)) ? std::string(1, char(v)) : std::string();
  if (v > 0xFF && v <= 0xFFFF) {
    uint8_t lead = uint8_t(v >> 8), trail = uint8_t(v);
    if (qor::is_lead(lead) && is_trail(trail)) return {char(lead), char(trail)};
  }
  return {};
}

struct Checker {
  int32_t limit;  // replacements still allowed (0: only count)
  const std::string& with;
  int32_t found = 0;

  // Counts (and replaces) the bad characters of `s`; true when it changed.
  bool run(std::string& s) {
    std::string out;
    bool changed = false;
    for (size_t i = 0; i < s.size();) {
      uint8_t b = uint8_t(s[i]);
      if (qor::is_lead(b) && i + 1 < s.size() && is_trail(uint8_t(s[i + 1]))) {
        out.append(s, i, 2);
        i += 2;
        continue;
      }
      if (is_single(b) || b == '\t' || b == '\r' || b == '\n') {
        out.push_back(char(b));
        ++i;
        continue;
      }
      ++found;
      if (limit > 0) {
        --limit;
        out += with;
        changed = true;
      } else {
        out.push_back(char(b));
      }
      ++i;
    }
    if (changed) s = out.substr(0, qor::safe_cut(out, 255));
    return changed;
  }
};

}  // namespace

extern "C" {

int32_t CdaSubsStrRev(char* text) {
  if (!text) return kCdaNotPlaced;
  std::string_view s(text);
  std::string out(s.size(), '\0');
  size_t w = s.size();
  for (size_t i = 0; i < s.size();) {
    size_t n = qor::is_lead(uint8_t(s[i])) && i + 1 < s.size() ? 2 : 1;
    w -= n;
    std::memcpy(out.data() + w, s.data() + i, n);
    i += n;
  }
  std::memcpy(text, out.data(), out.size());
  return 0;
}

int32_t CdaCheckReplaceText(CdaDoc* doc, int32_t count, int32_t replacement) {
  Document* d = find(doc);
  if (!d) return -kCdaNotFound;
  const std::string with = replacement_bytes(replacement);
  if (with.empty()) return -kCdaNotPlaced;
  Checker ck{count > 0 ? count : 0, with};
  // A first pass counts on the document as it is; only when something is
  // to be replaced does a second pass change the pages' own copies.
  Checker counter{0, with};
  for (const auto& page : d->state.pages)
    for (const Item& it : page->items) {
      std::string t = it.text;
      if (it.kind == kCdaText || it.kind == kCdaFreeCell) counter.run(t);
      if (it.kind == kCdaChart)
        for (const Cell& c : it.chart->cells) {
          std::string ct = c.text;
          counter.run(ct);
        }
    }
  if (counter.found == 0 || ck.limit == 0) return counter.found;
  Change change(*d);
  for (int32_t p = 1; p <= int32_t(d->state.pages.size()) && ck.limit > 0; ++p) {
    const Page& seen = *d->state.pages[p - 1];
    for (size_t i = 0; i < seen.items.size() && ck.limit > 0; ++i) {
      const Item& it = seen.items[i];
      if (it.kind == kCdaText || it.kind == kCdaFreeCell) {
        std::string t = it.text;
        Checker probe{ck.limit, with};
        if (probe.run(t)) {
          Item& w = d->page_for_change(p).items[i];
          ck.run(w.text);
        }
      } else if (it.kind == kCdaChart) {
        for (size_t c = 0; c < it.chart->cells.size() && ck.limit > 0; ++c) {
          std::string t = it.chart->cells[c].text;
          Checker probe{ck.limit, with};
          if (probe.run(t)) {
            Item& w = d->page_for_change(p).items[i];
            ck.run(chart_for_change(w).cells[c].text);
          }
        }
      }
    }
  }
  change.commit();
  return counter.found;
}

}  // extern "C"
