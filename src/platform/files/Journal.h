// The journal of a save in place: before the first byte of the file is
// overwritten, its old bytes and the new ones are written beside it after a
// header that names the file, and an extended attribute of the file (which
// every name of it shares) points to the journal until the new bytes are on
// the disk. Its format, and the pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace clt::files {

// The attribute that points to the journal: its name, in the folder of
// the name that the save went through.
constexpr const char* kJournalPointer = "user.clt.journal";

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
// Points the file open as `fd` to its journal `name` (beside the name the
// save went through), on the disk: 0 or the errno.
int PointTo(int fd, const std::string& name);
// Takes the pointer away where it still names `name` and this user may.
void Unpoint(int fd, const std::string& name);
// What the pointer of the file open as `fd` holds; empty where none.
std::string JournalPointedTo(int fd);
// Whether `name` has the form of the name of a save's file beside its
// target, ".NAME~XXXXXX": no folder in it, nothing but a name.
bool IsBesideName(const std::string& name);

}  // namespace clt::files
