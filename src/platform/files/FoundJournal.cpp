#include "platform/files/FoundJournal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/BesideFile.h"
#include "platform/files/FileAcl.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FilePaths.h"
#include "platform/files/Folder.h"
#include "platform/files/Journal.h"
#include "platform/files/JournalPointer.h"

namespace clt::files {

namespace {

// The block of a mixture: a write that a kill or a power cut breaks leaves
// whole pages of the old or of the new bytes.
constexpr uint64_t kBlock = 4096;

}  // namespace

FoundJournal::FoundJournal(int fd, const struct stat& file, const OpenFolder& folder, std::string name,
                           bool pointed, uint64_t largestFile)
    : folder_(folder), name_(std::move(name)) {
  verdict_ = Look(fd, file, pointed, largestFile);
}

FoundJournal::~FoundJournal() {
  if (journal_ >= 0) ::close(journal_);
}

Verdict FoundJournal::Look(int fd, const struct stat& file, bool pointed, uint64_t largest) {
  const Verdict notUsed = pointed ? Verdict::NotUsed : Verdict::Foreign;
  if (folder_.Fd() < 0 || !IsBesideName(name_)) return notUsed;
  struct stat named;
  // Looked at before it is opened: a device may act on an open.
  if (::fstatat(folder_.Fd(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? Verdict::Gone : notUsed;
  if (!S_ISREG(named.st_mode) || named.st_dev != file.st_dev) return notUsed;
  journal_ = ::openat(folder_.Fd(), name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (journal_ < 0) return errno == ENOENT ? Verdict::Gone : notUsed;
  struct stat st;
  JournalHeader h;
  if (::fstat(journal_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_dev != named.st_dev ||
      st.st_ino != named.st_ino || uint64_t(st.st_size) > kHeaderSize + 2 * largest ||
      (st.st_uid != file.st_uid && !MayWrite(AclOf(fd, file), file, st.st_uid)) || !ReadHeader(journal_, h) ||
      h.ino != uint64_t(file.st_ino))
    return notUsed;
  // The header names this file: a journal of a save of it, pointed to or not.
  const uint64_t fileSize = uint64_t(file.st_size);
  if (h.oldSize > largest || h.newSize > largest ||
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
  for (uint64_t at = 0; at < fileSize && (mixture || allOld || allNew); at += kChunk) {
    const uint64_t n = std::min<uint64_t>(kChunk, fileSize - at);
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
      const uint64_t newEnd = std::clamp(newN, b, e);  // the new bytes' part of the block
      const bool isNew = std::memcmp(now.data() + b, neu.data() + b, newEnd - b) == 0 &&
                         std::memcmp(now.data() + newEnd, old.data() + newEnd, e - newEnd) == 0;
      allOld = allOld && isOld;
      allNew = allNew && isNew;
      mixture = mixture && (isOld || isNew);
    }
  }
  if (allOld || allNew) return Verdict::Whole;
  return mixture ? Verdict::Mixture : Verdict::NotUsed;
}

int FoundJournal::ReadOld(std::string& into) const {
  into.assign(size_t(oldSize_), '\0');
  return ReadExactly(journal_, into.data(), into.size(), off_t(kHeaderSize));
}

int FoundJournal::PutBack(int fd) const { return PutBackFrom(journal_, fd, off_t(oldSize_)); }

void FoundJournal::Drop(int fd) const {
  if (folder_.RemoveIfStill(name_, journal_)) folder_.Sync();
  Unpoint(fd, name_);
}

}  // namespace clt::files
