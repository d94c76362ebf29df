// The headless back end: the user's side read from a script, one action per
// line (format in docs/console-scripts.md).
#include <cstdlib>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4conlib/console.h"

namespace qor::con {

namespace {

// UTF-8 script text to code page 932; <Fxxx> gives the user-defined
// character of that code.
std::string to_cp932(std::string_view s) {
  // Plain UTF-8 bytes gather in run and are converted a whole stretch at a time, so a character of
  // several bytes is never cut; code bytes from <Fxxx> go to out directly and never pass through
  // the conversion.
  std::string out, run;
  auto flush = [&] {
    out += utf8_to_cp932(run);
    run.clear();
  };
  for (size_t i = 0; i < s.size(); ++i) {
    // The form takes six characters, so i + 5 must still be inside the text. A '<' that does not
    // begin a full form is kept as ordinary text.
    if (s[i] == '<' && i + 5 < s.size() && s[i + 5] == '>' && (s[i + 1] == 'F' || s[i + 1] == 'f')) {
      int h[4];
      bool ok = true;
      for (int k = 0; k < 4; ++k) ok = ok && (h[k] = qor::hex_digit(s[i + 1 + k])) >= 0;
      // The second digit is limited to 9, which keeps the lead byte in F0 to F9: <F089> gives the
      // bytes 0xF0 and 0x89, while <FA40> stays as typed. h is complete only when ok is true, so
      // ok has to be tested first.
      if (ok && h[1] <= 9) {
        // The text before the code has to be converted first, or it would land after the
        // character.
        flush();
        out += static_cast<char>(h[0] * 16 + h[1]);
        out += static_cast<char>(h[2] * 16 + h[3]);
        i += 5;
        continue;
      }
    }
    run += s[i];
  }
  flush();
  return out;
}

// Split into words; a word may be a quoted string with \" \\ \t \r \n.
bool split_words(std::string_view line, std::vector<std::string>& words, std::vector<bool>& quoted) {
  // words and quoted grow together, one entry each per word, so the same index serves both. A
  // quote opens a string only at the start of a word; inside a bare word it is an ordinary
  // character.
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // An escape other than t, r and n stands for the character itself, which covers \" and \\.
        if (c == '\\' && i < line.size()) {
          char e = line[i++];
          c = e == 't' ? '\t' : e == 'r' ? '\r' : e == 'n' ? '\n' : e;
        }
        w += c;
      }
      if (!closed) return false;
      quoted.push_back(true);
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
      quoted.push_back(false);
    }
    words.push_back(w);
  }
  return true;
}

// Accepts a decimal number only if it fills the whole string: "12x" is refused because strtol
// stops at the x. v is written only on success.
bool to_int(const std::string& s, int& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  long x = std::strtol(s.c_str(), &end, 10);
  if (*end || x < INT32_MIN || x > INT32_MAX) return false;
  v = static_cast<int>(x);
  return true;
}

// Unlike to_int, this writes v even when it refuses the text: "1.5x" leaves 1.5 in v and returns
// false, so v counts only after true.
bool to_real(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return *end == 0;
}

// Names are tried first, in lower case only, then any integer, so "cancel" and "7" both give 7.
bool key_code(const std::string& s, int& v) {
  static const struct { const char* name; int code; } names[] = {
      {"enter", 0}, {"up", 1}, {"left", 2}, {"down", 3}, {"right", 4}, {"cancel", 7}};
  for (auto& n : names)
    if (s == n.name) {
      v = n.code;
      return true;
    }
  return to_int(s, v);
}

class ScriptBackend : public Backend {
 public:
  explicit ScriptBackend(std::string_view text) {
    size_t start = 0;
    // The <= lets a text that ends in a newline, or is empty, yield one last empty line, which
    // next() skips.
    while (start <= text.size()) {
      size_t nl = text.find('\n', start);
      std::string_view l = text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
      if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
      lines_.emplace_back(l);
      if (nl == std::string_view::npos) break;
      start = nl + 1;
    }
  }

  // Reads on until a line yields an event. Directives met on the way are carried out at once, in
  // script order, and a line that is not understood is noted and passed over, so one call may use
  // up many lines.
  InputEvent next(Console& con, const InputRequest&) override {
    while (pos_ < lines_.size()) {
      // pos_ moves on before parse runs: the line is used up whatever the result, number is the
      // one-based line number for the note, and "end" can still overwrite pos_.
      size_t number = ++pos_;
      const std::string& line = lines_[number - 1];
      std::string_view t = trim(line);
      if (t.empty() || t[0] == '#') continue;
      // A fresh event for each line, so fields half filled by a refused line never reach the next
      // one.
      InputEvent ev;
      int r = parse(con, line, ev);
      if (r == 1) return ev;
      if (r < 0) con.note("script line " + std::to_string(number) + " not understood: " + line);
    }
    return InputEvent{};  // End
  }

 private:
  // 1: an event, 0: a directive done, -1: not understood.
  int parse(Console& con, const std::string& line, InputEvent& ev) {
    std::string_view t = trim(line);
    size_t sp = t.find_first_of(" \t");
    std::string verb(t.substr(0, sp));
    std::string_view rest = sp == std::string_view::npos ? std::string_view() : trim(t.substr(sp));
    std::vector<std::string> w;
    std::vector<bool> q;
    // The split comes before the verb is looked at, so an unclosed quoted word refuses the line
    // for every verb, bare typed text included.
    if (!split_words(rest, w, q)) return -1;
    if (verb == "type") {
      ev.kind = InputEvent::Kind::Typed;
      // A quoted text may be followed by a key: type "12" up gives the text 12 with code 1.
      // Without the second word, code keeps its default.
      if (!w.empty() && q[0]) {
        if (w.size() > 2 || (w.size() == 2 && !key_code(w[1], ev.code))) return -1;
        ev.text = to_cp932(w[0]);
      } else {
        ev.text = to_cp932(rest);  // the rest of the line as it stands
      }
      return 1;
    }
    if (verb == "key") {
      ev.kind = InputEvent::Kind::Key;
      return w.size() == 1 && key_code(w[0], ev.code) ? 1 : -1;
    }
    if (verb == "pick" || verb == "shiftpick") {
      ev.kind = InputEvent::Kind::Pick;
      ev.shift = verb == "shiftpick";
      if (w.size() < 2 || w.size() > 3) return -1;
      if (!to_real(w[0], ev.x) || !to_real(w[1], ev.y)) return -1;
      if (w.size() == 3 && !to_real(w[2], ev.radius)) return -1;
      return 1;
    }
    if (verb == "click") {
      ev.kind = InputEvent::Kind::Click;
      if (w.size() == 3) {  // click LINE COLUMN #N: in window N
        if (w[2].size() < 2 || w[2][0] != '#' || !to_int(w[2].substr(1), ev.index)) return -1;
      } else if (w.size() != 2) {
        return -1;
      }
      return to_int(w[0], ev.line) && to_int(w[1], ev.column) ? 1 : -1;
    }
    if (verb == "button") {
      ev.kind = InputEvent::Kind::Button;
      return w.size() == 1 && to_int(w[0], ev.index) ? 1 : -1;
    }
    if (verb == "popup") {
      ev.kind = InputEvent::Kind::Popup;
      if (w.size() != 1) return -1;
      // The quotes decide how the entry is named: popup "3" passes the text 3, popup 3 passes the
      // index 3.
      if (q[0]) {
        ev.text = to_cp932(w[0]);
        return 1;
      }
      return to_int(w[0], ev.index) ? 1 : -1;
    }
    if (verb == "end") {
      // Skips the remaining lines, so later calls to next() also return End.
      pos_ = lines_.size();
      ev.kind = InputEvent::Kind::End;
      return 1;
    }
    if (verb == "snapshot") {
      con.take_snapshot(w.empty() ? std::string_view() : std::string_view(w[0]));
      return 0;
    }
    int a = 0, b = 0;
    double d = 0;
    // A directive with a wrong count or value falls through to the final -1: pcur 4 is reported as
    // not understood.
    if (verb == "pcur" && w.size() == 1 && to_int(w[0], a) && a >= 1 && a <= 3) {
      con.choose_pattern(a);
      return 0;
    }
    if (verb == "grid" && w.size() == 1 && to_real(w[0], d) && d > 0) {
      con.set_grid(d);
      return 0;
    }
    if (verb == "mainwindow" && w.size() == 2 && to_int(w[0], a) && to_int(w[1], b)) {
      con.set_main_window(a, b);
      return 0;
    }
    // A measurement the host's measuring commands take (the host reads
    // these lines itself): nothing for the console.
    if (verb == "measure") return 0;
    // The user sets the next disk of a removable drive's list.
    if (verb == "disk" && w.size() == 1 && w[0].size() == 1) {
      qor::Workspace::next_disk(w[0][0]);
      return 0;
    }
    return -1;
  }

  std::vector<std::string> lines_;
  // Index of the next line to read; it never goes back.
  size_t pos_ = 0;
};

}  // namespace

std::unique_ptr<Backend> script_backend(std::string_view script) {
  return std::make_unique<ScriptBackend>(script);
}

}  // namespace qor::con
