// Saving respects the rights of the user who saves. The tests run as root in
// CI, and root may write anything; so each save runs in a forked child that
// has become an unprivileged user, and the files and folders around it
// belong to that user or to another one. Run without root, the cases that
// need a file of another user are skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AsUser.h"
#include "platform/TextFile.h"

namespace clt {
namespace {

namespace fs = std::filesystem;

enum class Owner { User, Other, NoFile };

class SaveRights : public SaveFolderTest {
 protected:
  // Gives `p` to `owner` with `mode`; without root "another user's" means
  // "not writable by the user", which only a folder can be made to show.
  void Own(const fs::path& p, Owner owner, mode_t mode) {
    if (root_) {
      const bool user = owner == Owner::User;
      const TestUser who = user ? UserAlone() : OtherAlone();
      ASSERT_EQ(::chown(p.c_str(), who.uid, who.gid), 0) << p;
      ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    } else {
      ASSERT_EQ(::chmod(p.c_str(), owner == Owner::User ? mode : mode & ~0222), 0);
    }
  }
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
      // Written in place: a sticky folder forbids only replacing the file.
      {"another user's file all may write, in a sticky folder", Owner::Other, 0666, Owner::Other, 01777, nullptr},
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

    const Outcome got = SaveAsUser(UserAlone(), "new\r\n", file.string());
    if (got.skipped) GTEST_SKIP() << got.message;
    struct stat st;
    if (c.refusal == nullptr) {
      EXPECT_TRUE(got.saved) << got.message;
      EXPECT_EQ(ReadBytes(file), "new\r\n");
      if (c.file != Owner::NoFile) {
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.fileMode);
        if (root_) {
          EXPECT_EQ(st.st_uid, c.file == Owner::User ? UserAlone().uid : OtherAlone().uid);
        }
      }
      continue;
    }
    EXPECT_FALSE(got.saved);
    EXPECT_NE(got.message.find("「" + file.string() + "」に保存できません"), std::string::npos) << got.message;
    EXPECT_NE(got.message.find(c.refusal), std::string::npos) << got.message;
    // Only a file nobody may write is called read-only.
    if (std::string(c.refusal) != "読み取り専用") {
      EXPECT_EQ(got.message.find("読み取り専用"), std::string::npos) << got.message;
    }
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
      ASSERT_EQ(::stat(file.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, c.fileMode);
      if (root_) {
        EXPECT_EQ(st.st_uid, c.file == Owner::User ? UserAlone().uid : OtherAlone().uid);
      }
    }
  }
  if (!root_) GTEST_SKIP() << "not root: the cases with another user's file were left out";
}

// A file attribute set for the length of a scope; false when this file
// system or this process cannot set it.
class FileAttribute {
 public:
  FileAttribute(const fs::path& p, int flag) : path_(p), flag_(flag) { set_ = Change(true); }
  ~FileAttribute() {
    if (set_) Change(false);
  }
  FileAttribute(const FileAttribute&) = delete;
  FileAttribute& operator=(const FileAttribute&) = delete;
  bool Set() const { return set_; }

 private:
  bool Change(bool on) {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | flag_ : flags & ~flag_;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return ok;
  }
  fs::path path_;
  int flag_;
  bool set_ = false;
};

// A file whose attribute forbids rewriting it is named as the cause, not its
// folder (which would let the file be replaced). Setting the attributes takes
// root and a file system that keeps them (ext4; tmpfs since Linux 6.0).
TEST_F(SaveRights, AnAttributeThatForbidsRewritingIsNamed) {
  struct Case {
    int flag;
    const char* named;
  };
  for (const Case& c : {Case{FS_APPEND_FL, "追記だけを許す属性 (append-only)"},
                        Case{FS_IMMUTABLE_FL, "変更を禁じる属性 (immutable)"}}) {
    SCOPED_TRACE(c.named);
    const fs::path folder = dir_ / "own";
    const fs::path file = folder / "plan.vi3";
    fs::create_directory(folder);
    std::ofstream(file, std::ios::binary) << "old\r\n";
    Own(file, Owner::User, 0644);
    Own(folder, Owner::User, 0755);
    {
      FileAttribute attribute(file, c.flag);
      if (!attribute.Set()) GTEST_SKIP() << "file attributes cannot be set here";
      const Outcome got = SaveAsUser(UserAlone(), "new\r\n", file.string());
      if (got.skipped) GTEST_SKIP() << got.message;
      EXPECT_FALSE(got.saved);
      EXPECT_NE(got.message.find("このファイルには" + std::string(c.named) + "が付いています。上書きしませんでした。"),
                std::string::npos)
          << got.message;
      EXPECT_EQ(got.message.find("フォルダー"), std::string::npos) << got.message;
    }
    EXPECT_EQ(ReadBytes(file), "old\r\n");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"plan.vi3"});
    fs::remove_all(folder);
  }
}

}  // namespace
}  // namespace clt
