/*
 * Writes and reads the journal of a save in place: a fixed-width text header with the file's
 * device and inode, and the old and new lengths with their CRC-32 sums, then the old bytes, then
 * the new ones. WriteJournal writes the header only after the bytes it sums, and PutBackFrom
 * copies the old bytes back over the file.
 */
#include "platform/files/Journal.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <unistd.h>
#include <zlib.h>

#include "platform/files/FileBytes.h"

namespace clt::files {

namespace {

// Every number is zero-padded to a fixed width, so all headers have the same length whatever their
// values.
constexpr const char* kHeaderFormat =
    "CLT-SAVE-JOURNAL 1\nfile %020" PRIu64 " %020" PRIu64 "\nold %020" PRIu64 " %08" PRIx32 "\nnew %020" PRIu64
    " %08" PRIx32 "\n";

std::string HeaderText(const JournalHeader& h) {
  char text[256];
  const int n = std::snprintf(text, sizeof text, kHeaderFormat, h.dev, h.ino, h.oldSize, h.oldSum, h.newSize, h.newSum);
  return std::string(text, size_t(n));
}

uint32_t Sum(uint32_t sum, std::string_view bytes) {
  return uint32_t(::crc32(uLong(sum), reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

}  // namespace

// Measured from a default header; the fixed widths make every header this long.
const size_t kHeaderSize = HeaderText({}).size();

bool ReadHeader(int fd, JournalHeader& h) {
  std::string text(kHeaderSize, '\0');
  if (ReadExactly(fd, text.data(), text.size(), 0) != 0) return false;
  if (std::sscanf(text.c_str(), "CLT-SAVE-JOURNAL 1\nfile %20" SCNu64 " %20" SCNu64 "\nold %20" SCNu64 " %8" SCNx32
                  "\nnew %20" SCNu64 " %8" SCNx32,
                  &h.dev, &h.ino, &h.oldSize, &h.oldSum, &h.newSize, &h.newSum) != 6)
    return false;
  // Formatting the parsed values again and comparing rejects text that sscanf accepts but a save
  // never writes, such as uppercase hex digits or a shorter field padded with spaces.
  return HeaderText(h) == text;
}

bool SumOf(int fd, off_t at, uint64_t size, uint32_t& sum) {
  std::string chunk(kChunk, '\0');
  sum = Sum(0, {});
  for (uint64_t done = 0; done < size;) {
    const size_t n = size_t(std::min<uint64_t>(chunk.size(), size - done));
    if (ReadExactly(fd, chunk.data(), n, at + off_t(done)) != 0) return false;
    sum = Sum(sum, std::string_view(chunk.data(), n));
    done += n;
  }
  return true;
}

int WriteJournal(int journal, int fd, const struct stat& st, std::string_view newBytes, off_t& oldSize) {
  JournalHeader h;
  h.dev = uint64_t(st.st_dev);
  h.ino = uint64_t(st.st_ino);
  h.oldSum = Sum(0, {});
  std::string chunk(kChunk, '\0');
  // The old bytes are read until end of file instead of up to st.st_size, so oldSize is what was
  // actually copied. A read cut short by a signal is retried.
  for (oldSize = 0;;) {
    const ssize_t n = ::pread(fd, chunk.data(), chunk.size(), oldSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    const std::string_view got(chunk.data(), size_t(n));
    if (const int err = WriteAll(journal, got, off_t(kHeaderSize) + oldSize)) return err;
    h.oldSum = Sum(h.oldSum, got);
    oldSize += n;
  }
  h.oldSize = uint64_t(oldSize);
  h.newSize = newBytes.size();
  // Summed in kChunk pieces because Sum narrows the length to zlib's uInt, which could not hold a
  // very large string in one call.
  for (size_t at = 0; at < newBytes.size(); at += kChunk) h.newSum = Sum(h.newSum, newBytes.substr(at, kChunk));
  if (const int err = WriteAll(journal, newBytes, off_t(kHeaderSize) + oldSize)) return err;
  if (const int err = WriteAll(journal, HeaderText(h), 0)) return err;
  return Errno(::fsync(journal));
}

// For example, old bytes of 100 over a file now 300 long: the copy writes bytes 0 to 99, and the
// truncate to 100 removes the new bytes beyond them.
int PutBackFrom(int journal, int fd, off_t oldSize) {
  off_t copied = 0;
  int err = CopyBytes(journal, off_t(kHeaderSize), fd, 0, oldSize, copied);
  if (err == 0) err = Errno(::ftruncate(fd, oldSize));
  if (err == 0) err = Errno(::fsync(fd));
  return err;
}

}  // namespace clt::files
