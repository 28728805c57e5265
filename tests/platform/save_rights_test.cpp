// Saving respects the rights of the user who saves. The tests run as root in
// CI, and root may write anything; so each save runs in a forked child that
// has become an unprivileged user, and the files and folders around it
// belong to that user or to another one. Run without root, the cases that
// need a file of another user are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/TextFile.h"

namespace clt {
namespace {

namespace fs = std::filesystem;

// Users when the test runs as root: the one who saves and another one.
constexpr uid_t kUser = 65534;
constexpr gid_t kUserGroup = 65534;
constexpr uid_t kOther = 65533;
constexpr gid_t kOtherGroup = 65533;

enum class Owner { User, Other, NoFile };

struct Outcome {
  bool skipped = false;  // the child could not become the user
  bool saved = false;
  std::string message;
};

// Saves `bytes` to `path` as the unprivileged user (as ourselves when not root).
Outcome SaveAsUser(const std::string& bytes, const std::string& path) {
  int out[2];
  if (::pipe(out) != 0) return {true, false, "pipe"};
  const pid_t pid = ::fork();
  if (pid < 0) return {true, false, "fork"};
  if (pid == 0) {
    ::close(out[0]);
    std::string report;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(kUserGroup, kUserGroup, kUserGroup) != 0 ||
                             ::setresuid(kUser, kUser, kUser) != 0)) {
      report = "skip";
    } else {
      try {
        CommitFileBytes(bytes, path);
        report = "saved";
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
  std::string report;
  char buf[512];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) report.append(buf, size_t(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (report == "skip") return {true, false, "cannot become an unprivileged user"};
  if (report == "saved") return {false, true, ""};
  return {false, false, report};
}

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SaveRights : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = ::geteuid() == 0;
    std::string tmpl = (fs::temp_directory_path() / "clt_rights_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    ::chmod(dir_.c_str(), 0755);  // the user must get through to the case folders
  }
  void TearDown() override {
    // Folders the test made unwritable become writable again to be removed.
    for (auto& e : fs::recursive_directory_iterator(dir_))
      if (e.is_directory()) ::chmod(e.path().c_str(), 0755);
    fs::remove_all(dir_);
  }

  // Gives `p` to `owner` with `mode`; without root "another user's" means
  // "not writable by the user", which only a folder can be made to show.
  void Own(const fs::path& p, Owner owner, mode_t mode) {
    if (root_) {
      const bool user = owner == Owner::User;
      ASSERT_EQ(::chown(p.c_str(), user ? kUser : kOther, user ? kUserGroup : kOtherGroup), 0) << p;
      ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    } else {
      ASSERT_EQ(::chmod(p.c_str(), owner == Owner::User ? mode : mode & ~0222), 0);
    }
  }

  bool root_ = false;
  fs::path dir_;
};

TEST_F(SaveRights, OverwriteIsRefusedWhereTheUserMayNotWriteAndTheOldFileStays) {
  struct Case {
    const char* what;
    Owner file;
    mode_t fileMode;
    Owner folder;
    mode_t folderMode;
    const char* refusal;  // nullptr: saved
  };
  const Case cases[] = {
      {"own file in own folder", Owner::User, 0644, Owner::User, 0755, nullptr},
      {"new file in own folder", Owner::NoFile, 0, Owner::User, 0755, nullptr},
      {"own read-only file", Owner::User, 0444, Owner::User, 0755, "読み取り専用"},
      {"another user's file 0644 in a folder the user may write", Owner::Other, 0644, Owner::User, 0755,
       "このファイルへの書き込みが許可されていません"},
      {"another user's file 0644 in a folder all may write", Owner::Other, 0644, Owner::Other, 0777,
       "このファイルへの書き込みが許可されていません"},
      {"own file in a folder the user may not write", Owner::User, 0644, Owner::Other, 0755, "フォルダー「"},
      {"another user's file all may write, in a folder the user may not write", Owner::Other, 0666, Owner::Other,
       0755, "フォルダー「"},
      {"new file in a folder the user may not write", Owner::NoFile, 0, Owner::Other, 0755, "フォルダー「"},
      {"another user's file all may write, in a sticky folder", Owner::Other, 0666, Owner::Other, 01777,
       "フォルダー「"},
  };
  const std::string old = "old\r\n";
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!root_ && c.file == Owner::Other) continue;  // needs root to make
    const fs::path folder = dir_ / ("case" + std::to_string(index++));
    const fs::path file = folder / "plan.vi3";
    fs::create_directory(folder);
    if (c.file != Owner::NoFile) {
      std::ofstream(file, std::ios::binary) << old;
      Own(file, c.file, c.fileMode);
    }
    Own(folder, c.folder, c.folderMode);

    const Outcome got = SaveAsUser("new\r\n", file.string());
    if (got.skipped) GTEST_SKIP() << got.message;
    if (c.refusal == nullptr) {
      EXPECT_TRUE(got.saved) << got.message;
      EXPECT_EQ(ReadBytes(file), "new\r\n");
      continue;
    }
    EXPECT_FALSE(got.saved);
    EXPECT_NE(got.message.find("「" + file.string() + "」に保存できません"), std::string::npos) << got.message;
    EXPECT_NE(got.message.find(c.refusal), std::string::npos) << got.message;
    if (std::string(c.refusal) == "フォルダー「") {
      EXPECT_NE(got.message.find("「" + folder.string() + "」"), std::string::npos) << got.message;
    }
    // The old file is untouched, and nothing is left beside it.
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    if (c.file == Owner::NoFile) {
      EXPECT_TRUE(names.empty());
    } else {
      EXPECT_EQ(names, std::vector<std::string>{"plan.vi3"});
      EXPECT_EQ(ReadBytes(file), old);
      struct stat st;
      ASSERT_EQ(::stat(file.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, c.fileMode);
      if (root_) {
        EXPECT_EQ(st.st_uid, c.file == Owner::User ? kUser : kOther);
      }
    }
  }
  if (!root_) GTEST_SKIP() << "not root: the cases with another user's file were left out";
}

}  // namespace
}  // namespace clt
