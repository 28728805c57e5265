// Files that several processes open and save at once: the locks that keep
// saves and opens of one file apart, the journal of a save in place, and the
// steps on the file system that the reader and the saver share. Used by the
// CP932 text files only; errors are errno values.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace clt::files {

constexpr size_t kChunk = 64 * 1024;

// The reasons of a lock held past the wait: for an open, for a save.
extern const char* const kSavingNow;
extern const char* const kInUseNow;

int Errno(int result);  // 0 for a result of 0, else errno
std::string NotARegularFile(mode_t mode);
std::string FolderOf(const std::string& path);
// The file a save to `path` replaces (symbolic links followed); throws
// EInOutError, `failure` followed by the reason.
std::string SaveTarget(const std::string& path, const std::string& failure);
// Opens a regular file without waiting; -1, errno and `refused` set, else.
int OpenRegular(const std::string& path, int flags, std::string& refused);
// flock `op` within the lock wait: 0, EWOULDBLOCK or the errno.
int LockWithin(int fd, int op);
bool SameFile(int fd, const std::string& path);
bool Exists(const std::string& path);
std::string JournalPath(const std::string& target);
void SyncFolder(const std::string& folder);
int CopyBytes(int from, int to, off_t& size);
// The journal's bytes back into `fd`, flushed, and the journal removed.
int RollBack(int fd, const std::string& journal, bool& restored);
std::string RollBackFailed(const std::string& journal, int err);
// Every extended attribute of `from` onto `to`; false where one could not be.
bool CopyAttributes(const std::string& from, int to);

}  // namespace clt::files
