#include "command.h"

#include <cctype>

#include "qcore/text.h"

namespace unlha {

namespace {

// The blank-separated words of the text; a word in double quotation marks
// keeps its blanks (the marks are dropped). False when a mark is not
// closed. Neither a blank nor a quotation mark is ever a trail byte.
bool SplitWords(std::string_view text, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    bool quoted = false;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '"') {
        quoted = !quoted;
        ++i;
        continue;
      }
      if (!quoted && (c == ' ' || c == '\t')) break;
      if (qor::is_lead(static_cast<uint8_t>(c)) && i + 1 < text.size()) {
        word += text.substr(i, 2);
        i += 2;
        continue;
      }
      word += c;
      ++i;
    }
    if (quoted) return false;
    words.push_back(std::move(word));
  }
  return true;
}

// One word of switches after "-": c, m, n, and x with an optional 0 or 1.
bool ReadSwitches(std::string_view word, Command& command) {
  if (word.size() < 2) return false;
  for (size_t i = 1; i < word.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
    if (c == 'c' || c == 'm' || c == 'n') continue;
    if (c != 'x') return false;
    command.stored_folders = true;
    if (i + 1 < word.size() && (word[i + 1] == '0' || word[i + 1] == '1')) {
      command.stored_folders = word[i + 1] == '1';
      ++i;
    }
  }
  return true;
}

}  // namespace

bool ParseCommand(std::string_view text, Command& command) {
  command = Command();
  std::vector<std::string> words;
  if (!SplitWords(text, words) || words.empty()) return false;
  const std::string& verb = words[0];
  if (verb.size() != 1) return false;
  command.letter = static_cast<char>(std::tolower(static_cast<unsigned char>(verb[0])));
  if (command.letter != 'a' && command.letter != 'x') return false;
  for (size_t i = 1; i < words.size(); ++i) {
    if (command.paths.empty() && !words[i].empty() && words[i][0] == '-') {
      if (!ReadSwitches(words[i], command)) return false;
      continue;
    }
    if (words[i].empty()) return false;
    command.paths.push_back(words[i]);
  }
  if (command.paths.size() < 2) return false;
  return command.letter == 'a' || command.paths.size() == 2;
}

}  // namespace unlha
