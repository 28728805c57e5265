// The journal of a save in place: before the first byte of the file is
// overwritten, its old bytes and the new ones are written beside it after a
// header that names the file, and an extended attribute of the file (which
// every name of it shares) points to the journal until the new bytes are on
// the disk (JournalPointer.h). Its format, written and read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace clt::files {

// The header: what the journal was made for, in fixed-width text.
struct JournalHeader {
  uint64_t dev = 0, ino = 0;
  uint64_t oldSize = 0, newSize = 0;
  uint32_t oldSum = 0, newSum = 0;  // CRC-32 of each
};
// Its length; the old bytes follow it, then the new ones.
extern const size_t kHeaderSize;
// The header at the start of `fd`: false where there is none, or where its
// text is not exactly what a save writes.
bool ReadHeader(int fd, JournalHeader& h);
// The checksum of `size` bytes of `fd` at `at`; false where they cannot be read.
bool SumOf(int fd, off_t at, uint64_t size, uint32_t& sum);

// The header, the old bytes of the file open as `fd` (whose status is
// `st`) and `newBytes` into `journal`, flushed: 0 or the errno. `oldSize`
// gets the old bytes' length.
int WriteJournal(int journal, int fd, const struct stat& st, std::string_view newBytes, off_t& oldSize);
// The old bytes of `journal` back into `fd`, cut to their length and
// flushed: 0 or the errno.
int PutBackFrom(int journal, int fd, off_t oldSize);

}  // namespace clt::files
