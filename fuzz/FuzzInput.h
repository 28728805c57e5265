// How a fuzz input becomes a project file. Byte 0 picks the mode:
//   even: the remaining bytes are a whole file;
//   odd:  bytes 1..4 give an offset into a valid project file, and the rest
//         overwrites it from there (so that small inputs reach every group
//         of a full-length file).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace clt::fuzz {

// `size` must be at least 1.
inline std::string FileFromInput(const uint8_t* data, size_t size, const std::string& valid) {
  if ((data[0] & 1) == 0 || size < 5) return std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  uint32_t offset;
  std::memcpy(&offset, data + 1, sizeof offset);
  std::string file = valid;
  offset %= uint32_t(file.size());
  const size_t n = std::min(size - 5, file.size() - offset);
  file.replace(offset, n, reinterpret_cast<const char*>(data) + 5, n);
  return file;
}

}  // namespace clt::fuzz
