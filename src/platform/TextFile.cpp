#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <iconv.h>
#include <unistd.h>

#include "platform/files/OpenShared.h"
#include "platform/files/FileSave.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FilePaths.h"
#include "platform/files/Folder.h"
#include "platform/files/RegularFile.h"

namespace clt {

using namespace files;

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

bool IsCp932Representable(const std::string& utf8) {
  if (IsAscii(utf8)) return true;
  Converter c("CP932", "UTF-8");
  const char* in = utf8.data();
  size_t left = utf8.size();
  std::string out;
  return c.Convert(in, left, out) == Converter::Result::Ok;
}

// ---- reading ----

Cp932Reader::Cp932Reader(const std::string& path, const FileAccess& access) : path_(path) {
  SharedOpen opened = OpenShared(path, access);
  fd_ = opened.fd;
  notice_ = std::move(opened.notice);
  place_ = std::move(opened.place);
  if (fd_ < 0) {
    buf_ = std::move(opened.bytes);
    sourceDone_ = true;
  }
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
      notice_(std::move(o.notice_)),
      place_(std::move(o.place_)),
      sourceDone_(o.sourceDone_),
      buf_(std::move(o.buf_)),
      pos_(o.pos_),
      line_(o.line_),
      maxLine_(o.maxLine_) {}

Cp932Reader::~Cp932Reader() {
  if (fd_ >= 0) ::close(fd_);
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

void Cp932Writer::CommitTo(const std::string& path, const FileAccess& access) const {
  CommitFileBytes(data_, path, access);
}

}  // namespace clt
