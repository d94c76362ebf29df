// The DXF reader's drawing calls, made at once or recorded and replayed
// in order (dxfin/drawcalls.h).
#include "dxfin/drawcalls.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/elemwrite.h"
#include "core/logfile.h"
#include "core/progress.h"
#include "core/shape_io.h"
#include "y4dbcal/fonts.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::dxfin::draw {

namespace {

// A recorded call: its op, then what it takes.
enum Op : uint8_t {
  kEof, kWrite, kPut, kClose, kStr, kKeepNumber, kPutNumbers, kLog, kDout, kProgress, kCheck, kAsk, kDone
};

// A query answered by the replaying thread.
struct Ask {
  enum Kind : uint8_t { kFontHalf, kLength } kind = kFontHalf;
  int16_t font = 0;
  double ang = 0, size = 0, ratio = 0;
  const uint8_t* pstr = nullptr;
  double answer = 0;
  bool answered = false;
};

// The recordings of one section, from the converting thread to the
// replaying one in chunks.
class Channel {
 public:
  static constexpr size_t kChunk = size_t(64) << 10;
  static constexpr size_t kAhead = 16;  // chunks recorded and not yet replayed

  // The converting thread's side.
  void add(Op op, const void* data = nullptr, size_t n = 0) {
    if (out_.size() + 1 + n > kChunk && !out_.empty()) hand_on();
    out_.push_back(static_cast<char>(op));
    if (n > 0) out_.append(static_cast<const char*>(data), n);
    checked_ = false;
  }
  // A check, unless the last call recorded was one (no call between two
  // checks: the second finds what the first found).
  void check() {
    if (checked_) return;
    add(kCheck);
    checked_ = true;
  }
  void hand_on() {
    std::unique_lock lock(mu_);
    moved_.wait(lock, [&] { return ready_.size() < kAhead; });
    ready_.push_back(std::move(out_));
    out_.clear();
    out_.reserve(kChunk);
    moved_.notify_all();
  }
  // The answer to `a`, once the replay has come to it.
  double ask(Ask& a) {
    const Ask* p = &a;
    add(kAsk, &p, sizeof p);
    hand_on();
    std::unique_lock lock(mu_);
    moved_.wait(lock, [&] { return a.answered; });
    return a.answer;
  }
  bool stopped() const { return stopped_.load(std::memory_order_acquire); }

  // The replaying thread's side: the next chunk (waits for it).
  std::string take() {
    std::unique_lock lock(mu_);
    moved_.wait(lock, [&] { return !ready_.empty(); });
    std::string c = std::move(ready_.front());
    ready_.pop_front();
    moved_.notify_all();
    return c;
  }
  void answer(Ask& a, double v) {
    std::lock_guard lock(mu_);
    a.answer = v;
    a.answered = true;
    moved_.notify_all();
  }
  void stop() { stopped_.store(true, std::memory_order_release); }

  // The font half-widths answered in this section (the converting
  // thread's).
  std::map<int16_t, bool> fonts;

 private:
  std::mutex mu_;
  std::condition_variable moved_;
  std::deque<std::string> ready_;
  std::string out_;
  bool checked_ = false;
  std::atomic<bool> stopped_{false};
};

// The channel the calls of this thread are recorded into (null: made at
// once).
thread_local Channel* t_rec = nullptr;

// The element numbers kept for a set (keep_number), on the thread that
// writes the drawing.
std::vector<int32_t> g_numbers;

bool g_apart = true;  // convert_apart

template <class T>
void add_value(Op op, const T& v) {
  t_rec->add(op, &v, sizeof v);
}

void add_pstr(Op op, const uint8_t* p, const void* head = nullptr, size_t head_n = 0) {
  std::string rec;
  if (head_n > 0) rec.assign(static_cast<const char*>(head), head_n);
  rec.append(reinterpret_cast<const char*>(p), size_t{p[0]} + 1);
  t_rec->add(op, rec.data(), rec.size());
}

void keep_number_now(uint8_t* dbcb) {
  int32_t id = 0;
  ::DB_RTN(dbcb, &id);
  g_numbers.push_back(id);
}

void put_numbers_now(uint8_t* dbcb) {
  put_element_data(dbcb, g_numbers.data(), static_cast<int16_t>(g_numbers.size() * sizeof(int32_t)));
  g_numbers.clear();
}

double answer_now(uint8_t* dbcb, const Ask& a) {
  if (a.kind == Ask::kFontHalf) return ::DB_FONTHANKAKUOK(dbcb, a.font) != 0 ? 1.0 : 0.0;
  return ::DB_GETSTRINGLENG(dbcb, a.font, a.ang, a.size, a.ratio, a.pstr);
}

// Replays the recordings of `ch` into the drawing until the section's
// end. Once a check finds a refusal the calls after it are dropped (the
// queries answered without the drawing).
void replay(uint8_t* dbcb, Channel& ch) {
  bool dropping = false;
  for (;;) {
    const std::string chunk = ch.take();
    const char* p = chunk.data();
    const char* const end = p + chunk.size();
    while (p < end) {
      const auto op = static_cast<Op>(*p++);
      auto pstr = [&p] {
        const auto* s = reinterpret_cast<const uint8_t*>(p);
        p += size_t{s[0]} + 1;
        return s;
      };
      switch (op) {
        case kEof:
          if (!dropping) ::DB_EOF(dbcb);
          break;
        case kWrite: {
          shape s;
          std::memcpy(&s, p, sizeof s);
          p += sizeof s;
          if (!dropping) DB_WRITE_EX(dbcb, &s);
          break;
        }
        case kPut: {
          int16_t n = 0;
          std::memcpy(&n, p, sizeof n);
          p += sizeof n;
          if (!dropping) put_element_data(dbcb, p, n);
          p += n > 0 ? n : 0;
          break;
        }
        case kClose:
          if (!dropping) close_element(dbcb);
          break;
        case kStr: {
          const uint8_t* s = pstr();
          if (!dropping) ::DB_STR_WRITE(dbcb, s);
          break;
        }
        case kKeepNumber:
          if (!dropping) keep_number_now(dbcb);
          break;
        case kPutNumbers:
          if (!dropping) put_numbers_now(dbcb);
          break;
        case kLog: {
          int32_t code = 0;
          std::memcpy(&code, p, sizeof code);
          p += sizeof code;
          const uint8_t* s = pstr();
          if (!dropping) LOGOUT(code, s);
          break;
        }
        case kDout: {
          const uint8_t* s = pstr();
          if (!dropping) DOUT(s);
          break;
        }
        case kProgress: {
          int32_t pct = 0;
          std::memcpy(&pct, p, sizeof pct);
          p += sizeof pct;
          if (!dropping) PROCESSMESSAGEDISPLAY(pct);
          break;
        }
        case kCheck:
          if (!dropping && element_refused()) {
            dropping = true;
            ch.stop();
          }
          break;
        case kAsk: {
          Ask* a = nullptr;
          std::memcpy(&a, p, sizeof a);
          p += sizeof a;
          ch.answer(*a, dropping ? 0.0 : answer_now(dbcb, *a));
          break;
        }
        case kDone: return;
      }
    }
  }
}

}  // namespace

void eof(uint8_t* dbcb) {
  if (t_rec)
    t_rec->add(kEof);
  else
    ::DB_EOF(dbcb);
}

void write(uint8_t* dbcb, const shape& s) {
  if (t_rec)
    add_value(kWrite, s);
  else
    DB_WRITE_EX(dbcb, &s);
}

void put(uint8_t* dbcb, const void* data, int16_t count) {
  if (!t_rec) {
    put_element_data(dbcb, data, count);
    return;
  }
  std::string rec(sizeof count + (count > 0 ? static_cast<size_t>(count) : 0), '\0');
  std::memcpy(rec.data(), &count, sizeof count);
  if (count > 0) std::memcpy(rec.data() + sizeof count, data, static_cast<size_t>(count));
  t_rec->add(kPut, rec.data(), rec.size());
}

void close(uint8_t* dbcb) {
  if (t_rec)
    t_rec->add(kClose);
  else
    close_element(dbcb);
}

void str(uint8_t* dbcb, const uint8_t* pstr) {
  if (t_rec)
    add_pstr(kStr, pstr);
  else
    ::DB_STR_WRITE(dbcb, pstr);
}

void keep_number(uint8_t* dbcb) {
  if (t_rec)
    t_rec->add(kKeepNumber);
  else
    keep_number_now(dbcb);
}

void put_numbers(uint8_t* dbcb) {
  if (t_rec)
    t_rec->add(kPutNumbers);
  else
    put_numbers_now(dbcb);
}

bool font_half(uint8_t* dbcb, int16_t font) {
  if (!t_rec) return ::DB_FONTHANKAKUOK(dbcb, font) != 0;
  const auto it = t_rec->fonts.find(font);
  if (it != t_rec->fonts.end()) return it->second;
  Ask a;
  a.kind = Ask::kFontHalf;
  a.font = font;
  const bool half = t_rec->ask(a) != 0.0;
  t_rec->fonts.emplace(font, half);
  return half;
}

double string_length(uint8_t* dbcb, int16_t font, double ang, double size, double ratio, const uint8_t* pstr) {
  if (!t_rec) return ::DB_GETSTRINGLENG(dbcb, font, ang, size, ratio, pstr);
  Ask a;
  a.kind = Ask::kLength;
  a.font = font;
  a.ang = ang;
  a.size = size;
  a.ratio = ratio;
  a.pstr = pstr;
  return t_rec->ask(a);
}

void log(int32_t code, const uint8_t* pstr) {
  if (t_rec)
    add_pstr(kLog, pstr, &code, sizeof code);
  else
    LOGOUT(code, pstr);
}

void dout(const uint8_t* pstr) {
  if (t_rec)
    add_pstr(kDout, pstr);
  else
    DOUT(pstr);
}

void progress(int32_t percent) {
  if (t_rec)
    add_value(kProgress, percent);
  else
    PROCESSMESSAGEDISPLAY(percent);
}

bool refused() {
  if (!t_rec) return element_refused();
  t_rec->check();
  return t_rec->stopped();
}

void convert_apart(bool on) { g_apart = on; }

bool converted_apart(uint8_t* dbcb, const std::function<void()>& convert) {
  if (!g_apart) return false;
  Channel ch;
  std::exception_ptr thrown;  // what the conversion threw, thrown again here
  std::thread t;
  try {
    t = std::thread([&] {
      t_rec = &ch;
      try {
        convert();
      } catch (...) {
        thrown = std::current_exception();
      }
      ch.add(kDone);
      ch.hand_on();
      t_rec = nullptr;
    });
  } catch (const std::system_error&) {
    return false;
  }
  replay(dbcb, ch);
  t.join();
  if (thrown) std::rethrow_exception(thrown);
  return true;
}

}  // namespace cnvrtr::dxfin::draw
