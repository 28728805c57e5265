// Files that a member of the group plants beside a project in a folder that
// all of them write in, each with a header that names the project: the
// owner's open still opens the project as it stands, judges only a few of
// them, names the folder and five of the files in one notice, and removes
// none of them. Each open runs in a forked child as a user of the user
// database; the test needs root to be them.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include "platform/AsUser.h"
#include "platform/TextFile.h"

namespace clt {
namespace {

namespace fs = std::filesystem;

// What an open of a file read, as a user, in a child.
struct Opened {
  bool readOld = false;  // it read kOldText
  std::string notice;
  uint64_t bytesRead = 0;  // by the child while it opened and read the file
  double seconds = 0;
  std::string failed;  // the child's refusal, or why it has no report
};

// What this process has read so far, in bytes, by any call that reads.
uint64_t BytesReadSoFar() {
  std::ifstream in("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (in >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

// Opens `file` as `user` through the program's reader and reads it through;
// an open that has not ended within 60 s is a failure of its own.
Opened OpenAndCount(const TestUser& user, const fs::path& file) {
  Child c = StartAsUser(user, [&] {
    // A process that changed its user keeps /proc/self/io to root.
    ::prctl(PR_SET_DUMPABLE, 1);
    const uint64_t before = BytesReadSoFar();
    const auto start = std::chrono::steady_clock::now();
    Cp932Reader in(file.string());
    std::string read;
    std::string_view raw;
    while (in.NextRaw(raw)) read.append(raw).append("\r\n");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const uint64_t count = BytesReadSoFar() - before;
    return std::to_string(count) + " " + std::to_string(took.count()) + " " + (read == kOldText ? "1" : "0") + "\n" +
           in.Notice();
  });
  Opened o;
  if (!EndsWithin(c, 60000)) {
    ::kill(c.pid, SIGKILL);
    Finish(c);
    o.failed = "the open hangs";
    return o;
  }
  const Outcome out = Finish(c);
  if (!out.saved) {
    o.failed = out.message;
    return o;
  }
  std::istringstream report(out.message);
  int same = 0;
  report >> o.bytesRead >> o.seconds >> same;
  o.readOld = same == 1;
  o.notice = out.message.substr(out.message.find('\n') + 1);
  return o;
}

// The header of a journal of a save of the file `st`, as a save writes it.
std::string Header(const struct stat& st, uint64_t oldSize, uint32_t oldSum, uint64_t newSize, uint32_t newSum) {
  char text[256];
  const int n = std::snprintf(text, sizeof text,
                              "CLT-SAVE-JOURNAL 1\nfile %020" PRIu64 " %020" PRIu64 "\nold %020" PRIu64 " %08" PRIx32
                              "\nnew %020" PRIu64 " %08" PRIx32 "\n",
                              uint64_t(st.st_dev), uint64_t(st.st_ino), oldSize, oldSum, newSize, newSum);
  return std::string(text, size_t(n));
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

class PlantedJournals : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    if (!root_ || !Users().inDatabase) GTEST_SKIP() << "needs root and the test users in the user database";
    folder_ = dir_ / "sticky";
    fs::create_directory(folder_);
    ASSERT_EQ(::chown(folder_.c_str(), 0, Users().shared), 0);
    ASSERT_EQ(::chmod(folder_.c_str(), 01775), 0);
    file_ = folder_ / "plan.vi3";
    std::ofstream(file_, std::ios::binary) << kOldText;
    ASSERT_EQ(::chown(file_.c_str(), Users().owner.uid, Users().shared), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 0664), 0);
  }
  // Plants kPlanted sparse files of 16 MiB beside the project, as a member
  // who may write it. Each header names the project, its old length is the
  // project's, and its old bytes (zeros) match their checksum, so that each
  // is worth judging.
  void Plant() {
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    const uint64_t length = uint64_t(st.st_size);
    const std::string zeros(length, '\0');
    const uint32_t zerosSum =
        uint32_t(::crc32(::crc32(0, Z_NULL, 0), reinterpret_cast<const Bytef*>(zeros.data()), uInt(zeros.size())));
    const std::string header = Header(st, length, zerosSum, kSize - length - Header(st, 0, 0, 0, 0).size(), 0);
    const fs::path folder = folder_;
    const Outcome planted = RunAsUser(Users().member, [&] {
      for (int i = 0; i < kPlanted; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, ".plan.vi3~p%05d", i);
        const int fd = ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        const bool made = fd >= 0 && ::write(fd, header.data(), header.size()) == ssize_t(header.size()) &&
                          ::ftruncate(fd, off_t(kSize)) == 0;
        if (fd >= 0) ::close(fd);
        if (!made) throw EInOutError("not planted");
      }
    });
    ASSERT_TRUE(planted.saved) << planted.message;
  }
  // Whether `told` is one notice that names the project, the folder, five of
  // `count` files planted and how many others.
  void ExpectNamesFive(const std::string& told, int count) {
    EXPECT_EQ(told.rfind("ファイル「" + file_.string() + "」", 0), 0u) << told;
    EXPECT_NE(told.find("フォルダー「" + folder_.string() + "」に " + std::to_string(count) + " 個"), std::string::npos)
        << told;
    EXPECT_EQ(Count(told, "「.plan.vi3~p"), 5u) << told;
    EXPECT_NE(told.find("」ほか " + std::to_string(count - 5) + " 件。"), std::string::npos) << told;
    EXPECT_EQ(Count(told, "\n"), 0u) << told;
  }

  static constexpr int kPlanted = 400;
  static constexpr uint64_t kSize = uint64_t(16) << 20;
  fs::path folder_, file_;
};

// Judging a planted file reads its old bytes, as long as the project, and
// the project once for all: with the headers of all, eight come to about
// ten clean opens, and more than nine would not fit; a reader that judged
// them all, or read their new bytes, would read hundreds of times what a
// clean open reads. None is removed.
TEST_F(PlantedJournals, FourHundredCostAFewCleanOpensAndOneNotice) {
  const Opened clean = OpenAndCount(Users().owner, file_);
  ASSERT_TRUE(clean.failed.empty()) << clean.failed;
  ASSERT_TRUE(clean.readOld);
  ASSERT_EQ(clean.notice, "");
  ASSERT_GE(clean.bytesRead, kOldText.size()) << "this process's reads are not counted";
  Plant();
  const Opened opened = OpenAndCount(Users().owner, file_);
  ASSERT_TRUE(opened.failed.empty()) << opened.failed;
  EXPECT_TRUE(opened.readOld) << "the project as it stands";
  ExpectNamesFive(opened.notice, kPlanted);
  EXPECT_EQ(Names(folder_).size(), size_t(kPlanted) + 1) << "a planted file is gone";
  EXPECT_LE(opened.bytesRead, 12 * clean.bytesRead)
      << "read " << opened.bytesRead << " bytes in " << opened.seconds << " s; a clean open read "
      << clean.bytesRead << " bytes in " << clean.seconds << " s";
}

// A member's save killed part-way an hour ago, then files planted, all
// newer than its journal: the journal that the project points to is judged
// first, and the owner's open puts the old text back.
TEST_F(PlantedJournals, TheJournalPointedToIsJudgedFirst) {
  ASSERT_TRUE(SaveKilledAt(Users().member, kNewText, file_.string(), SaveStep::Truncate).killed);
  const std::vector<std::string> made = Names(folder_);  // the journal's name first: it starts with a dot
  ASSERT_EQ(made.size(), 2u);
  struct timespec anHourAgo[2];
  ::clock_gettime(CLOCK_REALTIME, &anHourAgo[0]);
  anHourAgo[0].tv_sec -= 3600;
  anHourAgo[1] = anHourAgo[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, (folder_ / made[0]).c_str(), anHourAgo, AT_SYMLINK_NOFOLLOW), 0);
  Plant();
  const Opened opened = OpenAndCount(Users().owner, file_);
  ASSERT_TRUE(opened.failed.empty()) << opened.failed;
  EXPECT_TRUE(opened.readOld) << "the old text put back";
  const std::string& told = opened.notice;
  const size_t lineEnd = told.find('\n');
  ExpectNamesFive(told.substr(0, lineEnd), kPlanted);
  EXPECT_EQ(lineEnd == std::string::npos ? "" : told.substr(lineEnd + 1), ToldRestored(file_, folder_ / made[0]));
  EXPECT_TRUE(ReadBytes(file_) == kOldText);
}

}  // namespace
}  // namespace clt
