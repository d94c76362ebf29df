// The folder browser: a modal, non-native folder dialog over the folders of
// the workspace's drives, with a caption, a prompt above the tree, a root
// folder and a start folder. One module, compiled into every program and
// library that lets the user pick a folder.
//
// Texts are code page 932; folders are suite paths ("C:\RASTER"). The tree
// shows the folders under the root (an empty root: every drive of the
// workspace); the start folder is selected when the dialog opens. With
// kBifStatusText the status line shows the selected folder's path; OK is
// enabled only while that path is not empty (a folder of a drive).
#pragma once

#include <cstdint>

class QWidget;

inline constexpr uint32_t kBifReturnOnlyFsDirs = 0x0001;
inline constexpr uint32_t kBifStatusText = 0x0004;
inline constexpr uint32_t kBifNewDialogStyle = 0x0040;

// 1 when the user chose a folder (its suite path copied into `result`, 260
// bytes, cut between characters; `result` may be the start folder's own
// buffer), else 0 (`result` untouched). Needs a QApplication.
int32_t BrowseForFolder(QWidget* owner, const char* start, char* result, const char* caption,
                        const char* root, const char* prompt, uint32_t flags);

