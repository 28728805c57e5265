// Copying, writing and reading exact runs of bytes of open files, as the
// opens and the saves of a shared file do. Errors are errno values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace clt::files {

constexpr size_t kChunk = 64 * 1024;

int Errno(int result);  // 0 for a result of 0, else errno
// `length` bytes of `from` at `fromAt` (to its end where `length` is -1)
// into `to` at `toAt`; `copied` gets the bytes copied. 0 or the errno.
int CopyBytes(int from, off_t fromAt, int to, off_t toAt, off_t length, off_t& copied);
// All of `bytes` into `fd` at `at`: 0 or the errno.
int WriteAll(int fd, std::string_view bytes, off_t at);
// Exactly `size` bytes of `fd` at `at` into `into`: 0, the errno, or EIO
// where the file ends before.
int ReadExactly(int fd, char* into, size_t size, off_t at);
// The bytes of `fd` from its start to its end, or the first `most` where it
// has more, a piece at a time (the step Read of an open before each piece):
// 0 or the errno.
int ReadFromStart(int fd, uint64_t most, std::string& bytes);
// How much of a file Holds looks for.
enum class Extent {
  Exactly,  // these bytes, and the file ends with them
  AtLeast,  // these bytes, maybe followed by more
};
// What Holds found: whether the file holds the bytes, or the errno of a
// read that failed (then `holds` is false).
struct Holding {
  int err = 0;
  bool holds = false;
};
// Whether `fd` holds `bytes` from its start, to `extent`.
Holding Holds(int fd, std::string_view bytes, Extent extent);

}  // namespace clt::files
