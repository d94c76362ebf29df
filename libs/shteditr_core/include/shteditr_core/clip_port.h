// The system clipboard as the editor sees it: formats by number (text,
// enhanced metafile, registered names), each call opening and closing the
// clipboard itself. `WorkspaceClipboard` is the workspace's clipboard
// (platform/clipboard) that every program of the suite shares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shted {

inline constexpr uint32_t kClipText = 1;
inline constexpr uint32_t kClipEnhMetafile = 14;

class ClipboardPort {
 public:
  virtual ~ClipboardPort() = default;
  // Empties the clipboard and takes it over; false when it cannot be opened.
  virtual bool Empty() = 0;
  // Puts the bytes as the format beside what is there.
  virtual bool Put(uint32_t format, const std::string& bytes) = 0;
  // The bytes of the format; false when it is not there.
  virtual bool Get(uint32_t format, std::string& bytes) = 0;
  virtual bool Has(uint32_t format) = 0;
  // The formats on the clipboard, in the order they were put.
  virtual std::vector<uint32_t> Formats() = 0;
  // The name of a registered format, cut to `cap` - 1 bytes ("" for the
  // standard ones).
  virtual std::string FormatName(uint32_t format, int32_t cap) = 0;
  // The number of a registered name (0 when it cannot be registered).
  virtual uint32_t Register(const std::string& name) = 0;
};

class WorkspaceClipboard : public ClipboardPort {
 public:
  bool Empty() override;
  bool Put(uint32_t format, const std::string& bytes) override;
  bool Get(uint32_t format, std::string& bytes) override;
  bool Has(uint32_t format) override;
  std::vector<uint32_t> Formats() override;
  std::string FormatName(uint32_t format, int32_t cap) override;
  uint32_t Register(const std::string& name) override;
};

}  // namespace shted
