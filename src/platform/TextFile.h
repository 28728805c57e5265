// Line-oriented text files in the ANSI code page 932 (Shift-JIS), converted
// through iconv. Model texts are UTF-8.
#pragma once

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

// UTF-8 <-> CP932. ToCp932 throws EEncodingError naming the text when a
// character has no CP932 form. FromCp932 maps undecodable bytes to U+FFFD.
std::string Utf8ToCp932(const std::string& utf8);
std::string Cp932ToUtf8(const std::string& cp932);
bool IsCp932Representable(const std::string& utf8);

// Reads a CP932 file line by line. A line ends at CR LF, LF or CR. Reading
// past the end gives an empty text (and Eof() stays true).
class Cp932Reader {
 public:
  explicit Cp932Reader(const std::string& path);  // throws EInOutError
  // Reads from memory (fuzzing, tests).
  static Cp932Reader FromBytes(std::string bytes);
  std::string ReadLine();  // UTF-8
  bool Eof() const;
  // Number of lines in the whole file (a last line without an end counts).
  size_t LineCount() const;

 private:
  Cp932Reader() = default;
  std::string data_;
  size_t pos_ = 0;
};

// Writes CP932 lines ended by CR LF into memory; Commit writes them to a
// temporary file in the target's folder, flushes it and renames it over the
// target, so that a failed save never damages the previous file.
class Cp932Writer {
 public:
  void WriteLine(const std::string& utf8);  // throws EEncodingError
  const std::string& Bytes() const { return data_; }
  void CommitTo(const std::string& path) const;  // throws EInOutError

 private:
  std::string data_;
};

}  // namespace clt
