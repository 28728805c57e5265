/*
 * Positioned reads and writes on open descriptors: pread and pwrite never move the file offset, so
 * one descriptor can serve several of these calls in turn. Each loop retries a call interrupted by
 * a signal and resumes a short read or write where it stopped. CopyBytes goes through WriteAll one
 * chunk of kChunk bytes at a time. ReadFromStart runs the Read step hook before each piece, and
 * Holds compares the file's start with the given bytes.
 */
#include "platform/files/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <unistd.h>

#include "platform/files/SaveSteps.h"

namespace clt::files {

// Meaningful only straight after the call whose result it is given, before anything else can
// change errno.
int Errno(int result) { return result == 0 ? 0 : errno; }

int CopyBytes(int from, off_t fromAt, int to, off_t toAt, off_t length, off_t& copied) {
  std::string chunk(kChunk, '\0');
  for (copied = 0; length < 0 || copied < length;) {
    // With a length, the last piece is cut to what remains: 100000 bytes go as 65536, then 34464.
    const size_t want = length < 0 ? chunk.size() : size_t(std::min<off_t>(off_t(chunk.size()), length - copied));
    const ssize_t n = ::pread(from, chunk.data(), want, fromAt + copied);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // An end of file finishes a copy to the end; with a length it means the source was shorter
    // than asked.
    if (n == 0) return length < 0 ? 0 : EIO;
    if (const int err = WriteAll(to, std::string_view(chunk.data(), size_t(n)), toAt + copied)) return err;
    copied += n;
  }
  return 0;
}

int WriteAll(int fd, std::string_view bytes, off_t at) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes would loop for ever, so it counts as EIO.
    if (n <= 0) return n < 0 ? errno : EIO;
    done += size_t(n);
  }
  return 0;
}

int ReadExactly(int fd, char* into, size_t size, off_t at) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, into + done, size - done, at + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += size_t(n);
  }
  return 0;
}

int ReadFromStart(int fd, uint64_t most, std::string& bytes) {
  bytes.clear();
  while (bytes.size() < most) {
    const size_t used = bytes.size();
    // With most 100000, the pieces are 65536 and then 34464 bytes; a shorter read just goes round
    // again for the rest.
    const size_t want = size_t(std::min<uint64_t>(kChunk, most - used));
    if (const int err = StepHook(SaveStep::Read)) return err;
    bytes.resize(used + want);
    ssize_t n;
    do n = ::pread(fd, bytes.data() + used, want, off_t(used));
    while (n < 0 && errno == EINTR);
    const int err = n < 0 ? errno : 0;
    // Drops the unread tail of the piece, so bytes holds only what was read, even when an error
    // ends the loop.
    bytes.resize(used + size_t(std::max<ssize_t>(n, 0)));
    // End of file ends the read with 0; a failed read gives its errno.
    if (n <= 0) return err;
  }
  return 0;
}

Holding Holds(int fd, std::string_view bytes, Extent extent) {
  const bool more = extent == Extent::AtLeast;
  std::string chunk(kChunk, '\0');
  size_t at = 0;
  // Exactly reads on to the file's end, so any extra bytes give a mismatch; AtLeast stops once all
  // of bytes has been compared.
  while (!more || at < bytes.size()) {
    const size_t want = more ? std::min(chunk.size(), bytes.size() - at) : chunk.size();
    const ssize_t n = ::pread(fd, chunk.data(), want, off_t(at));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {errno, false};
    if (n == 0) break;
    // A mismatch gives err 0 and holds false.
    if (bytes.substr(at, size_t(n)) != std::string_view(chunk.data(), size_t(n))) return {};
    at += size_t(n);
  }
  return {0, at == bytes.size()};
}

}  // namespace clt::files
