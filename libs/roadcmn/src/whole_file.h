// Whole-file reads and replacements of the road library's small record
// files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace road {

// The host path of a suite path; empty when it cannot be had.
std::filesystem::path host_file(std::string_view suite_path);
// The file's bytes (at most `limit`); nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> read_whole(const std::filesystem::path& file, size_t limit);
// Replaces the file whole with `bytes` (qor::FileReplacement); false when
// it was not replaced (the file is as it was).
bool replace_whole(const std::filesystem::path& file, std::span<const uint8_t> bytes);

}  // namespace road
