#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace clt {

namespace {

// One iconv conversion descriptor per call: cheap enough for the line
// volumes here, and free of shared state.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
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

std::string ErrnoText(int err) { return std::strerror(err); }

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
    throw EEncodingError("'" + utf8 + "' contains a character that code page 932 cannot represent");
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

bool IsCp932Representable(const std::string& utf8) {
  if (IsAscii(utf8)) return true;
  Converter c("CP932", "UTF-8");
  const char* in = utf8.data();
  size_t left = utf8.size();
  std::string out;
  return c.Convert(in, left, out) == Converter::Result::Ok;
}

// ---- reading ----

Cp932Reader::Cp932Reader(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw EInOutError("Cannot open file '" + path + "': " + ErrnoText(errno));
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data_.append(buf, n);
  bool failed = std::ferror(f) != 0;
  int err = errno;
  std::fclose(f);
  if (failed) throw EInOutError("Cannot read file '" + path + "': " + ErrnoText(err));
}

Cp932Reader Cp932Reader::FromBytes(std::string bytes) {
  Cp932Reader r;
  r.data_ = std::move(bytes);
  return r;
}

// CP932 trail bytes are 0x40..0xFC, so a CR or LF byte is always a line end.
std::string Cp932Reader::ReadLine() {
  if (pos_ >= data_.size()) return {};
  size_t end = data_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) end = data_.size();
  std::string line = data_.substr(pos_, end - pos_);
  pos_ = end;
  if (pos_ < data_.size()) {
    if (data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n')
      pos_ += 2;
    else
      ++pos_;
  }
  return Cp932ToUtf8(line);
}

bool Cp932Reader::Eof() const { return pos_ >= data_.size(); }

size_t Cp932Reader::LineCount() const {
  size_t count = 0;
  for (size_t i = 0; i < data_.size();) {
    size_t end = data_.find_first_of("\r\n", i);
    ++count;
    if (end == std::string::npos) break;
    i = end + ((data_[end] == '\r' && end + 1 < data_.size() && data_[end + 1] == '\n') ? 2 : 1);
  }
  return count;
}

// ---- writing ----

void Cp932Writer::WriteLine(const std::string& utf8) {
  data_ += Utf8ToCp932(utf8);
  data_ += "\r\n";
}

namespace {

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Mode for the new file: the old file's, else what a plain create would
// give under the process umask (mkstemp itself creates 0600).
mode_t NewFileMode(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void Cp932Writer::CommitTo(const std::string& path) const {
  std::string tmp = path + ".tmpXXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) throw EInOutError("Cannot write file '" + path + "': " + ErrnoText(errno));

  auto fail = [&](int err) {
    ::unlink(tmp.c_str());
    throw EInOutError("Cannot write file '" + path + "': " + ErrnoText(err));
  };

  FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    int err = errno;
    ::close(fd);
    fail(err);
  }
  bool ok = std::fwrite(data_.data(), 1, data_.size(), f) == data_.size();
  int err = errno;
  if (ok && std::fflush(f) != 0) ok = false, err = errno;
  if (ok && ::fchmod(fd, NewFileMode(path)) != 0) ok = false, err = errno;
  if (ok && ::fsync(fd) != 0) ok = false, err = errno;
  if (std::fclose(f) != 0 && ok) ok = false, err = errno;
  if (!ok) fail(err);
  if (::rename(tmp.c_str(), path.c_str()) != 0) fail(errno);

  // Make the rename itself durable; a failure here leaves a complete file.
  int dfd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace clt
