/*
 * Parses a PDF held in data_ just far enough to find and read its objects. Read walks the
 * cross-reference sections from the last startxref back through each /Prev and hands every entry
 * to Note, whether the section is a classic table or a cross-reference stream. Object, Resolve and
 * StreamData then read an object on demand from where_. ReadAt parses "n g obj value [stream …
 * endstream]" at an offset, and Decode handles only FlateDecode with PNG predictors. Object
 * streams are parsed once and cached in packed_. why_ keeps the first reason a read failed.
 */
#include "platform/qt/PdfReader.h"

#include <zlib.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>

namespace clt::pdf {

namespace {

// The largest object number a reader must take; larger numbers, and counts
// of entries that would reach past it, mark a damaged file.
constexpr long long kMaxObject = 8388607;
// Decoded stream data beyond this size is not one of the small streams the
// reader needs (cross-references, object streams, character maps).
constexpr qsizetype kMaxDecoded = qsizetype(64) << 20;

// The PDF white-space characters, NUL among them, so a NUL byte separates tokens.
bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
// NUL is excluded first because strchr would otherwise match the string's terminator and call
// every NUL a delimiter.
bool IsDelimiter(char c) { return c != '\0' && std::strchr("()<>[]{}/%", c) != nullptr; }

// Past white space and comments.
qsizetype SkipSpace(const QByteArray& s, qsizetype at) {
  // A comment runs up to the line end, which the next pass skips as space, so "% x\n12" lands on
  // the 1.
  while (at < s.size()) {
    if (IsSpace(s[at])) {
      ++at;
    } else if (s[at] == '%') {
      while (at < s.size() && s[at] != '\n' && s[at] != '\r') ++at;
    } else {
      break;
    }
  }
  return at;
}

// The end of a number, a keyword or a name's characters from at.
qsizetype TokenEnd(const QByteArray& s, qsizetype at) {
  while (at < s.size() && !IsSpace(s[at]) && !IsDelimiter(s[at])) ++at;
  return at;
}

// Whether s[from, to) is a non-empty run of decimal digits; a sign or a point makes it false.
bool IsUnsigned(const QByteArray& s, qsizetype from, qsizetype to) {
  if (from >= to) return false;
  for (qsizetype i = from; i < to; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// The unsigned integer at at (after space), moving past it; -1 when there
// is none.
long long Unsigned(const QByteArray& s, qsizetype& at) {
  at = SkipSpace(s, at);
  const qsizetype end = TokenEnd(s, at);
  // More than 15 digits is refused so toLongLong cannot overflow; on failure at is still left past
  // the leading space.
  if (!IsUnsigned(s, at, end) || end - at > 15) return -1;
  const long long v = s.mid(at, end - at).toLongLong();
  at = end;
  return v;
}

// A value that is an unsigned integer and nothing else; -1 otherwise.
long long Number(const QByteArray& value) {
  qsizetype at = 0;
  const long long v = Unsigned(value, at);
  // Trailing space or a comment is allowed, but "12 0 R" gives -1 because a token follows the 12.
  return SkipSpace(value, at) == value.size() ? v : -1;
}

// Matches word as a whole token, so "trailer" does not match "trailers"; on a miss at still moves
// past the space before it.
bool Keyword(const QByteArray& s, qsizetype& at, const char* word) {
  at = SkipSpace(s, at);
  const qsizetype end = TokenEnd(s, at);
  if (s.mid(at, end - at) != word) return false;
  at = end;
  return true;
}

// The end of the value that starts at at (after space), or -1.
qsizetype ValueEnd(const QByteArray& s, qsizetype at, int depth = 0) {
  at = SkipSpace(s, at);
  // depth caps nesting at 100 arrays or dictionaries, so a deeply nested file gives -1 instead of
  // exhausting the stack.
  if (at >= s.size() || depth > 100) return -1;
  const char c = s[at];
  // A name ends where its token does: in "/Type/XRef" the first name ends at the second slash.
  if (c == '/') return TokenEnd(s, at + 1);
  if (c == '(') {
    // The opening parenthesis itself raises nest to 1; a backslash skips the next byte, so
    // "(a\)b)" ends after the last parenthesis.
    for (int nest = 0; at < s.size(); ++at) {
      if (s[at] == '\\') {
        ++at;
      } else if (s[at] == '(') {
        ++nest;
      } else if (s[at] == ')' && --nest == 0) {
        return at + 1;
      }
    }
    return -1;
  }
  if (c == '<' || c == '[') {
    const bool dict = c == '<' && s.mid(at, 2) == "<<";
    // A hex string ends at its first '>': "<41 42>" spans seven bytes.
    if (c == '<' && !dict) {
      const qsizetype end = s.indexOf('>', at);
      return end < 0 ? -1 : end + 1;
    }
    const QByteArray close = dict ? ">>" : "]";
    // Array members, and a dictionary's keys and values alike, are skipped one value at a time
    // until the closing bracket; keys are just names to this walk.
    for (at += dict ? 2 : 1;;) {
      at = SkipSpace(s, at);
      if (at >= s.size()) return -1;
      if (s.mid(at, close.size()) == close) return at + close.size();
      at = ValueEnd(s, at, depth + 1);
      if (at < 0) return -1;
    }
  }
  // Any other delimiter, such as a stray ')' or '>', cannot start a value.
  if (IsDelimiter(c)) return -1;
  const qsizetype end = TokenEnd(s, at);
  // "12 0 R" is one value.
  if (IsUnsigned(s, at, end)) {
    const qsizetype g = SkipSpace(s, end), gEnd = TokenEnd(s, g);
    if (IsUnsigned(s, g, gEnd)) {
      const qsizetype r = SkipSpace(s, gEnd);
      if (TokenEnd(s, r) == r + 1 && s[r] == 'R') return r + 1;
    }
  }
  return end;
}

// Keys keep their slash and values stay raw, unresolved text; a key without a slash or a value
// that does not end voids the whole dictionary, and end gets the offset past ">>".
std::optional<Dict> ParseDictAt(const QByteArray& s, qsizetype at, qsizetype* end) {
  at = SkipSpace(s, at);
  if (s.mid(at, 2) != "<<") return std::nullopt;
  Dict d;
  for (at += 2;;) {
    at = SkipSpace(s, at);
    if (s.mid(at, 2) == ">>") {
      if (end) *end = at + 2;
      return d;
    }
    if (at >= s.size() || s[at] != '/') return std::nullopt;
    // "/W [1 2 1]" stores the key "/W" and the value "[1 2 1]".
    const qsizetype key = TokenEnd(s, at + 1), value = SkipSpace(s, key), valueEnd = ValueEnd(s, value);
    if (valueEnd < 0) return std::nullopt;
    d.emplace_back(s.mid(at, key - at), s.mid(value, valueEnd - value));
    at = valueEnd;
  }
}

// The integers of an array "[0 10 20]"; nothing when it holds anything else.
std::optional<std::vector<long long>> Integers(const QByteArray& array) {
  // "[0 -1]", "[1.5]" and an array with no closing bracket all give nothing, because Unsigned
  // fails on them.
  qsizetype at = SkipSpace(array, 0);
  if (array.mid(at, 1) != "[") return std::nullopt;
  std::vector<long long> out;
  for (++at;;) {
    at = SkipSpace(array, at);
    if (array.mid(at, 1) == "]") return out;
    const long long v = Unsigned(array, at);
    if (v < 0) return std::nullopt;
    out.push_back(v);
  }
}

// Undoes the PNG predictors of rows of columns bytes (one byte a pixel).
std::optional<QByteArray> UnPredict(const QByteArray& in, long long columns) {
  // Each byte is one pixel, so the predictors use the byte to the left and the byte above; the
  // first row's row above is all zeros.
  if (columns <= 0) return std::nullopt;
  if (in.isEmpty()) return in;
  // A row is the predictor's byte and columns bytes, all within the data.
  if (columns >= in.size() || in.size() % (columns + 1) != 0) return std::nullopt;
  QByteArray out;
  QByteArray prev(columns, '\0');
  for (qsizetype row = 0; row < in.size(); row += columns + 1) {
    const uchar type = uchar(in[row]);
    QByteArray cur = in.mid(row + 1, columns);
    for (long long i = 0; i < columns; ++i) {
      const int left = i > 0 ? uchar(cur[i - 1]) : 0, up = uchar(prev[i]), upLeft = i > 0 ? uchar(prev[i - 1]) : 0;
      int add = 0;
      switch (type) {
        case 0: break;
        case 1: add = left; break;
        case 2: add = up; break;
        // The average is rounded down: left 5 and up 10 add 7.
        case 3: add = (left + up) / 2; break;
        case 4: {
          // Paeth: left 10, up 20 and upLeft 15 give p 15 and distances 5, 5 and 0, so upLeft is
          // added; ties go to left, then to up.
          const int p = left + up - upLeft, pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
          add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
          break;
        }
        default: return std::nullopt;
      }
      // The sum wraps modulo 256 through the uchar and char casts.
      cur[i] = char(uchar(cur[i]) + add);
    }
    out += cur;
    // The decoded row, not the raw one, is the next row's row above.
    prev = cur;
  }
  return out;
}

// The data of a zlib stream; nothing when it is damaged or inflates to more
// than kMaxDecoded bytes. The data after the end of the stream is ignored.
std::optional<QByteArray> Inflate(const QByteArray& raw) {
  // An empty stream decodes to empty data without calling zlib.
  if (raw.isEmpty()) return raw;
  // avail_in is a uInt, so larger input is refused rather than cut short.
  if (raw.size() > qsizetype(UINT_MAX)) return std::nullopt;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  // zlib does not write through next_in; the cast only fits its non-const pointer type.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
  z.avail_in = uInt(raw.size());
  QByteArray out;
  char chunk[16384];
  int result = Z_OK;
  // Stops at the stream's end, at an error (Z_BUF_ERROR once input runs out early), or once out
  // passes kMaxDecoded.
  while (result == Z_OK && out.size() <= kMaxDecoded) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    result = inflate(&z, Z_NO_FLUSH);
    if (result == Z_OK || result == Z_STREAM_END) out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
  }
  inflateEnd(&z);
  // Output past the limit by up to one chunk, or any end other than Z_STREAM_END, gives nothing.
  if (result != Z_STREAM_END || out.size() > kMaxDecoded) return std::nullopt;
  return out;
}

}  // namespace

std::optional<Dict> ParseDict(const QByteArray& text) { return ParseDictAt(text, 0, nullptr); }

// Where a key repeats, its first value wins; a missing key gives an empty value, which callers
// take as absent.
QByteArray Get(const Dict& dict, const char* key) {
  for (const auto& [k, v] : dict)
    if (k == key) return v;
  return {};
}

// Only generation 0 counts as a reference here: "12 3 R" gives -1, as does any trailing text.
int RefNumber(const QByteArray& value) {
  qsizetype at = 0;
  const long long n = Unsigned(value, at), g = Unsigned(value, at);
  if (n < 0 || n > kMaxObject || g != 0 || !Keyword(value, at, "R") || SkipSpace(value, at) != value.size()) return -1;
  return int(n);
}

// Keeps only the first reason, so failures on the way out do not hide the cause; returning false
// lets callers write return Fail(...).
bool Reader::Fail(const QString& why) {
  if (why_.isEmpty()) why_ = why;
  return false;
}

bool Reader::Read() {
  // The last startxref is taken because incremental updates append newer sections at the end.
  const qsizetype sx = data_.lastIndexOf("startxref");
  if (sx < 0) return Fail(QStringLiteral("startxref がありません"));
  // Starts just past the nine letters of "startxref".
  qsizetype at = sx + 9;
  lastXref_ = Unsigned(data_, at);
  if (lastXref_ < 0) return Fail(QStringLiteral("startxref が読めません"));
  // seen stops a /Prev chain that loops back to an offset already read.
  std::set<qsizetype> seen;
  for (qsizetype x = lastXref_; x >= 0;) {
    if (x >= data_.size() || !seen.insert(x).second) return Fail(QStringLiteral("相互参照の位置が正しくありません"));
    Dict trailer;
    // A section that does not begin with "xref" is read as a cross-reference stream object.
    const bool stream = !data_.mid(x, 4).startsWith("xref");
    if (!(stream ? ReadStreamSection(x, trailer) : ReadTable(x, trailer))) return false;
    if (!Get(trailer, "/Encrypt").isEmpty()) return Fail(QStringLiteral("暗号化されています"));
    if (!Get(trailer, "/XRefStm").isEmpty()) return Fail(QStringLiteral("相互参照表と相互参照ストリームの併用です"));
    const long long size = Number(Get(trailer, "/Size"));
    if (size < 0 || size > kMaxObject + 1) return Fail(QStringLiteral("/Size が読めません"));
    // Only the newest section's trailer and kind are kept; older sections add entries only.
    if (x == lastXref_) {
      trailer_ = trailer;
      xrefStream_ = stream;
    }
    const QByteArray prev = Get(trailer, "/Prev");
    // /Prev 0 is a valid offset and keeps the loop going; only a missing /Prev ends it.
    x = prev.isEmpty() ? -1 : Number(prev);
    if (!prev.isEmpty() && x < 0) return Fail(QStringLiteral("/Prev が読めません"));
  }
  if (RefNumber(Get(trailer_, "/Root")) < 0) return Fail(QStringLiteral("/Root がありません"));
  return true;
}

bool Reader::ReadTable(qsizetype at, Dict& trailer) {
  const auto bad = [this] { return Fail(QStringLiteral("相互参照表が読めません")); };
  // Skips "xref", which Read has already seen there.
  at += 4;
  // Subsections: "first count", then count entries "offset generation n|f".
  for (;;) {
    // The subsections end at "trailer"; a table without it fails once Unsigned meets something
    // else.
    if (Keyword(data_, at, "trailer")) break;
    const long long first = Unsigned(data_, at), count = Unsigned(data_, at);
    // first 0 with count 3 covers objects 0, 1 and 2; the last must stay within kMaxObject.
    if (first < 0 || count < 0 || first + count > kMaxObject + 1) return bad();
    for (long long i = 0; i < count; ++i) {
      const long long offset = Unsigned(data_, at), generation = Unsigned(data_, at);
      at = SkipSpace(data_, at);
      if (offset < 0 || generation < 0 || at >= data_.size()) return bad();
      // The kind is the single byte after the generation: n for in use, f for free.
      const char kind = data_[at++];
      if (kind != 'n' && kind != 'f') return bad();
      // A free entry's offset is the number of the next free object.
      if (kind == 'n' && offset >= data_.size()) return bad();
      // An object of a later generation is not one the references reach.
      Note(int(first + i), {kind == 'n' && generation == 0, false, offset, 0});
    }
  }
  const auto dict = ParseDictAt(data_, at, nullptr);
  if (!dict) return Fail(QStringLiteral("trailer が読めません"));
  trailer = *dict;
  return true;
}

bool Reader::ReadStreamSection(qsizetype at, Dict& trailer) {
  const auto bad = [this] { return Fail(QStringLiteral("相互参照ストリームが読めません")); };
  // The section is read with its data decoded; an unknown filter or a bad /Length leaves no data
  // and fails it.
  const std::optional<Stored> xref = ReadAt(at, true);
  if (!xref || !xref->data) return bad();
  const std::optional<Dict> dict = ParseDict(xref->text);
  if (!dict || Get(*dict, "/Type") != "/XRef") return bad();
  trailer = *dict;
  const long long count = Number(Get(*dict, "/Size"));
  const auto widths = Integers(Get(*dict, "/W"));
  // Without /Index the stream covers objects 0 to /Size - 1 in one subsection.
  auto index = Get(*dict, "/Index").isEmpty() ? std::optional<std::vector<long long>>(std::vector<long long>{0, count})
                                              : Integers(Get(*dict, "/Index"));
  if (count < 0 || count > kMaxObject + 1 || !widths || widths->size() != 3 || !index || index->size() % 2 != 0)
    return bad();
  for (size_t s = 0; s < index->size(); s += 2)
    if ((*index)[s] + (*index)[s + 1] > kMaxObject + 1) return bad();
  const long long w0 = (*widths)[0], w1 = (*widths)[1], w2 = (*widths)[2], row = w0 + w1 + w2;
  // Fields wider than 8 bytes would overflow the 64-bit value, and a zero-byte row would never
  // advance.
  if (w0 > 8 || w1 > 8 || w2 > 8 || row == 0) return bad();
  const QByteArray& data = *xref->data;
  // r runs over the rows of all subsections in turn.
  qsizetype r = 0;
  // Fields are big-endian; a width of 0 gives the default, type 1, so /W [0 2 1] makes every entry
  // a type 1 entry.
  auto field = [&data](qsizetype from, long long width, quint64 fallback) {
    if (width == 0) return fallback;
    quint64 v = 0;
    for (long long i = 0; i < width; ++i) v = (v << 8) | uchar(data[from + i]);
    return v;
  };
  for (size_t s = 0; s < index->size(); s += 2) {
    for (long long i = 0; i < (*index)[s + 1]; ++i, r += row) {
      // With /W [1 2 1] a row is 4 bytes, so 12 bytes of data hold three entries.
      if (r + row > data.size()) return bad();
      const quint64 type = field(r, w0, 1), f1 = field(r + w0, w1, 0), f2 = field(r + w0 + w1, w2, 0);
      const int n = int((*index)[s] + i);
      // For type 1, f1 is the offset in the file and f2 the generation.
      if (type == 1) {
        if (f1 >= quint64(data_.size())) return bad();
        Note(n, {f2 == 0, false, qsizetype(f1), 0});
      } else if (type == 2) {
        // The number of the object stream and the index in it.
        if (f1 > quint64(kMaxObject) || f2 > quint64(kMaxObject)) return bad();
        Note(n, {true, true, qsizetype(f1), int(f2)});
      } else {
        // Free entries (type 0) and unknown types are noted as not in use.
        Note(n, {});
      }
    }
  }
  return true;
}

// Numbers of objects in use, in where_'s order.
std::vector<int> Reader::Objects() const {
  std::vector<int> out;
  for (const auto& [n, w] : where_)
    if (w.inUse) out.push_back(n);
  return out;
}

// A non-negative number must match the object's own number, so an offset that leads to another
// object reads as nothing; the generation is read but not compared.
std::optional<Reader::Stored> Reader::ReadAt(qsizetype at, bool wantData, int number) {
  Stored out;
  const long long n = Unsigned(data_, at);
  if (n < 0 || n > kMaxObject || (number >= 0 && n != number)) return std::nullopt;
  if (Unsigned(data_, at) < 0 || !Keyword(data_, at, "obj")) return std::nullopt;
  out.number = int(n);
  const qsizetype start = SkipSpace(data_, at), end = ValueEnd(data_, start);
  if (end < 0) return std::nullopt;
  out.text = data_.mid(start, end - start);
  at = end;
  // A value not followed by "stream" is a plain object.
  if (!Keyword(data_, at, "stream")) return out;
  out.isStream = true;
  if (!wantData) return out;
  // The line end after "stream", CRLF, LF or a lone CR, is not part of the data.
  if (data_.mid(at, 2) == "\r\n") {
    at += 2;
  } else if (data_.mid(at, 1) == "\n" || data_.mid(at, 1) == "\r") {
    ++at;
  }
  const std::optional<Dict> dict = ParseDict(out.text);
  // depth_ bounds the nested reads that resolving /Length can start; past two levels the stream
  // comes back without data.
  if (!dict || depth_ > 2) return out;
  ++depth_;
  const long long length = Number(Resolve(Get(*dict, "/Length")));
  --depth_;
  // A /Length that runs past the file, or is not followed by "endstream", leaves data empty while
  // text and isStream are still returned.
  if (length < 0 || at + length > data_.size()) return out;
  qsizetype after = at + length;
  if (!Keyword(data_, after, "endstream")) return out;
  out.data = Decode(*dict, data_.mid(at, length));
  return out;
}

std::optional<QByteArray> Reader::Decode(const Dict& dict, QByteArray raw) {
  // A one-filter array "[/FlateDecode]" is unwrapped; a longer array stays as text and fails the
  // comparison below.
  QByteArray filter = Get(dict, "/Filter").simplified();
  if (filter.startsWith('[')) filter = filter.mid(1, filter.size() - 2).trimmed();
  if (filter.isEmpty()) return raw;
  if (filter != "/FlateDecode") return std::nullopt;
  std::optional<QByteArray> inflated = Inflate(raw);
  if (!inflated) return std::nullopt;
  const QByteArray& out = *inflated;
  QByteArray parms = Get(dict, "/DecodeParms");
  if (parms.startsWith('[')) parms = parms.mid(1, parms.size() - 2).trimmed();
  const std::optional<Dict> p = ParseDict(parms);
  // No parameters, or parameters that cannot be read, mean no predictor.
  if (!p) return out;
  const QByteArray predictor = Get(*p, "/Predictor"), colors = Get(*p, "/Colors"), bits = Get(*p, "/BitsPerComponent");
  if (predictor.isEmpty() || predictor == "1") return out;
  // Only PNG predictors (10 and up) on one 8-bit component are undone; TIFF predictor 2 gives
  // nothing.
  if (predictor.toInt() < 10 || (!colors.isEmpty() && colors != "1") || (!bits.isEmpty() && bits != "8"))
    return std::nullopt;
  const QByteArray columns = Get(*p, "/Columns");
  // /Columns defaults to 1; a value that is not a number gives -1, which UnPredict refuses.
  return UnPredict(out, columns.isEmpty() ? 1 : Number(columns));
}

// A cached empty optional marks a stream that could not be read, so it is never read again.
const Reader::PackedObjects* Reader::Packed(int stream) {
  // Read once, whether it can be read or not; while it is being read (its
  // /Length a reference into itself), it cannot.
  const auto [it, fresh] = packed_.try_emplace(stream);
  if (fresh) it->second = ReadPacked(stream);
  return it->second ? &*it->second : nullptr;
}

// Only an object stored directly, not itself packed, may hold packed objects.
std::optional<Reader::PackedObjects> Reader::ReadPacked(int stream) {
  const auto w = where_.find(stream);
  if (w == where_.end() || !w->second.inUse || w->second.packed) return std::nullopt;
  const std::optional<Stored> s = ReadAt(w->second.offset, true, stream);
  if (!s || !s->data) return std::nullopt;
  const std::optional<Dict> dict = ParseDict(s->text);
  if (!dict || Get(*dict, "/Type") != "/ObjStm") return std::nullopt;
  const QByteArray& data = *s->data;
  // /N is the count of objects; /First is where their values start within the data.
  const long long count = Number(Get(*dict, "/N")), start = Number(Get(*dict, "/First"));
  if (count < 0 || start < 0 || start > data.size()) return std::nullopt;
  PackedObjects objects;
  qsizetype at = 0;
  for (long long i = 0; i < count; ++i) {
    // The header holds /N pairs "number offset", with offsets counted from /First: /First 10 with
    // offset 5 puts the value at byte 15.
    const long long number = Unsigned(data, at), offset = Unsigned(data, at);
    if (number < 0 || number > kMaxObject || offset < 0 || offset > data.size() - start) return std::nullopt;
    const qsizetype from = SkipSpace(data, start + offset), to = ValueEnd(data, from);
    if (to < 0) return std::nullopt;
    objects.emplace_back(int(number), data.mid(from, to - from));
  }
  return objects;
}

// Unknown or free numbers give nothing; a packed object must sit at its recorded index under its
// own number.
QByteArray Reader::Object(int n) {
  const auto w = where_.find(n);
  if (w == where_.end() || !w->second.inUse) return {};
  if (w->second.packed) {
    const auto* objects = Packed(int(w->second.offset));
    const size_t i = size_t(w->second.index);
    return objects && i < objects->size() && (*objects)[i].first == n ? (*objects)[i].second : QByteArray();
  }
  // Reads the text only; stream data is not decoded here.
  const std::optional<Stored> s = ReadAt(w->second.offset, false, n);
  return s ? s->text : QByteArray();
}

// A reference gives the referenced object's text, empty when it cannot be read; any other value
// comes back unchanged.
QByteArray Reader::Resolve(const QByteArray& value) {
  const int n = RefNumber(value);
  return n < 0 ? value : Object(n);
}

// The decoded data of a stream stored directly; packed, free or non-stream objects, and data that
// cannot be decoded, give nothing.
std::optional<QByteArray> Reader::StreamData(int n) {
  const auto w = where_.find(n);
  if (w == where_.end() || !w->second.inUse || w->second.packed) return std::nullopt;
  const std::optional<Stored> s = ReadAt(w->second.offset, true, n);
  return s ? s->data : std::nullopt;
}

}  // namespace clt::pdf
