// The sheet-task stand-in of qorhost: the events file, the program's start
// on the sheet's message channel, the events sent, the requests answered
// and every message received printed.
#include "sheet_task.h"
#include "sheets.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "qcore/process.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "shtdbmgr/records.h"
#include "task_end.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace qorhost {

namespace {

// Takes a word only when all of it is a decimal number: stol throws on "abc" and on overflow, and
// `used` catches "12x". `out` is left as it was on failure.
bool int_of(const std::string& s, int lo, int hi, int& out) {
  if (s.empty()) return false;
  size_t used = 0;
  long v = 0;
  try {
    v = std::stol(s, &used, 10);
  } catch (...) {
    return false;
  }
  if (used != s.size() || v < lo || v > hi) return false;
  out = int(v);
  return true;
}

// The rest of a line after `n` words, as written.
std::string rest_after(const std::string& line, int n) {
  // Each turn skips the blanks before a word and then the word itself. One blank after the last
  // word is dropped and further ones belong to the text: "cell 1 2 3  ab" with n = 4 gives " ab".
  // A line that ends with the last word gives an empty text.
  size_t at = 0;
  for (int i = 0; i < n; ++i) {
    at = line.find_first_not_of(' ', at);
    if (at == std::string::npos) return {};
    at = line.find(' ', at);
    if (at == std::string::npos) return {};
  }
  return line.substr(at + 1);
}

// Shows the 16-bit words at 0, 4, 6 and 8 of the body; the one at 2 is left out. Four such numbers
// fit the 64-byte buffer even with signs.
std::string cell_text(const uint8_t* body) {
  char b[64];
  std::snprintf(b, sizeof b, "cell %d %d %d %d", qor::ld_i16(body), qor::ld_i16(body + 4),
                qor::ld_i16(body + 6), qor::ld_i16(body + 8));
  return b;
}

// The length byte comes from the other side of the channel, so it is held to `cap` and a wrong one
// cannot lead the read past the field.
std::string pstr_utf8(const uint8_t* p, size_t cap) {
  size_t n = std::min<size_t>(p[0], cap);
  return qor::cp932_to_utf8(std::string_view(reinterpret_cast<const char*>(p + 1), n));
}

// One line for a message: who sent it, the code, the cell and sub-kind,
// and the text of a code-61 message or the first word of a request 80.
void print_message(const char* who, const SHEET_MSG& m) {
  std::string line = std::string(who) + (m.answer ? " answer " : " request ") +
                     std::to_string(m.code) + ": " + cell_text(m.body) +
                     " sub " + std::to_string(qor::ld_i16(m.body + shtdbmgr::body::kSub));
  if (m.code == 61) line += " text \"" + pstr_utf8(m.body + shtdbmgr::body::kText61, 200) + "\"";
  if (m.code == 80) line += " word " + std::to_string(qor::ld_i16(m.body));
  std::printf("%s\n", line.c_str());
  // Flushed line by line, so that the printed messages are complete up to the point where the host
  // waits for a program that does not answer.
  std::fflush(stdout);
}

// The host's side of one conversation. Open steps fill `part` and Buttons steps `buttons`, and
// answer() hands them out when the program asks, so both hold for later requests until another
// step replaces them. `opt` is a reference and must outlive the Player.
struct Player {
  explicit Player(const Options& o) : opt(o) {}
  const Options& opt;
  TCB task{};
  uint8_t part[24] = {};
  std::vector<uint8_t> buttons;
  uint32_t next_id = 1;

  // Serves the program's requests until `done` holds for a message
  // received; false when the channel ends or nothing comes in time.
  template <class Done>
  bool serve_until(Done done) {
    // A request is answered before `done` looks at it, so when the start step ends on request 110
    // its answer has already been sent. The time limit runs anew for each message, not for the
    // whole step.
    for (;;) {
      nubex::Bytes b;
      int32_t r = nubex::receive(&task, b, opt.timeout_ms);
      if (r != 0) {
        std::printf("recv: status %d (%s)\n", r, r == 1 ? "the task has ended" : "no message in time");
        return false;
      }
      // A message of another length is printed and skipped, since ld_rec would read a whole
      // SHEET_MSG from it.
      if (b.size() != sizeof(SHEET_MSG)) {
        std::printf("recv: %zu bytes, not a sheet message\n", b.size());
        continue;
      }
      SHEET_MSG m = qor::ld_rec<SHEET_MSG>(b.data());
      print_message("task", m);
      if (m.request == 1 && !m.answer) answer(m);
      if (done(m)) return true;
    }
  }

  // Works on a copy of the request and sends it back with the flags turned round. Whatever a case
  // does not change, the id and the body among them, returns as it came.
  void answer(SHEET_MSG m) {
    m.request = 0;
    m.answer = 1;
    m.result = 0;
    switch (m.code) {
      // All zero until an Open step has run.
      case 110: std::memcpy(m.body, part, 24); break;
      case 111: m.body[1] |= 1; break;  // the sheet is hidden
      case 112:
        // Cleared first, so that buttons past the listed states read 0 and nothing of the
        // request's body is left in the answer.
        std::memset(m.body, 0, sizeof m.body);
        std::memcpy(m.body, buttons.data(), std::min(buttons.size(), sizeof m.body));
        break;
      default: break;  // 16, 17, 71 and the cell requests: done
    }
    P_SEND(&task, &m, int32_t(sizeof m));
  }

  // The host's own requests are numbered from 1 upwards. The cell goes to the start of the body
  // and the sub-kind to its own place after it, so the copy of the cell must come first.
  void send(const SheetStep& s) {
    SHEET_MSG m{};
    m.request = 1;
    qor::st_u32(m.id, next_id++);
    m.code = s.code;
    SHEET_CELL cell{0, 0, s.page, s.item, s.line};
    std::memcpy(m.body, &cell, sizeof cell);
    qor::st_i16(m.body + shtdbmgr::body::kSub, s.sub);
    // Code 61 carries the sub-kind a second time as its value, and the text behind a length byte,
    // at most 200 bytes.
    if (s.code == 61) {
      qor::st_i16(m.body + shtdbmgr::body::kValue, s.sub);
      qor::pstr_set(m.body + shtdbmgr::body::kText61, s.text, 200);
    }
    // Printed before it is sent, so the host's line stands above the messages it brings about.
    print_message("host", m);
    P_SEND(&task, &m, int32_t(sizeof m));
  }

  // The sheet the task shows, opened on the sheet-database manager.
  void open(const SheetStep& s) {
    // `part` is passed here to be filled; it is what request 110 gets as its answer.
    const int result = open_sheet(s.name, s.number, part);
    if (result < 0)
      std::printf("open %s: the sheet-database manager is not there\n", s.name.c_str());
    else
      std::printf("open %s: result %d\n", qor::cp932_to_utf8(s.name).c_str(), result);
  }
};

}  // namespace

// Appends to `steps` without clearing it and stops at the first bad line, so on failure the steps
// of the lines before it are still there.
bool read_sheet_events(const std::string& file, std::vector<SheetStep>& steps, std::string& err) {
  std::ifstream in(file);
  if (!in) {
    err = file + ": cannot read the events file";
    return false;
  }
  std::string raw;
  for (int no = 1; std::getline(in, raw); ++no) {
    // getline leaves the carriage return of a file with CRLF line ends, which would otherwise end
    // up in a cell's text.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string line;
    // The whole line is converted before it is split, so texts and names are stored as the bytes
    // the messages carry. Errors quote `raw`, the line as it was written.
    if (!qor::utf8_to_cp932(raw, line)) {
      err = file + ":" + std::to_string(no) + ": a character has no code page 932 form";
      return false;
    }
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty() || w[0][0] == '#') continue;
    auto bad = [&](const char* why) {
      err = file + ":" + std::to_string(no) + ": " + raw + ": " + why;
      return false;
    };
    SheetStep s;
    // PAGE ITEM LINE from word `at`.
    auto cell = [&](size_t at) {
      // The three numbers go into the step only when all of them parse, so page, item and line are
      // never half set.
      int p = 0, i = 0, l = 0;
      if (w.size() < at + 3 || !int_of(w[at], -32768, 32767, p) || !int_of(w[at + 1], -32768, 32767, i) ||
          !int_of(w[at + 2], -32768, 32767, l))
        return false;
      s.page = int16_t(p);
      s.item = int16_t(i);
      s.line = int16_t(l);
      return true;
    };
    const std::string& k = w[0];
    int v = 0;
    if (k == "open") {
      s.kind = SheetStep::Open;
      if (w.size() < 2 || w.size() > 3) return bad("expected open NAME [NUMBER]");
      s.name = w[1];
      if (w.size() == 3 && !int_of(w[2], -1, INT32_MAX, v)) return bad("a sheet number from -1");
      s.number = w.size() == 3 ? v : -1;
    } else if (k == "buttons") {
      s.kind = SheetStep::Buttons;
      for (size_t j = 1; j < w.size(); ++j) {
        if (!int_of(w[j], 0, 255, v)) return bad("button states are 0 to 255");
        s.buttons.push_back(uint8_t(v));
      }
    } else if (k == "start") {
      s.kind = SheetStep::Start;
      s.code = 41;
      if (w.size() != 1 && (w.size() != 4 || !cell(1))) return bad("expected start [PAGE ITEM LINE]");
    } else if (k == "cell") {
      s.code = 61;
      if (!cell(1)) return bad("expected cell PAGE ITEM LINE TEXT");
      // Taken from the line and not from the words, so blanks inside the text stay. The limit
      // below counts code page 932 bytes: 100 double-byte characters fill it.
      s.text = rest_after(line, 4);
      if (s.text.size() > 200) return bad("a text of at most 200 bytes");
    } else if (k == "button") {
      s.code = 61;
      if (w.size() < 2 || !int_of(w[1], -32768, 32767, v)) return bad("expected button SUB [PAGE ITEM LINE]");
      s.sub = int16_t(v);
      if (w.size() != 2 && (w.size() != 5 || !cell(2))) return bad("expected button SUB [PAGE ITEM LINE]");
    } else if (k == "value") {
      s.code = 20;
      if (w.size() != 5 || !int_of(w[1], -32768, 32767, v) || !cell(2))
        return bad("expected value SUB PAGE ITEM LINE");
      s.sub = int16_t(v);
    } else if (k == "page-full" || k == "sheet-full") {
      // "sheet-full" has the same code 41 as "start" but stays an Event, so play_sheet waits for
      // the program's answer and not for its request 110.
      s.code = k == "page-full" ? 40 : 41;
      if (w.size() != 4 || !cell(1)) return bad("expected PAGE ITEM LINE");
    } else if (k == "close") {
      s.kind = SheetStep::Close;
      s.code = 300;
      if (w.size() != 1) return bad("close takes nothing");
    } else {
      return bad("unknown step");
    }
    steps.push_back(std::move(s));
  }
  return true;
}

// Gives 3 when the program cannot be started, 1 when a step got no reply or the program did not
// end properly, otherwise 0.
int play_sheet(const Options& opt, const std::vector<SheetStep>& steps) {
  Player p(opt);
  nubex::TaskStart start;
  start.program = opt.name;
  start.own_id = "SHEETTSK";
  start.task_name = "SHEET";
  pid_t pid = 0;
  int32_t r = nubex::start_task(start, &p.task, &pid);
  if (r != 0) {
    std::fprintf(stderr, "qorhost: cannot start %s (status %d)\n", opt.name.c_str(), r);
    return 3;
  }
  std::printf("started %s as the sheet task\n", opt.name.c_str());
  int rc = 0;
  for (const SheetStep& s : steps) {
    // Open and Buttons send nothing. They prepare the answers to 110 and 112, so in the events
    // file they must stand before the step that makes the program ask.
    if (s.kind == SheetStep::Open) {
      p.open(s);
      continue;
    }
    if (s.kind == SheetStep::Buttons) {
      p.buttons = s.buttons;
      continue;
    }
    p.send(s);
    // The start is over when the program has its sheet (request 110);
    // any other event when the program has answered it.
    bool ok = s.kind == SheetStep::Start
                  ? p.serve_until([](const SHEET_MSG& m) { return m.code == 110 && !m.answer; })
                  : p.serve_until([](const SHEET_MSG& m) { return m.answer == 1; });
    if (!ok) {
      rc = 1;
      break;
    }
  }
  // What the program still sends until it ends.
  if (rc == 0) p.serve_until([](const SHEET_MSG&) { return false; });
  // Also run after a failed step, so a program that stopped answering is still brought to its end.
  if (end_task(&p.task, pid, opt.timeout_ms) != 0) rc = 1;
  return rc;
}

}  // namespace qorhost
