#include "platform/TextFile.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <iconv.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>  // the file attributes
#endif
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace clt {

namespace {

// One iconv conversion descriptor per call: cheap enough for the line
// volumes here, and free of shared state.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("文字コードの変換 (") + from + " → " + to + ") を用意できません。");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  enum class Result { Ok, Invalid, Incomplete };

  // Converts as much as it can; on a failure `in` points at the offending
  // input byte.
  Result Convert(const char*& in, size_t& inLeft, std::string& out) {
    char buf[1024];
    while (inLeft > 0) {
      char* o = buf;
      size_t oLeft = sizeof buf;
      size_t r = iconv(cd_, const_cast<char**>(&in), &inLeft, &o, &oLeft);
      out.append(buf, static_cast<size_t>(o - buf));
      if (r == static_cast<size_t>(-1)) {
        if (errno == E2BIG) continue;
        return errno == EINVAL ? Result::Incomplete : Result::Invalid;
      }
    }
    return Result::Ok;
  }

 private:
  iconv_t cd_;
};

// ASCII is the same in both encodings; most lines of a project file are
// plain numbers and skip iconv.
bool IsAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

std::string Utf8ToCp932(const std::string& utf8) {
  if (IsAscii(utf8)) return utf8;
  Converter c("CP932", "UTF-8");
  const char* in = utf8.data();
  size_t left = utf8.size();
  std::string out;
  if (c.Convert(in, left, out) != Converter::Result::Ok)
    throw EEncodingError("'" + utf8 + "' にはコードページ 932 (Shift_JIS) で表せない文字があります。");
  return out;
}

std::string Cp932ToUtf8(const std::string& cp932) {
  if (IsAscii(cp932)) return cp932;
  Converter c("UTF-8", "CP932");
  const char* in = cp932.data();
  size_t left = cp932.size();
  std::string out;
  while (c.Convert(in, left, out) != Converter::Result::Ok) {
    // An undecodable byte (or a lead byte cut off at the end) becomes the
    // replacement character; decoding goes on after it.
    out += "\xEF\xBF\xBD";
    ++in;
    --left;
  }
  return out;
}

bool TryCp932ToUtf8(std::string_view cp932, std::string& utf8, size_t& badAt) {
  utf8.clear();
  bool ascii = true;
  for (unsigned char c : cp932)
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) {
    utf8.assign(cp932);
    return true;
  }
  Converter c("UTF-8", "CP932");
  const char* in = cp932.data();
  size_t left = cp932.size();
  if (c.Convert(in, left, utf8) == Converter::Result::Ok) return true;
  badAt = static_cast<size_t>(in - cp932.data());
  return false;
}

bool IsValidUtf8(std::string_view s) {
  size_t i = 0, n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len = 0;
    uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
    else return false;
    if (i + size_t(len) > n) return false;
    for (int k = 1; k < len; ++k) {
      const auto t = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += size_t(len);
  }
  return true;
}

std::string IoReasonText(int err) {
  switch (err) {
    case ENOENT: return "ファイルまたはフォルダーが見つかりません。";
    case EACCES:
    case EPERM: return "アクセスが許可されていません。";
    case EISDIR: return "ファイルではなくフォルダーです。";
    case ENOTDIR: return "パスの途中にフォルダーでないものがあります。";
    case ENAMETOOLONG: return "ファイル名またはパスが長すぎます。";
    case ENOSPC: return "ディスクの空き容量が足りません。";
#ifdef EDQUOT
    case EDQUOT: return "ディスクの使用量の上限に達しました。";
#endif
    case EROFS: return "読み取り専用のドライブです。";
    case EFBIG: return "ファイルが大きすぎます。";
    case EIO: return "ディスクの読み書きでエラーが起きました。";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます。";
    case ELOOP: return "シンボリックリンクが循環しています。";
    case EBUSY:
    case ETXTBSY: return "ファイルが使用中です。";
    default: return "システムエラー (" + std::to_string(err) + ") が起きました。";
  }
}

bool IsCp932Representable(const std::string& utf8) {
  if (IsAscii(utf8)) return true;
  Converter c("CP932", "UTF-8");
  const char* in = utf8.data();
  size_t left = utf8.size();
  std::string out;
  return c.Convert(in, left, out) == Converter::Result::Ok;
}

// ---- reading ----

namespace {

constexpr size_t kChunk = 64 * 1024;

std::string OpenFailed(const std::string& path, const std::string& reason) {
  return "ファイル「" + path + "」を開けません: " + reason;
}
std::string OpenFailed(const std::string& path, int err) { return OpenFailed(path, IoReasonText(err)); }

// What a path names when it is not a regular file, in the user's words.
std::string NotARegularFile(mode_t mode) {
  if (S_ISDIR(mode)) return IoReasonText(EISDIR);
  const char* kind = S_ISFIFO(mode)  ? "名前付きパイプ (FIFO)"
                     : S_ISSOCK(mode) ? "ソケット"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "デバイスファイル"
                                                       : "特殊なファイル";
  return std::string("通常のファイルではなく") + kind + "です。";
}

int Errno(int result) { return result == 0 ? 0 : errno; }

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file that a save to `path` replaces: a symbolic link is followed to
// its target (which may not exist yet), so the link stays a link.
std::string SaveTarget(const std::string& path, const std::string& failure) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n < 0) throw EInOutError(failure + IoReasonText(errno));
    target.resize(size_t(n));
    at = (!target.empty() && target[0] == '/') ? target : FolderOf(at) + "/" + target;
  }
  throw EInOutError(failure + IoReasonText(ELOOP));
}

// Opens `path`, which must be a regular file, with `flags` and without
// waiting (a FIFO would wait for a writer); -1 with `refused` the reason.
int OpenRegular(const std::string& path, int flags, std::string& refused) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    refused = IoReasonText(errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    refused = IoReasonText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    refused = NotARegularFile(st.st_mode);
    errno = EINVAL;
  }
  else if (const int fl = ::fcntl(fd, F_GETFL); fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0)
    refused = IoReasonText(errno);
  if (refused.empty()) return fd;
  const int err = errno;
  ::close(fd);
  errno = err;
  return -1;
}

// ---- saves and opens of one file exclude each other ----
//
// An open holds a shared lock (flock) on the file while it reads; a save
// holds an exclusive one while it changes the file, from before its first
// write into it (or before the rename that replaces it) until the new bytes
// are on the disk. A save in place first copies the old bytes to a journal
// beside the file, under a fixed name derived from the file's, and removes
// it once the new bytes are on the disk. So a journal that no save holds the
// lock of tells that a save ended part-way: the next open or save puts the
// old bytes back from it before anything else.

int gLockWaitMs = 5000;

const char* const kSavingNow = "ほかのユーザーがこのファイルを保存しています。しばらくしてから開き直してください。";
const char* const kInUseNow =
    "ほかのユーザーがこのファイルを保存しているか読み込んでいます。しばらくしてからやり直してください。";

// Takes the lock `op` (LOCK_SH or LOCK_EX) on `fd`, waiting up to the lock
// wait: 0, EWOULDBLOCK when another process held it all along, or the errno.
// A file system that keeps no locks is taken as one where nobody else holds
// any: the file is still read and saved.
int LockWithin(int fd, int op) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(gLockWaitMs);
  for (;;) {
    if (::flock(fd, op | LOCK_NB) == 0) return 0;
    const int err = errno;
    if (err == EINTR) continue;
    if (err == ENOLCK || err == EOPNOTSUPP || err == EINVAL) return 0;
    if (err != EWOULDBLOCK) return err;
    if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Whether `path` still names the file open as `fd`: a save that replaced the
// file while this process waited for its lock leaves the lock on a file
// that no name leads to any more.
bool SameFile(int fd, const std::string& path) {
  struct stat a, b;
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The journal of `target`: ".NAME-journal" beside it. A name too long for
// that keeps its start and gets a hash of the whole in place of its end.
std::string JournalPath(const std::string& target) {
  const size_t slash = target.rfind('/');
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string suffix = "-journal";
  constexpr size_t kNameMax = 255;
  if (1 + name.size() + suffix.size() > kNameMax) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    static const char kHex[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) hex[size_t(i)] = kHex[hash & 15];
    name = name.substr(0, kNameMax - 1 - suffix.size() - 1 - hex.size()) + "~" + hex;
  }
  return (slash == std::string::npos ? std::string(".") : FolderOf(target)) + "/." + name + suffix;
}

int CopyBytes(int from, int to, off_t& size);

// Makes a new, removed or renamed name in the folder durable.
void SyncFolder(const std::string& folder) {
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// Puts the journal's bytes back into the file open for writing as `fd`,
// flushes them and removes the journal: 0 or the errno. `restored` tells
// whether the file holds the journal's bytes (the removal may still fail).
int RollBack(int fd, const std::string& journal, bool& restored) {
  restored = false;
  std::string refused;
  const int from = OpenRegular(journal, O_RDONLY, refused);
  if (from < 0) return errno ? errno : EIO;
  off_t size = 0;
  int err = CopyBytes(from, fd, size);
  ::close(from);
  if (err == 0) err = Errno(::ftruncate(fd, size));
  if (err == 0) err = Errno(::fsync(fd));
  if (err != 0) return err;
  restored = true;
  if (::unlink(journal.c_str()) != 0) return errno;
  SyncFolder(FolderOf(journal));
  return 0;
}

// Why a journal could not be put back, naming it.
std::string RollBackFailed(const std::string& journal, int err) {
  return "前回の保存が途中で中断されたため元の内容に戻そうとしましたが、" + IoReasonText(err) +
         "保存前の内容はファイル「" + journal + "」にあります。";
}

}  // namespace

void SetLockWaitForTesting(int milliseconds) { gLockWaitMs = milliseconds; }

Cp932Reader::Cp932Reader(const std::string& path) : path_(path) {
  // Only a regular file is read. Its type is looked at before it is opened
  // (opening a FIFO would wait for a writer, a device may act on the open),
  // and again on the open descriptor in case the path changed in between;
  // the open itself never waits.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) throw EInOutError(OpenFailed(path, errno));
  if (!S_ISREG(st.st_mode)) throw EInOutError(OpenFailed(path, NotARegularFile(st.st_mode)));
  const std::string target = SaveTarget(path, OpenFailed(path, ""));
  const std::string journal = JournalPath(target);
  bool mayWrite = true;
  // Each round either reads or puts the old bytes back; a few rounds are
  // enough unless saves keep coming.
  for (int round = 0; round < 8; ++round) {
    std::string refused;
    fd_ = OpenRegular(path, O_RDONLY, refused);
    if (fd_ < 0) throw EInOutError(OpenFailed(path, refused));
    if (const int err = LockWithin(fd_, LOCK_SH)) {
      ::close(std::exchange(fd_, -1));
      throw EInOutError(OpenFailed(path, err == EWOULDBLOCK ? kSavingNow : IoReasonText(err)));
    }
    if (!SameFile(fd_, target)) {  // replaced while this open waited: read the new file
      ::close(std::exchange(fd_, -1));
      continue;
    }
    if (!Exists(journal)) return;
    // No save holds the lock, yet the journal is there: the last save ended
    // part-way. A user who may not write the file reads the old bytes from
    // the journal and leaves both as they are.
    if (!mayWrite || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
      const int from = OpenRegular(journal, O_RDONLY, refused);
      if (from < 0) {
        ::close(std::exchange(fd_, -1));
        throw EInOutError(OpenFailed(path, "前回の保存が途中で中断されています。保存前の内容のファイル「" + journal +
                                               "」も開けません: " + refused));
      }
      lockFd_ = std::exchange(fd_, from);
      notice_ = "ファイル「" + path + "」の前回の保存は途中で中断されています。このファイルに書き込む権限がないため、" +
                "保存前の内容をファイル「" + journal + "」から開きました。どちらのファイルもそのままにしてあります。";
      return;
    }
    ::close(std::exchange(fd_, -1));
    const int fd = OpenRegular(target, O_RDWR, refused);
    if (fd < 0) {
      if (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY) {
        mayWrite = false;
        continue;
      }
      throw EInOutError(OpenFailed(path, refused));
    }
    if (const int err = LockWithin(fd, LOCK_EX)) {
      ::close(fd);
      throw EInOutError(OpenFailed(path, err == EWOULDBLOCK ? kSavingNow : IoReasonText(err)));
    }
    if (SameFile(fd, target) && Exists(journal)) {
      bool restored = false;
      const int err = RollBack(fd, journal, restored);
      ::close(fd);
      if (!restored) throw EInOutError(OpenFailed(path, RollBackFailed(journal, err)));
      notice_ = "ファイル「" + path + "」の前回の保存は途中で中断されていました。保存前の内容をファイル「" + journal +
                "」から元に戻しました。";
    } else {
      ::close(fd);
    }
  }
  throw EInOutError(OpenFailed(path, kSavingNow));
}

Cp932Reader Cp932Reader::FromBytes(std::string bytes) {
  Cp932Reader r;
  r.buf_ = std::move(bytes);
  r.sourceDone_ = true;
  return r;
}

Cp932Reader::Cp932Reader(Cp932Reader&& o) noexcept
    : path_(std::move(o.path_)),
      fd_(std::exchange(o.fd_, -1)),
      lockFd_(std::exchange(o.lockFd_, -1)),
      notice_(std::move(o.notice_)),
      sourceDone_(o.sourceDone_),
      buf_(std::move(o.buf_)),
      pos_(o.pos_),
      line_(o.line_),
      maxLine_(o.maxLine_) {}

Cp932Reader::~Cp932Reader() {
  if (fd_ >= 0) ::close(fd_);
  if (lockFd_ >= 0) ::close(lockFd_);
}

void Cp932Reader::ReadFailed(int err) const {
  throw EInOutError("ファイル「" + path_ + "」を読めません: " + IoReasonText(err));
}

bool Cp932Reader::Fill() {
  if (sourceDone_) return false;
  // Keep only the unread bytes, so the buffer never outgrows the longest
  // line taken so far plus one chunk.
  if (pos_ > 0) {
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  const size_t used = buf_.size();
  buf_.resize(used + kChunk);
  ssize_t n;
  do n = ::read(fd_, buf_.data() + used, kChunk);
  while (n < 0 && errno == EINTR);
  if (n < 0) {
    const int err = errno;
    buf_.resize(used);
    ReadFailed(err);
  }
  buf_.resize(used + size_t(n));
  if (n == 0) sourceDone_ = true;
  return n > 0;
}

// CP932 trail bytes are 0x40..0xFC, so a CR or LF byte is always a line end.
bool Cp932Reader::NextRaw(std::string_view& raw) {
  size_t scanned = pos_;
  size_t end;
  for (;;) {
    end = buf_.find_first_of("\r\n", scanned);
    if (end != std::string::npos) {
      // A CR at the end of the buffer may be followed by its LF.
      if (buf_[end] == '\r' && end + 1 == buf_.size() && !sourceDone_) {
        const size_t offset = end - pos_;
        Fill();
        end = pos_ + offset;
      }
      break;
    }
    scanned = buf_.size();
    if (maxLine_ && scanned - pos_ > maxLine_) break;
    const size_t start = pos_;
    if (!Fill()) {
      if (pos_ >= buf_.size()) return false;  // nothing left: the end
      end = buf_.size();
      break;
    }
    scanned -= start - pos_;  // the buffer was compacted
  }
  if (end == std::string::npos) end = buf_.size();
  if (maxLine_ && end - pos_ > maxLine_)
    throw ELineTooLong("ファイルの " + std::to_string(line_ + 1) + " 行目が長すぎます (" +
                           std::to_string(maxLine_) + " バイトを超えています)。",
                       line_ + 1, buf_.substr(pos_, maxLine_));
  raw = std::string_view(buf_.data() + pos_, end - pos_);
  pos_ = end;
  if (pos_ < buf_.size())
    pos_ += (buf_[pos_] == '\r' && pos_ + 1 < buf_.size() && buf_[pos_ + 1] == '\n') ? 2 : 1;
  ++line_;
  return true;
}

std::string Cp932Reader::ReadLine() {
  std::string_view raw;
  if (!NextRaw(raw)) return {};
  return Cp932ToUtf8(std::string(raw));
}

bool Cp932Reader::Eof() {
  while (pos_ >= buf_.size())
    if (!Fill()) return true;
  return false;
}

size_t Cp932Reader::LineCount() const {
  // A line ends at CR, LF or CR LF: count the ends, a CR LF once, and a last
  // line without an end.
  size_t count = 0;
  char last = '\n';
  bool crPending = false;
  auto scan = [&](const char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const char c = p[i];
      if (c == '\n') {
        if (!crPending) ++count;
        crPending = false;
      } else if (c == '\r') {
        ++count;
        crPending = true;
      } else {
        crPending = false;
      }
      last = c;
    }
  };
  if (fd_ < 0) {
    scan(buf_.data(), buf_.size());
  } else {
    std::string chunk(kChunk, '\0');
    for (off_t at = 0;;) {
      const ssize_t n = ::pread(fd_, chunk.data(), kChunk, at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ReadFailed(errno);
      if (n == 0) break;
      scan(chunk.data(), size_t(n));
      at += n;
    }
  }
  if (last != '\n' && last != '\r') ++count;
  return count;
}

// ---- writing ----

void Cp932Writer::WriteLine(const std::string& utf8) {
  data_ += Utf8ToCp932(utf8);
  data_ += "\r\n";
}

namespace {

SaveStepHook gSaveStepHook = nullptr;

// Runs one step of a save: 0, or the errno it failed with (a test's first).
template <class F>
int Run(SaveStep step, F&& f) {
  if (gSaveStepHook)
    if (const int err = gSaveStepHook(step)) return err;
  return f();
}

std::string WriteFailed(const std::string& path, const std::string& reason) {
  return "ファイル「" + path + "」に保存できません: " + reason;
}

// The process's umask, read without setting it: setting it and setting it
// back changes it for every thread in between, and Qt's threads create files
// too. Kernels since 4.7 report it; older ones get the usual 022.
mode_t CurrentUmask() {
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 022;
  std::string status(4096, '\0');  // the umask is on the second line
  ssize_t n;
  do n = ::read(fd, status.data(), status.size());
  while (n < 0 && errno == EINTR);
  ::close(fd);
  status.resize(n > 0 ? size_t(n) : 0);
  const size_t at = status.find("\nUmask:");
  if (at == std::string::npos) return 022;
  const char* digits = status.c_str() + at + 7;
  char* end = nullptr;
  const unsigned long mask = std::strtoul(digits, &end, 8);
  return end != digits ? mode_t(mask & 0777) : 022;
}

// The file attribute that forbids rewriting the file, or nullptr. Without
// this look the rename's refusal would be blamed on the folder.
const char* RewriteForbiddenBy(const std::string& path) {
#ifdef FS_IOC_GETFLAGS
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return nullptr;
  int flags = 0;  // the kernel reads and writes an int, whatever the header says
  const bool known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(fd);
  if (known && (flags & FS_APPEND_FL)) return "追記だけを許す属性 (append-only)";
  if (known && (flags & FS_IMMUTABLE_FL)) return "変更を禁じる属性 (immutable)";
#else
  (void)path;
#endif
  return nullptr;
}

// Writes all of `bytes` at the start of `fd`: 0 or the errno.
int WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += size_t(n);
  }
  return 0;
}

// Copies the whole of `from` over the start of `to`; `size` gets the bytes
// copied. 0 or the errno.
int CopyBytes(int from, int to, off_t& size) {
  std::string chunk(kChunk, '\0');
  for (size = 0;;) {
    const ssize_t n = ::pread(from, chunk.data(), chunk.size(), size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::pwrite(to, chunk.data() + done, size_t(n - done), size + done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return w < 0 ? errno : EIO;
      done += w;
    }
    size += n;
  }
}

// The names of the extended attributes of `path` (its ACL among them):
// false where they cannot be listed. A file system without them has none.
bool AttributeNames(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  std::string list;
  for (int tries = 0; tries < 4; ++tries) {
    const ssize_t n = ::listxattr(path.c_str(), nullptr, 0);
    if (n < 0) return errno == ENOTSUP;
    list.resize(size_t(n));
    const ssize_t got = n == 0 ? 0 : ::listxattr(path.c_str(), list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // grew meanwhile
    if (got < 0) return errno == ENOTSUP;
    list.resize(size_t(got));
    for (size_t at = 0; at < list.size();) {
      const size_t end = list.find('\0', at);
      names.push_back(list.substr(at, end - at));
      at = end == std::string::npos ? list.size() : end + 1;
    }
    return true;
  }
  return false;
}

// Copies every extended attribute of the file `from` onto the open file `to`
// (its ACL, user.*, trusted.* and security.* where this process may set
// them), and takes away an ACL that `to` got from its folder's default
// where `from` has none. False where one that matters could not be copied.
bool CopyAttributes(const std::string& from, int to) {
  std::vector<std::string> names;
  if (!AttributeNames(from, names)) return false;
  constexpr const char* kAcl = "system.posix_acl_access";
  bool hasAcl = false;
  for (const std::string& name : names) {
    hasAcl = hasAcl || name == kAcl;
    std::string value;
    ssize_t n = -1;
    for (int tries = 0; tries < 4; ++tries) {
      n = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
      if (n < 0) break;
      value.resize(size_t(n));
      n = n == 0 ? 0 : ::getxattr(from.c_str(), name.c_str(), value.data(), value.size());
      if (n >= 0 || errno != ERANGE) break;
    }
    const bool copied = n >= 0 && ::fsetxattr(to, name.c_str(), value.data(), size_t(n), 0) == 0;
    // A security label that this user may not set is the new file's own.
    if (!copied && name.rfind("security.", 0) != 0) return false;
  }
  if (!hasAcl && ::fremovexattr(to, kAcl) != 0 && errno != ENODATA && errno != ENOTSUP) return false;
  return true;
}

// A write beyond the file-size limit of the process (ulimit -f) fails with
// EFBIG: the reason names the limit.
std::string WriteReasonText(int err) {
  std::string reason = IoReasonText(err);
  struct rlimit limit;
  if (err == EFBIG && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    reason += "このプログラムが書けるファイルの大きさには上限 (ulimit -f) があり、" +
              std::to_string(uint64_t(limit.rlim_cur)) + " バイトまでです。";
  return reason;
}

}  // namespace

void SetSaveStepHookForTesting(SaveStepHook hook) { gSaveStepHook = hook; }

void Cp932Writer::CommitTo(const std::string& path) const { CommitFileBytes(data_, path); }

void CommitFileBytes(const std::string& bytes, const std::string& path) {
  ReplacingFile(path, WriteFailed(path, "")).Commit(bytes);
}

ReplacingFile::ReplacingFile(const std::string& path, std::string failure) : failure_(std::move(failure)) {
  target_ = SaveTarget(path, failure_);
  journal_ = JournalPath(target_);

  // The new file takes the old one's mode (else what a plain create would
  // give under the process umask; mkostemp itself creates 0600). A file that
  // nobody may write is read-only: it is not replaced, and neither is one
  // that this user may not write, although the folder would let a new file
  // take its place. A device, pipe or folder is no file to replace.
  struct stat old;
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) throw EInOutError(failure_ + NotARegularFile(old.st_mode));
    if ((old.st_mode & 0222) == 0) throw EInOutError(failure_ + "読み取り専用のファイルです。上書きしませんでした。");
    if (const char* attribute = RewriteForbiddenBy(target_))
      throw EInOutError(failure_ + "このファイルには" + attribute + "が付いています。上書きしませんでした。");
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
      const int err = errno;
      if (err == EACCES || err == EPERM)
        throw EInOutError(failure_ + "このファイルへの書き込みが許可されていません。上書きしませんでした。");
      Fail(err);
    }
    mode_ = old.st_mode & 07777;
  } else {
    mode_ = 0666 & ~CurrentUmask();
  }

  // A short name of its own, so that a long file name still leaves room;
  // the target's extension tells what a file left by a crash was to be.
  // The new file is made beside the old one; where the folder forbids that,
  // the folder is the cause, whatever the file's own rights.
  const size_t slash = target_.rfind('/'), dot = target_.rfind('.');
  std::string ext = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? target_.substr(dot + 1) : "";
  if (ext.empty() || ext.size() > 4) ext = "tmp";
  tmp_ = FolderOf(target_) + "/." + ext + "~XXXXXX";
  fd_ = ::mkostemp(tmp_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    tmp_.clear();
    FailInFolder(errno);
  }
  if (!exists) return;

  // A replacement is a new file with one name, owned by this user until
  // given away, and only root may give a file away: where the old file has
  // other names, or the new one cannot take its owner and group or every
  // extended attribute (the ACL among them), the new bytes go into the old
  // file itself and the new file becomes its journal.
  inPlace_ = old.st_nlink > 1 || ::fchown(fd_, old.st_uid, old.st_gid) != 0 || !CopyAttributes(target_, fd_);
  if (!inPlace_) return;
  std::string refused;
  targetFd_ = OpenRegular(target_, O_RDWR, refused);
  if (targetFd_ < 0) FailWith(refused);
  // Whoever may read the file may read its journal, nobody may write it but
  // this user (the old bytes come back from it).
  const mode_t readers = ::fchown(fd_, uid_t(-1), old.st_gid) == 0 ? 0044 : 0004;
  if (::fchmod(fd_, 0600 | (old.st_mode & readers)) != 0) Fail(errno);
}

ReplacingFile::~ReplacingFile() {
  CloseAll();
  // A journal stays while the file may hold a mixture.
  if (!tmp_.empty() && !keepTmp_) ::unlink(tmp_.c_str());
}

void ReplacingFile::CloseAll() {
  if (fd_ >= 0) ::close(fd_);
  if (targetFd_ >= 0) ::close(targetFd_);
  if (lockFd_ >= 0) ::close(lockFd_);
  fd_ = targetFd_ = lockFd_ = -1;
}

void ReplacingFile::Fail(int err) { FailWith(WriteReasonText(err)); }

void ReplacingFile::FailInFolder(int err) {
  if (err != EACCES && err != EPERM) Fail(err);
  FailWith("フォルダー「" + FolderOf(target_) + "」への書き込みが許可されていません。");
}

void ReplacingFile::FailWith(const std::string& reason) {
  CloseAll();
  if (!tmp_.empty()) ::unlink(tmp_.c_str());
  tmp_.clear();
  throw EInOutError(failure_ + reason);
}

void ReplacingFile::Commit(std::string_view bytes) {
  if (fd_ < 0) Fail(EBADF);
  if (inPlace_)
    CommitInPlace(bytes);
  else
    CommitReplacing(bytes);
}

void ReplacingFile::LockTarget() {
  std::string refused;
  for (int round = 0; round < 8; ++round) {
    int& fd = inPlace_ ? targetFd_ : lockFd_;
    if (fd < 0) {
      // The replacing path locks the old file that it replaces; a new file
      // has nothing to lock.
      fd = OpenRegular(target_, inPlace_ ? O_RDWR : O_RDONLY, refused);
      if (fd < 0 && !inPlace_ && errno == EACCES) fd = OpenRegular(target_, O_WRONLY, refused);
      if (fd < 0 && !inPlace_ && errno == ENOENT) return;
      if (fd < 0) FailWith(refused);
    }
    if (const int err = LockWithin(fd, LOCK_EX)) {
      if (err == EWOULDBLOCK) FailWith(kInUseNow);
      Fail(err);
    }
    if (SameFile(fd, target_)) break;
    ::close(std::exchange(fd, -1));  // replaced meanwhile: lock the file that stands
    if (round == 7) FailWith(kInUseNow);
  }
  if (!Exists(journal_)) return;
  // No save holds the lock, yet the journal is there: the last save ended
  // part-way. Its old bytes go back first, so that this save starts from a
  // whole file and its own journal (if any) is made from them.
  int rw = targetFd_;
  if (rw < 0) {
    rw = OpenRegular(target_, O_RDWR, refused);
    if (rw < 0) FailWith(refused);
  }
  bool restored = false;
  const int err = RollBack(rw, journal_, restored);
  if (rw != targetFd_) ::close(rw);
  if (err != 0) FailWith(RollBackFailed(journal_, err));
}

void ReplacingFile::CommitReplacing(std::string_view bytes) {
  if (const int err = Run(SaveStep::Write, [&] { return WriteAll(fd_, bytes); })) Fail(err);
  if (::fchmod(fd_, mode_) != 0) Fail(errno);
  if (const int err = Run(SaveStep::Flush, [&] { return Errno(::fsync(fd_)); })) Fail(err);
  if (::close(std::exchange(fd_, -1)) != 0) Fail(errno);
  LockTarget();
  // In a sticky folder another user's file may not be replaced: the folder
  // is the cause.
  if (const int err = Run(SaveStep::Rename, [&] { return Errno(::rename(tmp_.c_str(), target_.c_str())); }))
    FailInFolder(err);
  tmp_.clear();
  // Make the rename itself durable; a failure here leaves a complete file.
  SyncFolder(FolderOf(target_));
  CloseAll();
}

void ReplacingFile::CommitInPlace(std::string_view bytes) {
  LockTarget();
  // The old bytes are whole in the journal, and on the disk under its name,
  // before the first of them is overwritten: the journal gets its name only
  // once it holds them all.
  off_t oldSize = 0;
  if (const int err = Run(SaveStep::Backup, [&] {
        int e = CopyBytes(targetFd_, fd_, oldSize);
        if (e == 0) e = Errno(::fsync(fd_));
        if (e == 0) e = Errno(::rename(tmp_.c_str(), journal_.c_str()));
        return e;
      }))
    Fail(err);
  tmp_ = journal_;
  SyncFolder(FolderOf(target_));
  // Room for the longer text is claimed first where the file system can, so
  // that a full disk fails here with the file untouched.
  const off_t newSize = off_t(bytes.size());
#ifdef FALLOC_FL_KEEP_SIZE
  if (newSize > oldSize && ::fallocate(targetFd_, FALLOC_FL_KEEP_SIZE, 0, newSize) != 0 &&
      (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
    Fail(errno);
#endif

  keepTmp_ = true;
  if (const int err = Run(SaveStep::Overwrite, [&] { return WriteAll(targetFd_, bytes); })) Restore(err, oldSize);
  if (const int err = Run(SaveStep::Truncate, [&] { return Errno(::ftruncate(targetFd_, newSize)); }))
    Restore(err, oldSize);
  if (const int err = Run(SaveStep::FlushTarget, [&] { return Errno(::fsync(targetFd_)); })) Restore(err, oldSize);
  // The new bytes are on the disk; the journal goes. A journal that stayed
  // would put the old bytes back at the next open: the save fails instead.
  if (const int err = Run(SaveStep::RemoveBackup, [&] { return Errno(::unlink(journal_.c_str())); }))
    Restore(err, oldSize);
  keepTmp_ = false;
  tmp_.clear();
  SyncFolder(FolderOf(target_));
  CloseAll();
}

void ReplacingFile::Restore(int err, off_t oldSize) {
  off_t copied = 0;
  int again = Run(SaveStep::Restore, [&] { return CopyBytes(fd_, targetFd_, copied); });
  if (again == 0 && copied != oldSize) again = EIO;
  if (again == 0) again = Errno(::ftruncate(targetFd_, oldSize));
  if (again == 0) again = Errno(::fsync(targetFd_));
  keepTmp_ = again != 0;
  if (again == 0) Fail(err);  // the old bytes are back: the journal goes
  // The journal now holds the only whole copy of the old bytes: it stays,
  // and the next open puts them back.
  CloseAll();
  const std::string backup = std::exchange(tmp_, {});
  throw EInOutError(failure_ + WriteReasonText(err) + "元に戻すこともできなかったため、元の内容をファイル「" + backup +
                    "」に残しました。");
}

}  // namespace clt
