// The library's folder browser: BrowseForFolder with its caption, prompt
// and flags, over the data root when no folder is given.
#include <cstring>

#include "browsefolder/browsefolder.h"
#include "extrdmgr/data_dialog.h"
#include "qcore/text.h"

namespace extrdmgr {

int32_t FolderDialog(QWidget* owner, char* path) {
  if (path == nullptr) return 0;
  if (path[0] == 0) {
    std::string root;
    GetRootFolder(root);
    root.resize(qor::safe_cut(root, kPathBuffer - 1));
    std::memcpy(path, root.c_str(), root.size() + 1);
  }
  const std::string caption = qor::utf8_to_cp932("抽出フォルダ選択");
  const std::string prompt = qor::utf8_to_cp932("フォルダを選択してください...");
  return BrowseForFolder(owner, path, path, caption.c_str(), "", prompt.c_str(),
                         kBifReturnOnlyFsDirs | kBifNewDialogStyle);
}

}  // namespace extrdmgr
