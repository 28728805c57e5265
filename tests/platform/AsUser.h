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
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/TextFile.h"

namespace clt {

// A text of `n` CRLF lines "WORD 0", "WORD 1", ...: the saved bytes.
inline std::string Lines(const char* word, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(word) + " " + std::to_string(i) + "\r\n";
  return s;
}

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

// Whether the child has ended, waiting for it at most `ms` milliseconds.
inline bool EndsWithin(const Child& c, int ms) {
  struct pollfd p {c.out, POLLIN, 0};
  return c.out >= 0 && ::poll(&p, 1, ms) > 0;
}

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

// Runs `save` as `user` in a child; an EInOutError it throws is the refusal.
inline Outcome RunAsUser(const TestUser& user, const std::function<void()>& save) {
  Child c = StartAsUser(user, [&] {
    save();
    return std::string();
  });
  return Finish(c);
}

inline Outcome SaveAsUser(const TestUser& user, const std::string& bytes, const std::string& path) {
  return RunAsUser(user, [&] { CommitFileBytes(bytes, path); });
}

// Opens `path` as `user` in a child through the program's reader: the
// outcome's message is "old", "new" or "mixed" (the bytes read against `old`
// and `now`), a line end, then what the open told the user.
inline Outcome ReadAsUser(const TestUser& user, const std::string& path, const std::string& old,
                          const std::string& now) {
  Child c = StartAsUser(user, [&] {
    Cp932Reader in(path);
    std::string bytes;
    std::string_view raw;
    while (in.NextRaw(raw)) bytes.append(raw).append("\r\n");
    return std::string(bytes == old ? "old" : bytes == now ? "new" : "mixed") + "\n" + in.Notice();
  });
  return Finish(c);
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
