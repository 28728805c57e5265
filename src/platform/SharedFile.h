// The steps on the file system that the opens and the saves of a file share:
// where a save goes (links followed), opening a regular file without
// waiting, and copying, writing and flushing bytes. Errors are errno values.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace clt::files {

constexpr size_t kChunk = 64 * 1024;

int Errno(int result);  // 0 for a result of 0, else errno
std::string NotARegularFile(mode_t mode);
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
// The file a save to `path` replaces (symbolic links followed); throws
// EInOutError, `failure` followed by the reason.
std::string SaveTarget(const std::string& path, const std::string& failure);
// Opens a regular file without waiting; -1, errno and `refused` set, else.
int OpenRegular(const std::string& path, int flags, std::string& refused);
bool SameFile(int fd, const std::string& path);
bool Exists(const std::string& path);
void SyncFolder(const std::string& folder);
// `length` bytes of `from` at `fromAt` (to its end where `length` is -1)
// into `to` at `toAt`; `copied` gets the bytes copied. 0 or the errno.
int CopyBytes(int from, off_t fromAt, int to, off_t toAt, off_t length, off_t& copied);
// All of `bytes` into `fd` at `at`: 0 or the errno.
int WriteAll(int fd, std::string_view bytes, off_t at);
// Exactly `size` bytes of `fd` at `at` into `into`: 0, the errno, or EIO
// where the file ends before.
int ReadExactly(int fd, char* into, size_t size, off_t at);

}  // namespace clt::files
