// Shared pieces of the writer, the join and the reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace y1cpdb {

// The host file of a suite path; empty when refused.
std::string host_file(const char* suite_path);
// The whole file; false when it cannot be read.
bool read_all(const std::string& host, std::vector<uint8_t>* out);
// Length of the well-formed part of extension bytes (head and whole
// records); 0 when the head is missing.
size_t valid_length(const std::vector<uint8_t>& bytes);

}  // namespace y1cpdb
