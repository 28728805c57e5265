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

#include "platform/files/FileAccess.h"
#include "platform/files/FilePlace.h"
#include "platform/files/InOutError.h"

namespace clt {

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
  // the lock wait (a few seconds) makes the open fail with a message. Where
  // the file system keeps no locks, the open reads the file whole into
  // memory and confirms it whole (OpenShared.h). What the open makes of the
  // journal of a save that ended part-way is in OpenShared.h; Notice()
  // tells of it.
  explicit Cp932Reader(const std::string& path, const FileAccess& access = {});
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
  // Where the file read lies, for its saves (FilePlace.h); none where the
  // reader reads from memory.
  const files::FilePlace& Place() const { return place_; }

 private:
  Cp932Reader() = default;
  bool Fill();  // more bytes into the buffer; false at the end of the file
  [[noreturn]] void ReadFailed(int err) const;

  std::string path_;
  int fd_ = -1;  // -1: the bytes are all in the buffer
  std::string notice_;
  files::FilePlace place_;
  bool sourceDone_ = false;
  std::string buf_;
  size_t pos_ = 0;
  long line_ = 0;
  size_t maxLine_ = 0;
};

// Writes CP932 lines ended by CR LF into memory; CommitTo saves them as
// FileSave does.
class Cp932Writer {
 public:
  void WriteLine(const std::string& utf8);  // throws EEncodingError
  const std::string& Bytes() const { return data_; }
  void CommitTo(const std::string& path, const FileAccess& access = {}) const;  // throws EInOutError

 private:
  std::string data_;
};

}  // namespace clt
