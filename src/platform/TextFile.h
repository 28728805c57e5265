// Line-oriented text files in the ANSI code page 932 (Shift-JIS), converted
// through iconv. Model texts are UTF-8. Messages are the user's: Japanese,
// naming the file and the reason.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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

// A line longer than the reader was told to accept; `Line` is 1-based.
class ELineTooLong : public std::runtime_error {
 public:
  ELineTooLong(const std::string& msg, long line) : std::runtime_error(msg), line_(line) {}
  long Line() const { return line_; }

 private:
  long line_;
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

 private:
  Cp932Reader() = default;
  bool Fill();  // more bytes into the buffer; false at the end of the file
  [[noreturn]] void ReadFailed(int err) const;

  std::string path_;
  int fd_ = -1;
  bool sourceDone_ = false;
  std::string buf_;
  size_t pos_ = 0;
  long line_ = 0;
  size_t maxLine_ = 0;
};

// Writes CP932 lines ended by CR LF into memory; Commit writes them to a
// temporary file in the target's folder, flushes it and renames it over the
// target, so that a failed save never damages the previous file. A symbolic
// link is written through to its target, whose permissions stay. Refused,
// the old file untouched: a target that is not a regular file, a read-only
// one, one this user may not write, and a folder where this user may not
// make the new file or replace the old one (the message names the folder).
class Cp932Writer {
 public:
  void WriteLine(const std::string& utf8);  // throws EEncodingError
  const std::string& Bytes() const { return data_; }
  void CommitTo(const std::string& path) const;  // throws EInOutError

 private:
  std::string data_;
};

// Writes bytes to `path` as Cp932Writer::CommitTo does.
void CommitFileBytes(const std::string& bytes, const std::string& path);

// The new contents of a file, written to a temporary file in the target's
// folder and renamed over the target only once they are complete and on the
// disk; until then, and after any failure, the old file is untouched and the
// temporary file is removed. A symbolic link is written through to its
// target, whose permissions stay; a read-only file or a folder is refused.
// A target that is a device or a pipe is written straight into. Every
// failure throws EInOutError: `failure` followed by the reason.
class ReplacingFile {
 public:
  // Makes the temporary file: a target that cannot be written fails here,
  // before anything is spent on the contents.
  ReplacingFile(const std::string& path, std::string failure);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Writes the bytes, flushes them to the disk and moves them over the
  // target; once only.
  void Commit(std::string_view bytes);

 private:
  [[noreturn]] void Fail(int err);
  // A folder that refuses the new file is named as the cause.
  [[noreturn]] void FailInFolder(int err);
  [[noreturn]] void FailWith(const std::string& reason);
  std::string failure_, target_, tmp_;
  int fd_ = -1;
  bool keepOwner_ = false;
  unsigned owner_ = 0, group_ = 0, mode_ = 0;
};

}  // namespace clt
