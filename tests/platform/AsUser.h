// Runs a save in a forked child that has become an unprivileged user, so
// that the tests, which run as root in CI, meet the rights a user meets.
// Without root the child stays this user.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/files/FileLocks.h"
#include "platform/files/FileSave.h"
#include "platform/files/SaveSteps.h"
#include "platform/TextFile.h"

namespace clt {

// A text of `n` CRLF lines "WORD 0", "WORD 1", ...: the saved bytes.
inline std::string Lines(const char* word, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(word) + " " + std::to_string(i) + "\r\n";
  return s;
}

// The texts of a project that several people save and open: longer than a
// read buffer, and the old the longest, so that a reader or a second save
// that got in between, or a save cut short before it cuts the file to
// length, would see a mixture.
inline const std::string kOldText = Lines("old line", 12000);
inline const std::string kNewText = Lines("new", 4000);
inline const std::string kOtherText = Lines("other", 6000);

struct TestUser {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groups;  // supplementary
};

// The users of the tests when they run as root, in the user database (made
// there where missing, so that what the program asks the database about
// them holds): an owner and two members of one group, and an outsider.
struct TestUsers {
  bool inDatabase = false;  // else: the placeholders below, this user's
  gid_t shared = 0;
  TestUser owner, member, member2, outsider;  // each with its groups
};

inline const char* const kSharedGroupName = "clt-test-share";

// Runs `command` until what `made` looks for is there (tests started at
// once make the same user, and the database is locked while one does).
inline bool MakeInDatabase(const std::string& command, const std::function<bool()>& made) {
  for (int tries = 0; tries < 50 && !made(); ++tries) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) ::usleep(100 * 1000);
  }
  return made();
}

// The user `name` with its groups, once the database holds it whole (its
// own group, and the shared one for a member: useradd writes the files one
// after the other).
inline std::optional<TestUser> DatabaseUser(const std::string& name, bool member) {
  auto lookUp = [&]() -> std::optional<TestUser> {
    const struct passwd* pw = ::getpwnam(name.c_str());
    const struct group* shared = ::getgrnam(kSharedGroupName);
    if (pw == nullptr || shared == nullptr || ::getgrgid(pw->pw_gid) == nullptr) return std::nullopt;
    std::vector<gid_t> list(64);
    int n = int(list.size());
    if (::getgrouplist(pw->pw_name, pw->pw_gid, list.data(), &n) < 0) return std::nullopt;
    list.resize(size_t(n));
    if (member != (std::find(list.begin(), list.end(), shared->gr_gid) != list.end())) return std::nullopt;
    return TestUser{pw->pw_uid, pw->pw_gid, list};
  };
  const std::string groups = member ? std::string(" -G ") + kSharedGroupName : std::string();
  MakeInDatabase("useradd -r -M -U -s /usr/sbin/nologin" + groups + " " + name, [&] { return lookUp().has_value(); });
  return lookUp();
}

inline TestUsers MakeTestUsers() {
  TestUsers users;
  const TestUser self{::geteuid(), ::getegid(), {}};
  users.owner = users.member = users.member2 = users.outsider = self;
  users.shared = ::getegid();
  if (::geteuid() != 0) return users;
  // One test program at a time makes them; the others find them made.
  const int lock = ::open("/tmp/clt-test-users.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock >= 0) ::flock(lock, LOCK_EX);
  struct Unlock {
    int fd;
    ~Unlock() {
      if (fd >= 0) ::close(fd);
    }
  } unlock{lock};
  if (!MakeInDatabase(std::string("groupadd -r ") + kSharedGroupName, [] { return ::getgrnam(kSharedGroupName); }))
    return users;
  const auto owner = DatabaseUser("clt-test-owner", true), member = DatabaseUser("clt-test-member", true),
             member2 = DatabaseUser("clt-test-member2", true), outsider = DatabaseUser("clt-test-outsider", false);
  if (!owner || !member || !member2 || !outsider) return users;
  users = {true, ::getgrnam(kSharedGroupName)->gr_gid, *owner, *member, *member2, *outsider};
  return users;
}

// Made once per test program, when a test first asks.
inline const TestUsers& Users() {
  static const TestUsers users = MakeTestUsers();
  return users;
}

// The user the tests run as: a child of it stays it.
inline TestUser ThisUser() { return {::geteuid(), ::getegid(), {}}; }

// The one who saves and another one, without their supplementary groups,
// or with the shared group only, as a case asks.
inline TestUser WithGroups(const TestUser& u, std::vector<gid_t> groups) { return {u.uid, u.gid, std::move(groups)}; }
inline TestUser UserAlone() { return WithGroups(Users().member, {}); }
inline TestUser OtherAlone() { return WithGroups(Users().owner, {}); }
inline gid_t SharedGroup() { return Users().shared; }
inline TestUser UserShared() { return WithGroups(Users().member, {SharedGroup()}); }
inline TestUser OtherShared() { return WithGroups(Users().owner, {SharedGroup()}); }

struct Outcome {
  bool skipped = false;  // the child could not become the user
  bool saved = false;
  bool killed = false;   // the child ended by a signal before it reported
  std::string message;   // the refusal
};

// A child that runs as a user, started and not yet waited for.
struct Child {
  pid_t pid = -1;
  int out = -1;  // the child's report
  std::string failed;  // the child could not be started
};

// Starts `run` as `user` in a child; an EInOutError it throws is the
// refusal, a text it returns is the outcome's message.
inline Child StartAsUser(const TestUser& user, const std::function<std::string()>& run) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return {-1, -1, "pipe"};
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(out[0]);
    ::close(out[1]);
    return {-1, -1, "fork"};
  }
  if (pid == 0) {
    ::close(out[0]);
    std::string report;
    if (::geteuid() == 0 &&
        (::setgroups(user.groups.size(), user.groups.data()) != 0 ||
         ::setresgid(user.gid, user.gid, user.gid) != 0 || ::setresuid(user.uid, user.uid, user.uid) != 0)) {
      report = "skip";
    } else {
      try {
        report = "saved:" + run();
      } catch (const EInOutError& e) {
        report = std::string("refused:") + e.what();
      } catch (...) {
        report = "refused:(not an I/O error)";
      }
    }
    (void)!::write(out[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(out[1]);
  return {pid, out[0], ""};
}

// Whether `fd` has something to read, or its other end has closed, within
// `ms` milliseconds.
inline bool ReadableWithin(int fd, int ms) {
  struct pollfd p {fd, POLLIN, 0};
  return fd >= 0 && ::poll(&p, 1, ms) > 0;
}

// Whether the child has ended, waiting for it at most `ms` milliseconds.
inline bool EndsWithin(const Child& c, int ms) { return ReadableWithin(c.out, ms); }

// Waits for the child and gives what it did.
inline Outcome Finish(Child& c) {
  if (c.pid < 0) return {true, false, false, c.failed};
  std::string report;
  char buf[512];
  for (ssize_t n; (n = ::read(c.out, buf, sizeof buf)) > 0;) report.append(buf, size_t(n));
  ::close(c.out);
  int status = 0;
  ::waitpid(c.pid, &status, 0);
  c.pid = -1;
  if (WIFSIGNALED(status)) return {false, false, true, report};
  if (report == "skip") return {true, false, false, "cannot become an unprivileged user"};
  if (report.rfind("saved:", 0) == 0) return {false, true, false, report.substr(6)};
  return {false, false, false, report.substr(report.find(':') + 1)};
}

// Waits for the child at most `ms` milliseconds and gives what it did; a
// child that has not ended by then is killed, and is said to hang.
inline Outcome FinishWithin(Child& c, int ms) {
  if (c.pid >= 0 && !EndsWithin(c, ms)) {
    ::kill(c.pid, SIGKILL);
    Finish(c);
    return {false, false, true, "(hangs: killed after " + std::to_string(ms) + " ms)"};
  }
  return Finish(c);
}

// Runs `save` as `user` in a child; an EInOutError it throws is the refusal.
inline Outcome RunAsUser(const TestUser& user, const std::function<void()>& save) {
  Child c = StartAsUser(user, [&] {
    save();
    return std::string();
  });
  return Finish(c);
}

// Where `noLocks`, as on a file system that keeps no locks.
inline Outcome SaveAsUser(const TestUser& user, const std::string& bytes, const std::string& path,
                          bool noLocks = false) {
  return RunAsUser(user, [&] {
    SetNoLocksForTesting(noLocks);
    CommitFileBytes(bytes, path);
  });
}

// Runs a save of `bytes` to `path` as `user` in a child that is killed
// before the save's `step`.
inline Outcome SaveKilledAt(const TestUser& user, const std::string& bytes, const std::string& path, SaveStep step) {
  static SaveStep killAt;
  killAt = step;  // the child gets it with the rest of the memory
  return RunAsUser(user, [&] {
    SetSaveStepHookForTesting([](SaveStep at) {
      if (at == killAt) ::raise(SIGKILL);
      return 0;
    });
    CommitFileBytes(bytes, path);
  });
}

// The files that saves made beside `file`.
inline std::vector<std::filesystem::path> Beside(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> found;
  const std::string prefix = "." + file.filename().string() + "~";
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
    if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
  return found;
}

// How long a save is held for a test at most, and how long a test waits
// for it to get there or to end: past it, the test has failed.
inline constexpr int kHoldMs = 60000;

// A save in a child, held before one of its steps until the test lets it go.
inline SaveStep gHoldAt;
inline int gHeldFd = -1, gGoFd = -1;
inline int HoldStep(SaveStep step) {
  if (step != gHoldAt) return 0;
  char b = 'h';
  (void)!::write(gHeldFd, &b, 1);
  if (!ReadableWithin(gGoFd, kHoldMs) || ::read(gGoFd, &b, 1) != 1) ::raise(SIGKILL);  // never let go
  return 0;
}

// Where `noLocks`, the save runs as on a file system that keeps no locks.
class HeldSave {
 public:
  HeldSave(const TestUser& user, const std::string& bytes, const std::filesystem::path& file, SaveStep step,
           bool noLocks = false) {
    int held[2], go[2];
    if (::pipe2(held, O_CLOEXEC) != 0 || ::pipe2(go, O_CLOEXEC) != 0) return;
    child_ = StartAsUser(user, [&] {
      ::close(held[0]);
      ::close(go[1]);
      gHoldAt = step;
      gHeldFd = held[1];
      gGoFd = go[0];
      SetNoLocksForTesting(noLocks);
      SetSaveStepHookForTesting(HoldStep);
      CommitFileBytes(bytes, file.string());
      return std::string();
    });
    ::close(held[1]);
    ::close(go[0]);
    go_ = go[1];
    char b;
    // The end of the pipe: the child ended before the step.
    reached_ = ReadableWithin(held[0], kHoldMs) && ::read(held[0], &b, 1) == 1;
    ::close(held[0]);
  }
  ~HeldSave() {
    if (go_ >= 0) Release();
  }
  HeldSave(const HeldSave&) = delete;
  HeldSave& operator=(const HeldSave&) = delete;
  bool Reached() const { return reached_; }
  // Lets the save go on (children started meanwhile hold the pipe too, so
  // a byte lets it go, not the pipe's end) and waits for its outcome.
  Outcome Release() {
    const char b = 'g';
    (void)!::write(go_, &b, 1);
    ::close(std::exchange(go_, -1));
    return FinishWithin(child_, kHoldMs);
  }

 private:
  Child child_;
  int go_ = -1;
  bool reached_ = false;
};

// What a save in place of `bytes` over the file at `path`, killed before it
// cuts the file to length, leaves (made to go in place by a second name for
// the while): the path of its journal, or empty where the save was not
// killed. Where the new bytes are the shorter, the file is a mixture.
inline std::filesystem::path InterruptedSave(const std::filesystem::path& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  const fs::path second = path.string() + ".second";
  fs::create_hard_link(path, second);
  const Outcome killed = SaveKilledAt(ThisUser(), bytes, path.string(), SaveStep::Truncate);
  fs::remove(second);
  if (!killed.killed) return {};
  const std::vector<fs::path> made = Beside(path);
  return made.empty() ? fs::path() : made[0];
}

// A text that an open may read, and the word that tells it in ReadAsUser's
// message.
struct Text {
  const char* word;
  std::string_view bytes;
};

// Every line that `in` reads, each ended by CRLF, as the file's bytes.
inline std::string ReadAll(Cp932Reader& in) {
  std::string bytes;
  std::string_view raw;
  while (in.NextRaw(raw)) bytes.append(raw).append("\r\n");
  return bytes;
}

// Opens `path` as `user` in a child through the program's reader, as on a
// file system that keeps no locks where `noLocks`: the outcome's message is
// the word of the first of `texts` that the bytes read are (else their
// length), a line end, then what the open told the user. An open that has
// not ended within 10 s is killed: a failure of its own.
inline Outcome ReadAsUser(const TestUser& user, const std::string& path, const std::vector<Text>& texts,
                          bool noLocks = false) {
  Child c = StartAsUser(user, [&] {
    SetNoLocksForTesting(noLocks);
    Cp932Reader in(path);
    const std::string bytes = ReadAll(in);
    const auto known = std::find_if(texts.begin(), texts.end(), [&](const Text& t) { return t.bytes == bytes; });
    return (known != texts.end() ? std::string(known->word) : std::to_string(bytes.size()) + " bytes") + "\n" +
           in.Notice();
  });
  return FinishWithin(c, 10000);
}
inline Outcome ReadAsUser(const TestUser& user, const std::string& path, const std::string& old,
                          const std::string& now) {
  return ReadAsUser(user, path, {{"old", old}, {"new", now}});
}

// ReadAsUser's message, or "(refused) " and why the open read nothing.
inline std::string OpenAsUser(const TestUser& user, const std::filesystem::path& path, const std::vector<Text>& texts,
                              bool noLocks = false) {
  const Outcome o = ReadAsUser(user, path.string(), texts, noLocks);
  return o.saved ? o.message : "(refused) " + o.message;
}

// What an open tells of a journal: the old bytes put back from it; it is
// not used.
inline std::string ToldRestored(const std::filesystem::path& file, const std::filesystem::path& journal) {
  return "ファイル「" + file.string() + "」の前回の保存は途中で中断されていました。保存前の内容をファイル「" +
         journal.string() + "」から元に戻しました。";
}
inline std::string ToldNotUsed(const std::filesystem::path& file, const std::filesystem::path& journal) {
  return "ファイル「" + file.string() + "」の以前の保存が残したファイル「" + journal.string() +
         "」が見つかりましたが、このファイルの保存前の内容と確かめられないため使いませんでした。ファイルは今の内容のまま"
         "開きます。どちらのファイルもそのままにしてあります。";
}

// The file's pointer names a journal that is not beside this name of it.
inline std::string ToldElsewhere(const std::filesystem::path& file, const std::string& pointer) {
  return "ファイル「" + file.string() + "」の以前の保存が残したファイル「" + pointer +
         "」は、このファイルと同じフォルダーにありません。別のフォルダーにあるこのファイルの別の名前から保存されたものかも"
         "しれません。ファイルは今の内容のまま開きます。記録はそのままにしてあります。";
}

// The file's pointer is no name of a journal beside a file (a path, say).
inline std::string ToldNotAName(const std::filesystem::path& file, const std::string& pointer) {
  return "ファイル「" + file.string() + "」には以前の保存が残したファイルを指す記録「" + pointer +
         "」がありますが、保存が残すファイルの名前ではないため使いませんでした。ファイルは今の内容のまま開きます。"
         "記録はそのままにしてあります。";
}

// The open read the old bytes from the journal of a mixture and left both,
// `because` it may not put them back: one of the reasons below.
inline std::string ToldReadFromJournal(const std::filesystem::path& file, const std::filesystem::path& journal,
                                       const char* because) {
  return "ファイル「" + file.string() + "」の前回の保存は途中で中断されています。" + because +
         "保存前の内容をファイル「" + journal.string() + "」から開きました。どちらのファイルもそのままにしてあります。";
}
inline const char* const kNoLocksThere = "このファイルのあるドライブではファイルをロックできないため、";
inline const char* const kReadOnlyDrive = "このファイルは読み取り専用のドライブにあるため、";
inline const char* const kMayNotWrite = "このファイルに書き込む権限がないため、";

// What the pointer of the file at `p` to its journal holds; empty: none.
inline std::string PointerOf(const std::filesystem::path& p) {
  std::string value(4096, '\0');
  const ssize_t n = ::getxattr(p.c_str(), "user.clt.journal", value.data(), value.size());
  value.resize(n > 0 ? size_t(n) : 0);
  return value;
}

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The inode of the name `p` itself (a link's own where it is one); 0 where
// nothing is there.
inline ino_t InodeOf(const std::filesystem::path& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A fresh folder per test that the users may pass through.
class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = ::geteuid() == 0;
    std::string tmpl = (std::filesystem::temp_directory_path() / "clt_rights_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    ::chmod(dir_.c_str(), 0755);
  }
  void TearDown() override {
    // Folders the test made unwritable become writable again to be removed.
    for (auto& e : std::filesystem::recursive_directory_iterator(dir_))
      if (e.is_directory()) ::chmod(e.path().c_str(), 0755);
    std::filesystem::remove_all(dir_);
  }
  // The names in `folder`, sorted.
  static std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  bool root_ = false;
  std::filesystem::path dir_;
};

// Where a child tells the test that it stopped where the test asked, and
// hears the test's word to go on: the pipes' ends that the child uses.
inline int gTell = -1, gHear = -1;

// Waits up to `ms` for a byte on `fd`: whether one came (not the end).
inline bool Await(int fd, int ms) {
  struct pollfd p {fd, POLLIN, 0};
  char c;
  return ::poll(&p, 1, ms) > 0 && ::read(fd, &c, 1) == 1;
}

// The child's side of a pause: tells, then waits for the word (a test that
// never answers does not keep the child for ever).
inline void PauseHere() {
  (void)!::write(gTell, "s", 1);
  Await(gHear, 20000);
}

// The test's side of the pauses of one child: made before the child is
// started (which calls PauseHere where it stops), then Started.
class Pauses {
 public:
  Pauses() {
    if (::pipe(tell_) != 0 || ::pipe(hear_) != 0) return;
    gTell = tell_[1];
    gHear = hear_[0];
  }
  ~Pauses() {
    for (int fd : {tell_[0], tell_[1], hear_[0], hear_[1]})
      if (fd >= 0) ::close(fd);
  }
  Pauses(const Pauses&) = delete;
  Pauses& operator=(const Pauses&) = delete;
  // Once the child is started: the child's ends close here.
  void Started() {
    ::close(std::exchange(tell_[1], -1));
    ::close(std::exchange(hear_[0], -1));
  }
  // Whether the child stopped within 20 s (not: it ended).
  bool Stopped() { return Await(tell_[0], 20000); }
  // Lets the child go on.
  void Go() { (void)!::write(hear_[1], "g", 1); }
  // No more words: a child that stops again goes on at once.
  void Done() {
    if (hear_[1] >= 0) ::close(std::exchange(hear_[1], -1));
  }

 private:
  int tell_[2] = {-1, -1}, hear_[2] = {-1, -1};
};

// A text of the saver's own that no save of a name the saver chose may
// reach through another user's link.
inline const std::string kPrivate = "the saver's own private text\r\n";

// A fresh folder per test, and the one who saves: the member where the
// tests run as root with the test users (`others_`), else this user.
class SaverFolderTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    others_ = root_ && Users().inDatabase;
    saver_ = others_ ? Users().member : ThisUser();
  }

  // Where the tests run as root, `p` (a link itself) becomes `uid`'s and
  // `gid`'s.
  void Give(const std::filesystem::path& p, uid_t uid, gid_t gid) {
    if (root_) {
      EXPECT_EQ(::lchown(p.c_str(), uid, gid), 0) << p;
    }
  }
  // A file at `p` holding `bytes`, `uid`'s and `gid`'s, with `mode`.
  void MakeFile(const std::filesystem::path& p, const std::string& bytes, uid_t uid, gid_t gid, mode_t mode) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    Give(p, uid, gid);
    EXPECT_EQ(::chmod(p.c_str(), mode), 0) << p;
  }
  // A folder at `p` (with those on the way to it), `uid`'s and `gid`'s,
  // with `mode`.
  void MakeFolder(const std::filesystem::path& p, uid_t uid, gid_t gid, mode_t mode) {
    std::filesystem::create_directories(p);
    Give(p, uid, gid);
    EXPECT_EQ(::chmod(p.c_str(), mode), 0) << p;
  }
  // A link at `at` holding `to`, made by `uid` (with `gid`).
  void MakeLink(const std::filesystem::path& to, const std::filesystem::path& at, uid_t uid, gid_t gid) {
    std::filesystem::create_symlink(to, at);
    Give(at, uid, gid);
  }

  bool others_ = false;  // the other users exist, and files can be given them
  TestUser saver_{};
};

// The saver's private folder `own` (0700) in the test's folder, with its
// private file `secret.txt` (0600).
class PrivateFolderTest : public SaverFolderTest {
 protected:
  void SetUp() override {
    SaverFolderTest::SetUp();
    own_ = dir_ / "own";
    secret_ = own_ / "secret.txt";
    ASSERT_NO_FATAL_FAILURE(MakeFolder(own_, saver_.uid, saver_.gid, 0700));
    ASSERT_NO_FATAL_FAILURE(PrivateFile());
  }

  // Only the private file in the private folder, as at the start.
  void PrivateFile() {
    for (const auto& e : std::filesystem::directory_iterator(own_)) std::filesystem::remove_all(e.path());
    ASSERT_NO_FATAL_FAILURE(MakeFile(secret_, kPrivate, saver_.uid, saver_.gid, 0600));
    secretIno_ = InodeOf(secret_);
  }

  std::filesystem::path own_, secret_;
  ino_t secretIno_ = 0;
};

}  // namespace clt
