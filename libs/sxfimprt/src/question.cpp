/*
 * Puts a message on standard error and into the conversion log without waiting for a reply: the
 * answer is a stored registry value, or the caller's default when none is set.
 */
#include <sxfimprt/question.h>

#include <qcore/settings.h>
#include <qcore/text.h>

#include <cstdio>

namespace sxfimprt {

int ask_question(const ConversionLog& log, const std::string& text, const char* caption, int default_answer) {
  std::fprintf(stderr, "%s: %s\n", qor::cp932_to_utf8(caption).c_str(), qor::cp932_to_utf8(text).c_str());
  log.write("ERROR", "MESSAGE", text);
  const auto answer = qor::reg::get_dword(qor::reg::Hive::CurrentUser, "SOFTWARE\\Qor\\SXFIMPRT", "Answer");
  return answer ? static_cast<int>(*answer) : default_answer;
}

}  // namespace sxfimprt
