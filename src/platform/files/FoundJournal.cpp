#include "platform/files/FoundJournal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "platform/files/BesideFile.h"
#include "platform/files/FileAcl.h"
#include "platform/files/FileBytes.h"
#include "platform/files/Folder.h"
#include "platform/files/Journal.h"
#include "platform/files/JournalPointer.h"

namespace clt::files {

namespace {

// The block of a mixture: a write that a kill or a power cut breaks leaves
// whole pages of the old or of the new bytes.
constexpr uint64_t kBlock = 4096;

}  // namespace

FoundJournal::FoundJournal(JournaledFile& file, const OpenFolder& folder, std::string name, bool pointed,
                           uint64_t largestFile)
    : folder_(folder), name_(std::move(name)) {
  verdict_ = Look(file, pointed, largestFile);
}

Verdict FoundJournal::Look(JournaledFile& journaled, bool pointed, uint64_t largest) {
  const struct stat& file = journaled.Status();
  const Verdict notUsed = pointed ? Verdict::NotUsed : Verdict::Foreign;
  if (folder_.Fd() < 0 || !IsBesideName(name_)) return notUsed;
  struct stat named;
  // Looked at before it is opened: a device may act on an open.
  if (::fstatat(folder_.Fd(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? Verdict::Gone : notUsed;
  if (!S_ISREG(named.st_mode) || named.st_dev != file.st_dev) return notUsed;
  journal_.Reset(::openat(folder_.Fd(), name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!journal_.Valid()) return errno == ENOENT ? Verdict::Gone : notUsed;
  struct stat st;
  JournalHeader& h = header_;
  if (::fstat(journal_.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_dev != named.st_dev ||
      st.st_ino != named.st_ino || uint64_t(st.st_size) > kHeaderSize + 2 * largest ||
      !journaled.MayBeWrittenBy(st.st_uid) || !ReadHeader(journal_.Get(), h) ||
      h.ino != uint64_t(file.st_ino))
    return notUsed;
  // The header names this file: a journal of a save of it, pointed to or not.
  changed_ = st.st_mtim;
  fileSize_ = uint64_t(file.st_size);
  toJudge_ = h.oldSize <= largest && h.newSize <= largest &&
             uint64_t(st.st_size) == kHeaderSize + h.oldSize + h.newSize &&
             (fileSize_ == h.oldSize || fileSize_ == h.newSize);
  return Verdict::NotUsed;
}

bool FoundJournal::NewerThan(const FoundJournal& other) const {
  const auto& a = changed_;
  const auto& b = other.changed_;
  if (a.tv_sec != b.tv_sec) return a.tv_sec > b.tv_sec;
  if (a.tv_nsec != b.tv_nsec) return a.tv_nsec > b.tv_nsec;
  return name_ < other.name_;
}

void FoundJournal::Judge(JournaledFile& file) {
  if (!toJudge_) return;
  toJudge_ = false;
  verdict_ = Weigh(file);
}

Verdict FoundJournal::Weigh(JournaledFile& file) const {
  const int fd = file.Fd();
  const JournalHeader& h = header_;
  // The old bytes are checked whatever the file holds: they may go back.
  uint32_t sum = 0;
  if (!SumOf(journal_.Get(), off_t(kHeaderSize), h.oldSize, sum) || sum != h.oldSum || !file.Sum(sum))
    return Verdict::NotUsed;
  // Old or new whole: the header's checksums tell, without the new bytes.
  if ((fileSize_ == h.oldSize && sum == h.oldSum) || (fileSize_ == h.newSize && sum == h.newSum))
    return Verdict::Whole;
  if (fileSize_ != std::max(h.oldSize, h.newSize)) return Verdict::NotUsed;

  // Block by block: the old bytes (zeros past their end, where the file was
  // made longer before the new bytes went in), or the new ones (followed by
  // the old ones past the new end, where the file was not cut yet). Both
  // copies end within the file; the first block that is neither ends it.
  bool mixture = true;
  uint32_t newSum = uint32_t(::crc32(0, Z_NULL, 0));
  std::string now(kChunk, '\0'), old(kChunk, '\0'), neu(kChunk, '\0');
  for (uint64_t at = 0; at < fileSize_ && mixture; at += kChunk) {
    const uint64_t n = std::min<uint64_t>(kChunk, fileSize_ - at);
    const uint64_t oldN = h.oldSize > at ? std::min(n, h.oldSize - at) : 0;
    const uint64_t newN = h.newSize > at ? std::min(n, h.newSize - at) : 0;
    std::fill(old.begin(), old.end(), '\0');
    if (ReadExactly(fd, now.data(), size_t(n), off_t(at)) != 0 ||
        ReadExactly(journal_.Get(), old.data(), size_t(oldN), off_t(kHeaderSize + at)) != 0 ||
        ReadExactly(journal_.Get(), neu.data(), size_t(newN), off_t(kHeaderSize + h.oldSize + at)) != 0)
      return Verdict::NotUsed;
    newSum = uint32_t(::crc32(newSum, reinterpret_cast<const Bytef*>(neu.data()), uInt(newN)));
    for (uint64_t b = 0; b < n && mixture; b += kBlock) {
      const uint64_t e = std::min(n, b + kBlock);
      const uint64_t newEnd = std::clamp(newN, b, e);  // the new bytes' part of the block
      mixture = std::memcmp(now.data() + b, old.data() + b, e - b) == 0 ||
                (std::memcmp(now.data() + b, neu.data() + b, newEnd - b) == 0 &&
                 std::memcmp(now.data() + newEnd, old.data() + newEnd, e - newEnd) == 0);
    }
  }
  return mixture && newSum == h.newSum ? Verdict::Mixture : Verdict::NotUsed;
}

int FoundJournal::ReadOld(std::string& into) const {
  into.assign(size_t(header_.oldSize), '\0');
  return ReadExactly(journal_.Get(), into.data(), into.size(), off_t(kHeaderSize));
}

int FoundJournal::PutBack(int fd) const { return PutBackFrom(journal_.Get(), fd, off_t(header_.oldSize)); }

void FoundJournal::Drop(int fd) const {
  if (folder_.RemoveIfStill(name_, journal_.Get())) folder_.Sync();
  Unpoint(fd, name_);
}

}  // namespace clt::files
