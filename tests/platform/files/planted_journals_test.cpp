// Files that a member of the group plants beside a project in a folder that
// all of them write in, each with a header that names the project: the
// owner's open still opens the project as it stands (or puts back the old
// text of a killed save), judges only a few of them, reading the project
// once, holds none of them open, names the folder and five of the files in
// one notice, and removes none of them; a save of a PDF reads none that
// claims more than a PDF can be. A file put at a journal's name once it was
// looked at is neither used nor removed. Each open and save runs in a
// forked child as a user of the user database; the test needs root to be
// them.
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
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include "platform/AsUser.h"
#include "platform/PdfFile.h"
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

// Opens `file` as `user` through the program's reader and reads it through,
// holding at most `openFiles` descriptors where not 0; an open that has not
// ended within 60 s is a failure of its own.
Opened OpenAndCount(const TestUser& user, const fs::path& file, rlim_t openFiles = 0) {
  Child c = StartAsUser(user, [&] {
    const struct rlimit limit {openFiles, openFiles};
    if (openFiles != 0 && ::setrlimit(RLIMIT_NOFILE, &limit) != 0) throw EInOutError("no limit");
    // A process that changed its user keeps /proc/self/io to root.
    ::prctl(PR_SET_DUMPABLE, 1);
    const uint64_t before = BytesReadSoFar();
    const auto start = std::chrono::steady_clock::now();
    Cp932Reader in(file.string());
    const std::string read = ReadAll(in);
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

// The checksum of `length` zeros, summed a mebibyte at a time.
uint32_t ZerosSum(uint64_t length) {
  const std::string zeros(size_t(1) << 20, '\0');
  const uLong mebibyte = ::crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), uInt(zeros.size()));
  uLong sum = ::crc32(0, Z_NULL, 0);
  for (; length >= zeros.size(); length -= zeros.size()) sum = ::crc32_combine(sum, mebibyte, z_off_t(zeros.size()));
  return uint32_t(::crc32(sum, reinterpret_cast<const Bytef*>(zeros.data()), uInt(length)));
}

uint32_t SumOf(const std::string& bytes) {
  return uint32_t(::crc32(::crc32(0, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// Sets the times of `p` to `seconds` from now.
void ChangedAt(const fs::path& p, time_t seconds) {
  struct timespec at[2];
  ::clock_gettime(CLOCK_REALTIME, &at[0]);
  at[0].tv_sec += seconds;
  at[1] = at[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), at, AT_SYMLINK_NOFOLLOW), 0) << p;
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
    ASSERT_NO_FATAL_FAILURE(MakeProject("plan.vi3"));
  }
  // The project file_, named `name` in the folder: the owner's, that the
  // group may write.
  void MakeProject(const std::string& name) {
    file_ = folder_ / name;
    std::ofstream(file_, std::ios::binary) << kOldText;
    ASSERT_EQ(::chown(file_.c_str(), Users().owner.uid, Users().shared), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 0664), 0);
  }
  // The `i`th file planted beside `file`.
  static fs::path PlantedAt(const fs::path& file, int i) {
    char name[32];
    std::snprintf(name, sizeof name, "~p%05d", i);
    return file.parent_path() / ("." + file.filename().string() + name);
  }
  // Plants `count` files of `size` bytes that start with `header` (and are
  // sparse past it) beside `file` as `user`, numbered from `first` on.
  static void PlantBeside(const fs::path& file, const TestUser& user, const std::string& header, uint64_t size,
                          int count, int first = 0) {
    const Outcome planted = RunAsUser(user, [&] {
      for (int i = first; i < first + count; ++i) {
        const int fd = ::open(PlantedAt(file, i).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        const bool made = fd >= 0 && ::write(fd, header.data(), header.size()) == ssize_t(header.size()) &&
                          ::ftruncate(fd, off_t(size)) == 0;
        if (fd >= 0) ::close(fd);
        if (!made) throw EInOutError("not planted");
      }
    });
    ASSERT_TRUE(planted.saved) << planted.message;
  }
  // Plants `count` sparse files of 16 MiB beside the project, as a member
  // who may write it. Each header names the project, and its old bytes
  // (zeros) match their checksum; where `fitting`, its old length is the
  // project's, so that each is worth judging, else neither length is.
  void Plant(int count = kPlanted, int first = 0, bool fitting = true) {
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    const uint64_t length = uint64_t(st.st_size) + (fitting ? 0 : 1);
    const std::string header = Header(st, length, ZerosSum(length), kSize - length - Header(st, 0, 0, 0, 0).size(), 0);
    PlantBeside(file_, Users().member, header, kSize, count, first);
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

  // A member's save of kNewText killed at its truncation: its journal, the
  // project its mixture.
  void KillSave(fs::path& journal) {
    ASSERT_TRUE(SaveKilledAt(Users().member, kNewText, file_.string(), SaveStep::Truncate).killed);
    const std::vector<fs::path> made = Beside(file_);
    ASSERT_EQ(made.size(), 1u);
    journal = made[0];
  }
  // Whether the open put the old text back from `journal` and told so after
  // one notice naming `notUsed` files.
  void ExpectPutBack(const Opened& opened, const fs::path& journal, int notUsed) {
    ASSERT_TRUE(opened.failed.empty()) << opened.failed;
    EXPECT_TRUE(opened.readOld) << "the old text put back";
    const std::string& told = opened.notice;
    const size_t lineEnd = told.find('\n');
    ExpectNamesFive(told.substr(0, lineEnd), notUsed);
    EXPECT_EQ(lineEnd == std::string::npos ? "" : told.substr(lineEnd + 1), ToldRestored(file_, journal));
    EXPECT_TRUE(ReadBytes(file_) == kOldText);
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
  ExpectPutBack(OpenAndCount(Users().owner, file_), folder_ / made[0], kPlanted);
}

// Eight files that may each be a mixture of the project: their old bytes
// the project's but for its last byte, their new bytes short. Each one's old
// bytes are compared with the project to its end, and the project is read
// for all of them at once: about as many bytes as the four hundred above.
TEST_F(PlantedJournals, EightThatMayBeMixturesReadTheProjectOnce) {
  const Opened clean = OpenAndCount(Users().owner, file_);
  ASSERT_TRUE(clean.failed.empty()) << clean.failed;
  struct stat st {};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  std::string old = kOldText;
  old.back() ^= 1;
  const std::string neu = Lines("new", 100);
  const std::string planted = Header(st, old.size(), SumOf(old), neu.size(), SumOf(neu)) + old + neu;
  PlantBeside(file_, Users().member, planted, planted.size(), 8);
  const Opened opened = OpenAndCount(Users().owner, file_);
  ASSERT_TRUE(opened.failed.empty()) << opened.failed;
  EXPECT_TRUE(opened.readOld) << "the project as it stands";
  ExpectNamesFive(opened.notice, 8);
  EXPECT_LE(opened.bytesRead, 12 * clean.bytesRead)
      << "read " << opened.bytesRead << " bytes; a clean open read " << clean.bytesRead << " bytes";
}

// A mixture whose blocks are old but one, as a power cut can leave it (the
// pages written out of order): a block of the second of three chunks of the
// new bytes holds them. The new bytes that judging skipped where the blocks
// were old, before it and after it, count towards their checksum all the
// same: the old text goes back.
TEST_F(PlantedJournals, AMixtureWhoseFirstBlocksAreOldGoesBack) {
  struct stat st {};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  const std::string neu = Lines("new", 15000);
  constexpr size_t kAt = 20 * 4096;  // a block of the second chunk of 64 KiB
  ASSERT_GT(neu.size(), 2 * 65536u);
  ASSERT_LT(neu.size(), kOldText.size());
  std::string mixed = kOldText;
  mixed.replace(kAt, 4096, neu, kAt, 4096);
  const std::string journal = Header(st, kOldText.size(), SumOf(kOldText), neu.size(), SumOf(neu)) + kOldText + neu;
  PlantBeside(file_, Users().member, journal, journal.size(), 1);
  {
    std::fstream out(file_, std::ios::binary | std::ios::in | std::ios::out);
    out.write(mixed.data(), std::streamsize(mixed.size()));
  }
  const Opened opened = OpenAndCount(Users().owner, file_);
  ASSERT_TRUE(opened.failed.empty()) << opened.failed;
  EXPECT_TRUE(opened.readOld) << "the old text put back";
  EXPECT_EQ(opened.notice, ToldRestored(file_, PlantedAt(file_, 0)));
  EXPECT_TRUE(ReadBytes(file_) == kOldText);
}

// A killed save under a limit of 64 open files, beside a hundred planted ones:
// looking at a file holds no descriptor, so that each is counted, and the
// owner's open still opens the project for writing to put the old text back.
TEST_F(PlantedJournals, AHundredHoldNoDescriptors) {
  fs::path journal;
  ASSERT_NO_FATAL_FAILURE(KillSave(journal));
  Plant(100);
  ExpectPutBack(OpenAndCount(Users().owner, file_, 64), journal, 100);
}

// A save over another member's group-writable PDF, as printing saves one,
// beside eight files that claim an old copy of a gibibyte (zeros, their
// checksum right) and the PDF itself as the new: none is read past its
// header, where judging them would read eight gibibytes.
TEST_F(PlantedJournals, BesideAPdfAGibibyteIsNotRead) {
  const fs::path pdf = folder_ / "out.pdf";
  const std::string oldPdf = "%PDF-1.4\n" + Lines("sheet", 12000), newPdf = "%PDF-1.4\n" + Lines("page", 12000);
  std::ofstream(pdf, std::ios::binary) << oldPdf;
  ASSERT_EQ(::chown(pdf.c_str(), Users().owner.uid, Users().shared), 0);
  ASSERT_EQ(::chmod(pdf.c_str(), 0664), 0);
  struct stat st {};
  ASSERT_EQ(::stat(pdf.c_str(), &st), 0);
  constexpr uint64_t kGibibyte = uint64_t(1) << 30;
  const std::string header = Header(st, kGibibyte, ZerosSum(kGibibyte), oldPdf.size(), SumOf(oldPdf));
  PlantBeside(pdf, Users().member2, header, header.size() + kGibibyte + oldPdf.size(), 8);
  Child c = StartAsUser(Users().member, [&] {
    ::prctl(PR_SET_DUMPABLE, 1);
    const uint64_t before = BytesReadSoFar();
    StartPdfSave(pdf.string(), nullptr)->Commit(newPdf);
    return std::to_string(BytesReadSoFar() - before);
  });
  const Outcome saved = FinishWithin(c, 120000);
  ASSERT_TRUE(saved.saved) << saved.message;
  EXPECT_TRUE(ReadBytes(pdf) == newPdf);
  EXPECT_LE(std::stoull(saved.message), 2 * oldPdf.size() + 64 * 1024) << "bytes read by the save";
}

// A journal of a save killed at its truncation (the project its mixture)
// whose old bytes were changed since: putting them back would write neither
// text. The owner's open says it is not used and changes nothing.
TEST_F(PlantedJournals, OldBytesThatFailTheirChecksumStay) {
  fs::path journal;
  ASSERT_NO_FATAL_FAILURE(KillSave(journal));
  struct stat st {};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  {
    std::fstream in(journal, std::ios::binary | std::ios::in | std::ios::out);
    in.seekg(std::streamoff(Header(st, 0, 0, 0, 0).size() + 100));
    const char was = char(in.get());
    in.seekp(std::streamoff(Header(st, 0, 0, 0, 0).size() + 100));
    in.put(char(was ^ 1));
  }
  const std::string mixed = ReadBytes(file_);
  ASSERT_FALSE(mixed == kOldText || mixed == kNewText);
  const Outcome opened = ReadAsUser(Users().owner, file_.string(), {{"old", kOldText}, {"mixed", mixed}});
  ASSERT_TRUE(opened.saved) << opened.message;
  EXPECT_EQ(opened.message, "mixed\n" + ToldNotUsed(file_, journal));
  EXPECT_TRUE(ReadBytes(file_) == mixed);
  EXPECT_EQ(Beside(file_), std::vector<fs::path>{journal});
}

// A killed save whose pointer is gone, its journal found by its header
// alone: eight newer files that do not fit the project, seven newer and
// eight older that do. The fitting ones are judged, the newest eight,
// this journal the last of them, and its old text goes back.
TEST_F(PlantedJournals, AJournalFoundByItsHeaderIsJudgedAmongTheNewestEightThatFit) {
  fs::path journal;
  ASSERT_NO_FATAL_FAILURE(KillSave(journal));
  ASSERT_EQ(::removexattr(file_.c_str(), "user.clt.journal"), 0);
  Plant(15);
  Plant(8, 15, false);
  ChangedAt(journal, -3600);
  for (int i = 0; i < 7; ++i) ChangedAt(PlantedAt(file_, i), -3600 + 1 + i);      // newer, fitting
  for (int i = 7; i < 15; ++i) ChangedAt(PlantedAt(file_, i), -3600 - 1 - i);     // older, fitting
  for (int i = 15; i < 23; ++i) ChangedAt(PlantedAt(file_, i), -3600 + 100 + i);  // newer, not fitting
  ExpectPutBack(OpenAndCount(Users().owner, file_), journal, 23);
}

// At gSwapAt (once), the file gSpare goes to the name gSwapped; a save
// fails at its journal, before it writes anything, so that the project
// shows what the save made of the journals beside it.
fs::path gSpare, gSwapped;
SaveStep gSwapAt;
int SwapThenStop(SaveStep step) {
  if (step == gSwapAt) (void)::rename(gSpare.c_str(), gSwapped.c_str());
  return step == SaveStep::Backup ? EIO : 0;
}

// A member's save killed part-way, then another file put at its journal's
// name, with the journal's very bytes, by the member's open or save: after
// the journal was looked at, before it is opened again to be judged, or
// just before it goes (the project whole). The other file is no journal
// that was judged: it is neither used nor removed; the open reads the
// project as it stands, and the save finds it so.
TEST_F(PlantedJournals, AFileSwappedInAtAJournalsNameIsNeitherUsedNorRemoved) {
  struct Case {
    const char* name;
    SaveStep killedAt;
    SaveStep swapAt;
    bool save;
    const char* read;  // what the open reads, against the project as it stood
    bool named;        // the open names the journal as not used
  };
  int index = 0;
  for (const Case& c : {Case{"judged, open", SaveStep::Truncate, SaveStep::Judge, false, "mixed", true},
                        Case{"judged, save", SaveStep::Truncate, SaveStep::Judge, true, "", false},
                        Case{"dropped, open", SaveStep::FlushTarget, SaveStep::Drop, false, "new", false},
                        Case{"dropped, save", SaveStep::FlushTarget, SaveStep::Drop, true, "", false}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(MakeProject("plan" + std::to_string(index++) + ".vi3"));
    ASSERT_TRUE(SaveKilledAt(Users().member, kNewText, file_.string(), c.killedAt).killed);
    const std::vector<fs::path> made = Beside(file_);
    ASSERT_EQ(made.size(), 1u);
    const fs::path& journal = made[0];
    const std::string project = ReadBytes(file_), journalBytes = ReadBytes(journal);
    gSpare = folder_ / "spare";
    gSwapped = journal;
    gSwapAt = c.swapAt;
    fs::copy_file(journal, gSpare);
    ASSERT_EQ(::chown(gSpare.c_str(), Users().member.uid, Users().member.gid), 0);
    const ino_t spare = InodeOf(gSpare);

    SetSaveStepHookForTesting(SwapThenStop);  // the child's, as it forks
    const Outcome got = c.save ? SaveAsUser(Users().member, kOtherText, file_.string())
                               : ReadAsUser(Users().member, file_.string(),
                                            {{"old", kOldText}, {"new", kNewText}, {"mixed", project}});
    SetSaveStepHookForTesting(nullptr);
    if (c.save) {
      EXPECT_FALSE(got.saved);
      EXPECT_EQ(got.message,
                "ファイル「" + file_.string() + "」に保存できません: ディスクの読み書きでエラーが起きました。");
    } else {
      ASSERT_TRUE(got.saved) << got.message;
      EXPECT_EQ(got.message, std::string(c.read) + "\n" + (c.named ? ToldNotUsed(file_, journal) : ""));
    }
    EXPECT_TRUE(ReadBytes(file_) == project);
    EXPECT_FALSE(fs::exists(gSpare)) << "never swapped in";
    EXPECT_EQ(InodeOf(journal), spare);
    EXPECT_TRUE(ReadBytes(journal) == journalBytes);
    EXPECT_EQ(Beside(file_), made);
  }
}

}  // namespace
}  // namespace clt
