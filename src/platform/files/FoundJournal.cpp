#include "platform/files/FoundJournal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>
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
#include "platform/files/SaveSteps.h"

namespace clt::files {

namespace {

// The block of a mixture: a write that a kill or a power cut breaks leaves
// whole pages of the old or of the new bytes.
constexpr uint64_t kBlock = 4096;

const uint32_t kNoBytesSum = uint32_t(::crc32(0, Z_NULL, 0));

uint32_t SumOn(uint32_t sum, const char* bytes, uint64_t n) {
  return uint32_t(::crc32(sum, reinterpret_cast<const Bytef*>(bytes), uInt(n)));
}

// The checksum of bytes summed as `first`, followed by `length` bytes summed
// as `second`.
uint32_t SumOfBoth(uint32_t first, uint32_t second, uint64_t length) {
  return uint32_t(::crc32_combine(first, second, z_off_t(length)));
}

int OpenByName(const OpenFolder& folder, const std::string& name) {
  return ::openat(folder.Fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

}  // namespace

// What judging one journal has made of it so far, as the file is read.
struct FoundJournal::Weighing {
  FoundJournal* journal = nullptr;
  bool read = true;     // every read of it so far gave its bytes
  bool mayMix = false;  // every block so far holds its old or its new bytes
  uint32_t oldSum = kNoBytesSum, newSum = kNoBytesSum;
  uint64_t newSummed = 0;  // how many of its new bytes newSum sums
};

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
  // Closed once its header is read: any number of them may be looked at.
  const UniqueFd journal(OpenByName(folder_, name_));
  if (!journal.Valid()) return errno == ENOENT ? Verdict::Gone : notUsed;
  struct stat st;
  JournalHeader& h = header_;
  if (::fstat(journal.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_dev != named.st_dev ||
      st.st_ino != named.st_ino || uint64_t(st.st_size) > kHeaderSize + 2 * largest ||
      !journaled.MayBeWrittenBy(st.st_uid) || !ReadHeader(journal.Get(), h) ||
      h.ino != uint64_t(file.st_ino))
    return notUsed;
  // The header names this file: a journal of a save of it, pointed to or not.
  dev_ = uint64_t(st.st_dev);
  ino_ = uint64_t(st.st_ino);
  size_ = uint64_t(st.st_size);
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

bool FoundJournal::IsTheOneLookedAt(const struct stat& st) const {
  return S_ISREG(st.st_mode) && st.st_nlink == 1 && uint64_t(st.st_dev) == dev_ && uint64_t(st.st_ino) == ino_ &&
         uint64_t(st.st_size) == size_;
}

bool FoundJournal::Reopen() {
  struct stat named, st;
  if (::fstatat(folder_.Fd(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && IsTheOneLookedAt(named))
    journal_.Reset(OpenByName(folder_, name_));
  if (journal_.Valid() && ::fstat(journal_.Get(), &st) == 0 && IsTheOneLookedAt(st)) return true;
  journal_.Reset();
  return false;
}

void FoundJournal::Judge(JournaledFile& file, const std::vector<FoundJournal*>& journals) {
  std::vector<Weighing> weighed;
  for (FoundJournal* journal : journals) {
    journal->toJudge_ = false;
    // Another file at its name now: NotUsed.
    if (StepHook(SaveStep::Judge) != 0 || !journal->Reopen()) continue;
    Weighing& w = weighed.emplace_back();
    w.journal = journal;
    // Both copies end within the file, and one of them at its end.
    w.mayMix = journal->fileSize_ == std::max(journal->header_.oldSize, journal->header_.newSize);
  }
  // The file once for all of them, each one's bytes at the same offsets.
  const uint64_t size = uint64_t(file.Status().st_size);
  uint32_t sum = kNoBytesSum;
  bool read = true;
  std::string now(kChunk, '\0'), old(kChunk, '\0'), neu(kChunk, '\0');
  for (uint64_t at = 0; at < size && read && !weighed.empty(); at += kChunk) {
    const uint64_t n = std::min<uint64_t>(kChunk, size - at);
    read = file.Read(now.data(), size_t(n), at) == 0;
    if (!read) break;
    sum = SumOn(sum, now.data(), n);
    for (Weighing& w : weighed) w.journal->WeighChunk(w, now.data(), at, n, old, neu);
  }
  for (Weighing& w : weighed) {
    FoundJournal& journal = *w.journal;
    journal.verdict_ = read ? journal.Weigh(w, sum) : Verdict::NotUsed;
    // Only a mixture's old bytes are read again, to go back.
    if (journal.verdict_ != Verdict::Mixture) journal.journal_.Reset();
  }
}

void FoundJournal::WeighChunk(Weighing& w, const char* now, uint64_t at, uint64_t n, std::string& old,
                              std::string& neu) const {
  if (!w.read) return;
  const JournalHeader& h = header_;
  const int fd = journal_.Get();
  // The old bytes, zeros past their end (where the file was made longer
  // before the new bytes went in): summed whatever the file holds.
  const uint64_t oldN = h.oldSize > at ? std::min(n, h.oldSize - at) : 0;
  std::fill_n(old.begin(), n, '\0');
  w.read = ReadExactly(fd, old.data(), size_t(oldN), off_t(kHeaderSize + at)) == 0;
  if (!w.read) return;
  w.oldSum = SumOn(w.oldSum, old.data(), oldN);
  // Block by block: the old bytes, or the new ones (followed by the old ones
  // past the new end, where the file was not cut yet); the first block that
  // is neither ends it. The new bytes are read where a block is not old.
  const uint64_t newN = h.newSize > at ? std::min(n, h.newSize - at) : 0;
  bool newRead = false;
  for (uint64_t b = 0; b < n && w.mayMix; b += kBlock) {
    const uint64_t e = std::min(n, b + kBlock);
    if (std::memcmp(now + b, old.data() + b, e - b) == 0) continue;
    if (!newRead) {
      w.read = SumNewTo(w, at) && ReadExactly(fd, neu.data(), size_t(newN), off_t(kHeaderSize + h.oldSize + at)) == 0;
      if (!w.read) return;
      w.newSum = SumOn(w.newSum, neu.data(), newN);
      if (newN > 0) w.newSummed = at + newN;
      newRead = true;
    }
    const uint64_t newEnd = std::clamp(newN, b, e);  // the new bytes' part of the block
    w.mayMix = std::memcmp(now + b, neu.data() + b, newEnd - b) == 0 &&
               std::memcmp(now + newEnd, old.data() + newEnd, e - newEnd) == 0;
  }
}

bool FoundJournal::SumNewTo(Weighing& w, uint64_t end) const {
  end = std::min(end, header_.newSize);
  if (end <= w.newSummed) return true;
  uint32_t part = 0;
  if (!SumOf(journal_.Get(), off_t(kHeaderSize + header_.oldSize + w.newSummed), end - w.newSummed, part))
    return false;
  w.newSum = SumOfBoth(w.newSum, part, end - w.newSummed);
  w.newSummed = end;
  return true;
}

Verdict FoundJournal::Weigh(Weighing& w, uint32_t fileSum) const {
  const JournalHeader& h = header_;
  if (!w.read) return Verdict::NotUsed;
  const bool newWhole = fileSize_ == h.newSize && fileSum == h.newSum;
  // The old bytes are checked whatever the file holds: they may go back.
  // Old bytes longer than the file leave no verdict but new whole: past the
  // file's length they are read only then.
  if (h.oldSize > fileSize_) {
    uint32_t rest = 0;
    if (!newWhole || !SumOf(journal_.Get(), off_t(kHeaderSize + fileSize_), h.oldSize - fileSize_, rest))
      return Verdict::NotUsed;
    w.oldSum = SumOfBoth(w.oldSum, rest, h.oldSize - fileSize_);
  }
  if (w.oldSum != h.oldSum) return Verdict::NotUsed;
  // Old or new whole: the header's checksums tell, without the new bytes.
  if ((fileSize_ == h.oldSize && fileSum == h.oldSum) || newWhole) return Verdict::Whole;
  return w.mayMix && SumNewTo(w, h.newSize) && w.newSum == h.newSum ? Verdict::Mixture : Verdict::NotUsed;
}

int FoundJournal::ReadOld(std::string& into) const {
  into.assign(size_t(header_.oldSize), '\0');
  if (const int err = ReadExactly(journal_.Get(), into.data(), into.size(), off_t(kHeaderSize))) return err;
  return SumOn(kNoBytesSum, into.data(), into.size()) == header_.oldSum ? 0 : ESTALE;
}

int FoundJournal::PutBack(int fd) const { return PutBackFrom(journal_.Get(), fd, off_t(header_.oldSize)); }

void FoundJournal::Drop(int fd) const {
  if (StepHook(SaveStep::Drop) == 0 && folder_.RemoveIfStill(name_, dev_, ino_)) folder_.Sync();
  Unpoint(fd, name_);
}

}  // namespace clt::files
