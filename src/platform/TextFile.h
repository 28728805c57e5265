// Line-oriented text files in the ANSI code page 932 (Shift-JIS), converted
// through iconv. Model texts are UTF-8. Messages are the user's: Japanese,
// naming the file and the reason.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <sys/types.h>

namespace clt {

// An I/O failure of a text file (open, read, write, close, rename).
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(const std::string& msg) : std::runtime_error(msg) {}
};

// A text that code page 932 cannot represent.
class EEncodingError : public std::runtime_error {
 public:
  explicit EEncodingError(const std::string& msg) : std::runtime_error(msg) {}
};

// A line longer than the reader was told to accept; `Line` is 1-based,
// `Start` holds the line's first bytes (as many as were accepted).
class ELineTooLong : public std::runtime_error {
 public:
  ELineTooLong(const std::string& msg, long line, std::string start = {})
      : std::runtime_error(msg), line_(line), start_(std::move(start)) {}
  long Line() const { return line_; }
  const std::string& Start() const { return start_; }

 private:
  long line_;
  std::string start_;
};

// UTF-8 <-> CP932. ToCp932 throws EEncodingError naming the text when a
// character has no CP932 form. FromCp932 maps undecodable bytes to U+FFFD.
std::string Utf8ToCp932(const std::string& utf8);
std::string Cp932ToUtf8(const std::string& cp932);
bool IsCp932Representable(const std::string& utf8);
// Strict decoding: false when the bytes are not CP932, with `badAt` the
// offset of the first byte that is not.
bool TryCp932ToUtf8(std::string_view cp932, std::string& utf8, size_t& badAt);
bool IsValidUtf8(std::string_view bytes);

// The reason of a failed system call in the user's words.
std::string IoReasonText(int err);

// Reads a CP932 file line by line, a buffer at a time (memory stays bounded
// whatever the file's size). A line ends at CR LF, LF or CR; a last line
// without an end counts.
class Cp932Reader {
 public:
  // Throws EInOutError, at once and without waiting, for anything that is
  // not a regular file (a named pipe, a device, a folder).
  //
  // The reader holds a shared lock on the file while it lives, so that no
  // save changes the file under it; a save that holds the file longer than
  // the lock wait (a few seconds) makes the open fail with a message. A
  // journal left beside the file by a save that ended part-way (see
  // ReplacingFile) is put back into the file first and removed; where this
  // user may not write the file, the journal's bytes are read in its place
  // and both stay. Notice() tells which.
  explicit Cp932Reader(const std::string& path);
  // Reads from memory (fuzzing, tests).
  static Cp932Reader FromBytes(std::string bytes);
  Cp932Reader(Cp932Reader&& other) noexcept;
  Cp932Reader& operator=(Cp932Reader&&) = delete;
  ~Cp932Reader();

  // A line longer than this many bytes throws ELineTooLong (0: no limit).
  void SetMaxLineBytes(size_t n) { maxLine_ = n; }

  // The next line's raw bytes, valid until the next call; false at the end.
  bool NextRaw(std::string_view& raw);
  // The next line in UTF-8, undecodable bytes as U+FFFD. Reading past the
  // end gives an empty text (and Eof() stays true).
  std::string ReadLine();
  bool Eof();
  // Lines taken so far.
  long LineNumber() const { return line_; }
  // Number of lines in the whole file, wherever the reader stands.
  size_t LineCount() const;
  // What the open did about an interrupted save of the file (empty: nothing
  // to tell), for the user, once.
  const std::string& Notice() const { return notice_; }

 private:
  Cp932Reader() = default;
  bool Fill();  // more bytes into the buffer; false at the end of the file
  [[noreturn]] void ReadFailed(int err) const;

  std::string path_;
  int fd_ = -1;
  int lockFd_ = -1;  // the file's own, locked, when fd_ reads its journal
  std::string notice_;
  bool sourceDone_ = false;
  std::string buf_;
  size_t pos_ = 0;
  long line_ = 0;
  size_t maxLine_ = 0;
};

// Writes CP932 lines ended by CR LF into memory; CommitTo saves them as
// ReplacingFile does.
class Cp932Writer {
 public:
  void WriteLine(const std::string& utf8);  // throws EEncodingError
  const std::string& Bytes() const { return data_; }
  void CommitTo(const std::string& path) const;  // throws EInOutError

 private:
  std::string data_;
};

// Writes bytes to `path` as ReplacingFile does.
void CommitFileBytes(const std::string& bytes, const std::string& path);

// The new contents of a file, saved so that a failed save never damages the
// old one. Refused at once, the old file untouched: a target that is not a
// regular file (a pipe, a device, a folder), a read-only one, one this user
// may not write, one with the append-only or immutable attribute, and a
// folder where this user may not make a file beside the target (the message
// names the folder). A symbolic link is written through to its target.
//
// Two ways, chosen per save:
// - Replacing: the new bytes go to a temporary file beside the target, which
//   takes the old file's mode, owner, group and extended attributes (its ACL,
//   user.*, and security.* where this user may set them), is flushed and is
//   renamed over the target. Until the rename the old file is untouched.
// - In place, for a file with more than one name, or whose owner, group or
//   extended attributes the replacement could not keep (another member's
//   file in a shared folder): the old bytes are copied to a journal beside
//   the target (".NAME-journal") and flushed, the new bytes are written into
//   the file itself and flushed, and the journal is removed. On a failure the
//   old bytes are put back from the journal and the journal is removed;
//   should that fail too, the journal stays and the message names it.
//
// The commit holds an exclusive lock on the target (flock) from before the
// first byte is written into it, or before the rename, until the new bytes
// are on the disk; opens hold a shared one while they read (Cp932Reader).
// A lock held by another process for longer than a few seconds fails the
// save. A journal found beside the target with nobody holding the lock is
// put back first (the last save ended part-way).
//
// Every failure throws EInOutError: `failure` followed by the reason; nothing
// is left beside the target. A write past the file-size limit fails with
// EFBIG, named, once StartUpProcess has turned the signal off.
class ReplacingFile {
 public:
  // Makes the temporary file (or the backup): a target that cannot be
  // written fails here, before anything is spent on the contents.
  ReplacingFile(const std::string& path, std::string failure);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Writes the bytes, flushes them to the disk and puts them in place; once only.
  void Commit(std::string_view bytes);

 private:
  // Takes the exclusive lock on the target (following a replacement made
  // meanwhile) and puts back a journal that an interrupted save left.
  void LockTarget();
  void CommitReplacing(std::string_view bytes);
  void CommitInPlace(std::string_view bytes);
  // Puts the backup's bytes back into the target after `err` broke the overwrite.
  [[noreturn]] void Restore(int err, off_t oldSize);
  [[noreturn]] void Fail(int err);
  // A folder that refuses the new file is named as the cause.
  [[noreturn]] void FailInFolder(int err);
  [[noreturn]] void FailWith(const std::string& reason);
  void CloseAll();
  std::string failure_, target_, journal_;
  std::string tmp_;     // the temporary file, or in place the journal once named
  int fd_ = -1;         // of tmp_
  int targetFd_ = -1;   // in place only
  int lockFd_ = -1;     // replacing: the old file, locked
  bool inPlace_ = false;
  bool keepTmp_ = false;  // the journal holds the only whole old bytes
  unsigned mode_ = 0;  // of a replacement
};

// The steps of a save, for tests that break a save between two of them. A hook
// runs before each step; a non-zero result is an errno that fails that step.
enum class SaveStep {
  Write,         // replacing: the new bytes into the temporary file
  Flush,         // replacing: flushing the temporary file
  Rename,        // replacing: the temporary file over the target
  Backup,        // in place: the old bytes into the journal, flushed and named
  Overwrite,     // in place: the new bytes over the old ones
  Truncate,      // in place: cutting the file to the new length
  FlushTarget,   // in place: flushing the target
  Restore,       // in place, after a failure: the backup's bytes back
  RemoveBackup,  // in place: removing the journal, the new bytes on the disk
};
using SaveStepHook = int (*)(SaveStep);
void SetSaveStepHookForTesting(SaveStepHook hook);
// How long an open or a save waits for another process's lock on the file.
void SetLockWaitForTesting(int milliseconds);

}  // namespace clt
