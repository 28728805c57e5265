// Runs a save in a forked child that has become an unprivileged user, so
// that the tests, which run as root in CI, meet the rights a user meets.
// Without root the child stays this user.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/TextFile.h"

namespace clt {

struct TestUser {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groups;  // supplementary
};

// The users when the tests run as root: the one who saves and another one,
// both members of kSharedGroup when a case says so.
inline const TestUser kUserAlone{65534, 65534, {}};
inline const TestUser kOtherAlone{65533, 65533, {}};
constexpr gid_t kSharedGroup = 65530;
inline const TestUser kUserShared{65534, 65534, {kSharedGroup}};
inline const TestUser kOtherShared{65533, 65533, {kSharedGroup}};

struct Outcome {
  bool skipped = false;  // the child could not become the user
  bool saved = false;
  bool killed = false;   // the child ended by a signal before it reported
  std::string message;   // the refusal
};

// Runs `save` as `user` in a child; an EInOutError it throws is the refusal.
inline Outcome RunAsUser(const TestUser& user, const std::function<void()>& save) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return {true, false, false, "pipe"};
  const pid_t pid = ::fork();
  if (pid < 0) return {true, false, false, "fork"};
  if (pid == 0) {
    ::close(out[0]);
    std::string report;
    if (::geteuid() == 0 &&
        (::setgroups(user.groups.size(), user.groups.data()) != 0 ||
         ::setresgid(user.gid, user.gid, user.gid) != 0 || ::setresuid(user.uid, user.uid, user.uid) != 0)) {
      report = "skip";
    } else {
      try {
        save();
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
  if (WIFSIGNALED(status)) return {false, false, true, report};
  if (report == "skip") return {true, false, false, "cannot become an unprivileged user"};
  if (report == "saved") return {false, true, false, ""};
  return {false, false, false, report};
}

inline Outcome SaveAsUser(const TestUser& user, const std::string& bytes, const std::string& path) {
  return RunAsUser(user, [&] { CommitFileBytes(bytes, path); });
}

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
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

}  // namespace clt
