/*
 * Makes a save in place recoverable. WriteJournal copies the file's old bytes and then the new
 * ones after a fixed-width text header holding the file's device, inode, both lengths and CRC-32
 * sums. PointTo then records the journal's path in an extended attribute of the file. On a later
 * open or save, FoundJournal follows that attribute, checks the journal against the file, and
 * compares the file block by block with the old and new bytes to reach a Verdict. PutBack restores
 * the old bytes, and Drop removes the journal and the pointer.
 */
#include "platform/Journal.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <zlib.h>

#include "platform/FileAcl.h"
#include "platform/SharedFile.h"
#include "platform/TextFile.h"

namespace clt::files {

namespace {

// The header: what the journal was made for, in fixed-width text.
struct Header {
  // Compared with the opened file's fstat in Look and IsJournalOfAnother, so that a journal is
  // matched to one file.
  uint64_t dev = 0, ino = 0;
  uint64_t oldSize = 0, newSize = 0;
  uint32_t oldSum = 0, newSum = 0;  // CRC-32 of each
};

// The zero-padded fields, 20 decimal and 8 hex digits, give every header the same length, so
// kHeaderSize, measured on a default header, is where the old bytes start in any journal.
constexpr const char* kHeaderFormat =
    "CLT-SAVE-JOURNAL 1\nfile %020" PRIu64 " %020" PRIu64 "\nold %020" PRIu64 " %08" PRIx32 "\nnew %020" PRIu64
    " %08" PRIx32 "\n";

std::string HeaderText(const Header& h) {
  char text[256];
  const int n = std::snprintf(text, sizeof text, kHeaderFormat, h.dev, h.ino, h.oldSize, h.oldSum, h.newSize, h.newSum);
  return std::string(text, size_t(n));
}

const size_t kHeaderSize = HeaderText({}).size();

// The header at the start of `fd`: false where there is none, or where its
// text is not exactly what a save writes.
bool ReadHeader(int fd, Header& h) {
  std::string text(kHeaderSize, '\0');
  if (ReadExactly(fd, text.data(), text.size(), 0) != 0) return false;
  // The round trip through HeaderText rejects text that sscanf accepts loosely, such as shorter
  // numbers, extra blanks or upper-case hex.
  if (std::sscanf(text.c_str(), "CLT-SAVE-JOURNAL 1\nfile %20" SCNu64 " %20" SCNu64 "\nold %20" SCNu64 " %8" SCNx32
                  "\nnew %20" SCNu64 " %8" SCNx32,
                  &h.dev, &h.ino, &h.oldSize, &h.oldSum, &h.newSize, &h.newSum) != 6)
    return false;
  return HeaderText(h) == text;
}

uint32_t Sum(uint32_t sum, std::string_view bytes) {
  return uint32_t(::crc32(uLong(sum), reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// The checksum of `size` bytes of `fd` at `at`; false where they cannot be read.
bool SumOf(int fd, off_t at, uint64_t size, uint32_t& sum) {
  std::string chunk(kChunk, '\0');
  // Starts from crc32's initial value, so chaining over the chunks gives the sum of the whole
  // range.
  sum = Sum(0, {});
  for (uint64_t done = 0; done < size;) {
    const size_t n = size_t(std::min<uint64_t>(chunk.size(), size - done));
    if (ReadExactly(fd, chunk.data(), n, at + off_t(done)) != 0) return false;
    sum = Sum(sum, std::string_view(chunk.data(), n));
    done += n;
  }
  return true;
}

// The block of a mixture: a write that a kill or a power cut breaks leaves
// whole pages of the old or of the new bytes.
constexpr uint64_t kBlock = 4096;

}  // namespace

// ---- the save ----

int WriteJournal(int journal, int fd, const struct stat& st, std::string_view newBytes, off_t& oldSize) {
  Header h;
  h.dev = uint64_t(st.st_dev);
  h.ino = uint64_t(st.st_ino);
  h.oldSum = Sum(0, {});
  std::string chunk(kChunk, '\0');
  // Reads from offset 0 until pread returns 0, so oldSize is the number of bytes actually copied
  // rather than taken from st; EINTR retries the same offset.
  for (oldSize = 0;;) {
    const ssize_t n = ::pread(fd, chunk.data(), chunk.size(), oldSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    const std::string_view got(chunk.data(), size_t(n));
    // The old bytes go right after the room left for the header, and the header itself is written
    // last at offset 0.
    if (const int err = WriteAll(journal, got, off_t(kHeaderSize) + oldSize)) return err;
    h.oldSum = Sum(h.oldSum, got);
    oldSize += n;
  }
  h.oldSize = uint64_t(oldSize);
  h.newSize = newBytes.size();
  for (size_t at = 0; at < newBytes.size(); at += kChunk) h.newSum = Sum(h.newSum, newBytes.substr(at, kChunk));
  if (const int err = WriteAll(journal, newBytes, off_t(kHeaderSize) + oldSize)) return err;
  // The header is written only after both byte runs, and its checksums let Look reject a journal
  // whose bytes did not all arrive.
  if (const int err = WriteAll(journal, HeaderText(h), 0)) return err;
  return Errno(::fsync(journal));
}

int PutBackFrom(int journal, int fd, off_t oldSize) {
  off_t copied = 0;
  // Copies oldSize bytes from just past the header to the file's start; the ftruncate then drops
  // any tail that longer new bytes left behind.
  int err = CopyBytes(journal, off_t(kHeaderSize), fd, 0, oldSize, copied);
  if (err == 0) err = Errno(::ftruncate(fd, oldSize));
  if (err == 0) err = Errno(::fsync(fd));
  return err;
}

int PointTo(int fd, const std::string& absolutePath) {
  if (absolutePath.empty()) return ENOENT;
  // Flags 0 creates or replaces the attribute, and the fsync puts the pointer on disk before the
  // caller goes on.
  if (::fsetxattr(fd, kJournalPointer, absolutePath.data(), absolutePath.size(), 0) != 0) return errno;
  return Errno(::fsync(fd));
}

void Unpoint(int fd, const std::string& absolutePath) {
  // A pointer that now names another journal stays, and a failed removal is ignored.
  if (JournalPointedTo(fd) == absolutePath) (void)::fremovexattr(fd, kJournalPointer);
}

std::string JournalPointedTo(int fd) {
  // A value longer than PATH_MAX makes fgetxattr fail, and a failure or an empty value both give
  // the empty string, which means "points nowhere".
  std::string value(PATH_MAX, '\0');
  const ssize_t n = ::fgetxattr(fd, kJournalPointer, value.data(), value.size());
  if (n <= 0) return {};
  value.resize(size_t(n));
  return value;
}

bool IsJournalOfAnother(int fd, const struct stat& file) {
  Header h;
  // False for a file without a valid header, so only a real journal of a different device or inode
  // counts.
  return ReadHeader(fd, h) && (h.dev != uint64_t(file.st_dev) || h.ino != uint64_t(file.st_ino));
}

// ---- an open, or a later save ----

FoundJournal::FoundJournal(int fd, uint64_t largestFile) { verdict_ = Look(fd, largestFile); }

FoundJournal::~FoundJournal() {
  if (journal_ >= 0) ::close(journal_);
}

Verdict FoundJournal::Look(int fd, uint64_t largest) {
  path_ = JournalPointedTo(fd);
  if (path_.empty()) return Verdict::None;
  // A relative path, or one holding a NUL that c_str would cut short, cannot name a journal, so it
  // is treated like a missing one.
  if (path_[0] != '/' || path_.find('\0') != std::string::npos) return Verdict::Gone;
  struct stat file, named;
  if (::fstat(fd, &file) != 0) return Verdict::NotUsed;
  // Looked at before it is opened: a device may act on an open.
  if (::lstat(path_.c_str(), &named) != 0)
    return errno == ENOENT || errno == ENOTDIR ? Verdict::Gone : Verdict::NotUsed;
  if (!S_ISREG(named.st_mode)) return Verdict::NotUsed;
  // O_NOFOLLOW refuses a link swapped in after lstat, and O_NONBLOCK keeps a FIFO from blocking.
  // The dev/ino comparison below confirms that this is the file lstat saw.
  journal_ = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (journal_ < 0) return errno == ENOENT ? Verdict::Gone : Verdict::NotUsed;
  struct stat st;
  Header h;
  // The size bound is checked before any read, so an oversized journal is never summed. A journal
  // owned by another user counts only where that user may write the file.
  if (::fstat(journal_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_dev != named.st_dev ||
      st.st_ino != named.st_ino || uint64_t(st.st_size) > kHeaderSize + 2 * largest ||
      (st.st_uid != file.st_uid && !MayWrite(AclOf(fd, file), file, st.st_uid)) || !ReadHeader(journal_, h))
    return Verdict::NotUsed;
  const uint64_t fileSize = uint64_t(file.st_size);
  // The lengths must add up exactly to the journal's size, and the file must now have the old or
  // the new length; for example, old 10, new 20 and a 15-byte file give NotUsed.
  if (h.dev != uint64_t(file.st_dev) || h.ino != uint64_t(file.st_ino) || h.oldSize > largest || h.newSize > largest ||
      uint64_t(st.st_size) != kHeaderSize + h.oldSize + h.newSize || (fileSize != h.oldSize && fileSize != h.newSize))
    return Verdict::NotUsed;
  uint32_t oldSum = 0, newSum = 0;
  if (!SumOf(journal_, off_t(kHeaderSize), h.oldSize, oldSum) || oldSum != h.oldSum ||
      !SumOf(journal_, off_t(kHeaderSize + h.oldSize), h.newSize, newSum) || newSum != h.newSum)
    return Verdict::NotUsed;
  oldSize_ = h.oldSize;

  // Block by block: the old bytes (zeros past their end, where the file was
  // made longer before the new bytes went in), or the new ones (followed by
  // the old ones past the new end, where the file was not cut yet).
  bool allOld = fileSize == h.oldSize, allNew = fileSize == h.newSize, mixture = true;
  std::string now(kChunk, '\0'), old(kChunk, '\0'), neu(kChunk, '\0');
  // Stops early once no verdict is still possible.
  for (uint64_t at = 0; at < fileSize && (mixture || allOld || allNew); at += kChunk) {
    const uint64_t n = std::min<uint64_t>(kChunk, fileSize - at);
    // These are how many bytes of this chunk fall within the old and the new bytes; past the old
    // end, old keeps the zeros from the fill.
    const uint64_t oldN = h.oldSize > at ? std::min(n, h.oldSize - at) : 0;
    const uint64_t newN = h.newSize > at ? std::min(n, h.newSize - at) : 0;
    std::fill(old.begin(), old.end(), '\0');
    if (ReadExactly(fd, now.data(), size_t(n), off_t(at)) != 0 ||
        ReadExactly(journal_, old.data(), size_t(oldN), off_t(kHeaderSize + at)) != 0 ||
        ReadExactly(journal_, neu.data(), size_t(newN), off_t(kHeaderSize + h.oldSize + at)) != 0)
      return Verdict::NotUsed;
    for (uint64_t b = 0; b < n; b += kBlock) {
      const uint64_t e = std::min(n, b + kBlock);
      const bool isOld = std::memcmp(now.data() + b, old.data() + b, e - b) == 0;
      // With newN 5000 and the block at 4096 to 8192, newEnd is 5000, so 904 bytes are compared
      // with the new bytes and the remaining 3192 with the old ones.
      const uint64_t newEnd = std::clamp(newN, b, e);  // the new bytes' part of the block
      const bool isNew = std::memcmp(now.data() + b, neu.data() + b, newEnd - b) == 0 &&
                         std::memcmp(now.data() + newEnd, old.data() + newEnd, e - newEnd) == 0;
      // allOld and allNew need every block to match the same side; a mixture needs each block to
      // match only one side.
      allOld = allOld && isOld;
      allNew = allNew && isNew;
      mixture = mixture && (isOld || isNew);
    }
  }
  // Whole wins where both hold, for example where the old and new bytes are equal.
  if (allOld || allNew) return Verdict::Whole;
  return mixture ? Verdict::Mixture : Verdict::NotUsed;
}

int FoundJournal::ReadOld(std::string& into) const {
  // oldSize_ is set only once the checksums match; before that it is 0.
  into.assign(size_t(oldSize_), '\0');
  return ReadExactly(journal_, into.data(), into.size(), off_t(kHeaderSize));
}

int FoundJournal::PutBack(int fd) const { return PutBackFrom(journal_, fd, off_t(oldSize_)); }

void FoundJournal::Drop(int fd) const {
  // SyncFolder runs only after a successful unlink, so that the removal reaches the disk. Unpoint
  // runs either way and checks that the pointer still names path_.
  struct stat st, now;
  // Removed only while its name still leads to the journal looked at.
  if (journal_ >= 0 && ::fstat(journal_, &st) == 0 && ::lstat(path_.c_str(), &now) == 0 && now.st_dev == st.st_dev &&
      now.st_ino == st.st_ino && ::unlink(path_.c_str()) == 0)
    SyncFolder(FolderOf(path_));
  Unpoint(fd, path_);
}

// ---- what the user is told ----

std::string RestoredNotice(const std::string& path, const std::string& journal) {
  // Shown after the old bytes were copied back into the file.
  return "ファイル「" + path + "」の前回の保存は途中で中断されていました。保存前の内容をファイル「" + journal +
         "」から元に戻しました。";
}

std::string OpenedFromJournalNotice(const std::string& path, const std::string& journal, bool readOnlyDrive) {
  return "ファイル「" + path + "」の前回の保存は途中で中断されています。" +
         (readOnlyDrive ? "このファイルは読み取り専用のドライブにあるため、" : "このファイルに書き込む権限がないため、") +
         "保存前の内容をファイル「" + journal + "」から開きました。どちらのファイルもそのままにしてあります。";
}

std::string NotUsedNotice(const std::string& path, const std::string& journal) {
  return "ファイル「" + path + "」の以前の保存が残したファイル「" + journal +
         "」が見つかりましたが、このファイルの保存前の内容と確かめられないため使いませんでした。ファイルは今の内容のまま"
         "開きます。どちらのファイルもそのままにしてあります。";
}

// IoReasonText(err) gives the reason, and the notice ends with where the old bytes can still be
// found.
std::string RollBackFailed(const std::string& journal, int err) {
  return "前回の保存が途中で中断されたため元の内容に戻そうとしましたが、" + IoReasonText(err) +
         "保存前の内容はファイル「" + journal + "」にあります。";
}

}  // namespace clt::files
