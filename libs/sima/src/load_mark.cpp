// The mark of a SIMA load on the session's stores.
#include "sima/load_mark.h"

#include <fstream>

#include "qcore/file_replace.h"
#include "qcore/owner.h"
#include "y4edbdll/entity_store.h"

namespace sima {

namespace {

qor::fs::path mark_path() {
  const qor::fs::path dir = qor::edb::EntityStore::default_dir();
  return dir.empty() ? dir : dir / "SIMALOAD.RUN";
}

}  // namespace

bool mark_load(const std::string& file) {
  const qor::fs::path p = mark_path();
  if (p.empty()) return false;
  std::error_code ec;
  qor::fs::create_directories(p.parent_path(), ec);
  qor::own_replacements_of(p);
  return qor::replace_whole(p, qor::owner_tag(qor::self_owner()) + "\n" + file + "\n", ".part");
}

void unmark_load() {
  const qor::fs::path p = mark_path();
  std::error_code ec;
  if (!p.empty()) qor::fs::remove(p, ec);
}

bool cut_load(std::string& file) {
  const qor::fs::path p = mark_path();
  if (p.empty()) return false;
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::string tag;
  std::getline(in, tag);
  std::getline(in, file);
  qor::Owner owner;
  // A mark that does not read is a mark all the same: its load did not end.
  return !(qor::parse_owner_tag(tag, owner) && qor::owner_alive(owner));
}

std::vector<std::string> cut_load_message(const std::string& file) {
  return {"前回の読み込みが途中で終わっています", file,
          "データは途中までしか読み込まれていません．もう一度読み込んでください"};
}

}  // namespace sima
