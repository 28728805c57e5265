#include "platform/qt/PdfTextLayer.h"

#include <QFile>
#include <QGlyphRun>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <optional>

namespace clt {

namespace {

// Name 6 of the face's name table, as FreeType gives it to the PDF writer.
QByteArray PostScriptName(const QRawFont& font) {
  const QByteArray t = font.fontTable("name");
  auto u16 = [&t](int at) {
    return at + 2 <= t.size() ? (uchar(t[at]) << 8) | uchar(t[at + 1]) : -1;
  };
  const int count = u16(2), strings = u16(4);
  QByteArray mac;
  for (int i = 0; i < count; ++i) {
    const int r = 6 + 12 * i;
    const int platform = u16(r), nameId = u16(r + 6), length = u16(r + 8), offset = u16(r + 10);
    if (nameId != 6 || length < 0 || offset < 0 || strings + offset + length > t.size()) continue;
    const QByteArray raw = t.mid(strings + offset, length);
    if (platform == 3) {
      QString s;
      for (int k = 0; k + 1 < raw.size(); k += 2) s += QChar((uchar(raw[k]) << 8) | uchar(raw[k + 1]));
      return s.toLatin1().replace(' ', '_');
    }
    if (platform == 1 && mac.isEmpty()) mac = raw;
  }
  return mac.replace(' ', '_');
}

// The glyphs of one line of text as the painter lays it out, left to right.
struct PlacedGlyph {
  qreal x;
  QRawFont font;
  quint32 glyph;
};
std::vector<PlacedGlyph> LayOut(const QString& text, const QFont& font, QPaintDevice* device) {
  QTextLayout layout(text, font, device);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(1e7);
  layout.endLayout();
  std::vector<PlacedGlyph> out;
  if (!line.isValid()) return out;
  for (const QGlyphRun& run : line.glyphRuns()) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> at = run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < at.size(); ++i)
      out.push_back({at[i].x(), run.rawFont(), glyphs[i]});
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  return out;
}

}  // namespace

void PdfTextLedger::Clear() {
  faces_.clear();
  names_.clear();
  seen_.clear();
}

void PdfTextLedger::Record(const QString& text, const QFont& font, QPaintDevice* device) {
  if (text.isEmpty()) return;
  // A text drawn again brings no glyph the writer has not met.
  const QString key = font.key() + QChar(0) + text;
  if (seen_.contains(key)) return;
  seen_.insert(key);
  const std::vector<PlacedGlyph> glyphs = LayOut(text, font, device);
  const QList<uint> chars = text.toUcs4();
  // The characters of each glyph: one each where there are as many glyphs
  // as characters; otherwise the glyphs a character adds to the line laid
  // out up to it are its own, and a character that adds none joins the
  // glyph before it (a ligature).
  std::vector<QString> of(glyphs.size());
  if (glyphs.size() == size_t(chars.size())) {
    for (size_t i = 0; i < glyphs.size(); ++i) of[i] = QString::fromUcs4(reinterpret_cast<const char32_t*>(&chars[i]), 1);
  } else {
    size_t before = 0;
    for (qsizetype k = 0; k < chars.size(); ++k) {
      const QString c = QString::fromUcs4(reinterpret_cast<const char32_t*>(&chars[k]), 1);
      const size_t upTo = std::min(glyphs.size(), LayOut(QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.data()), k + 1), font, device).size());
      if (upTo > before) {
        of[before] += c;
        before = upTo;
      } else if (before > 0) {
        of[before - 1] += c;
      }
    }
  }
  for (size_t i = 0; i < glyphs.size(); ++i) Note(glyphs[i].font, glyphs[i].glyph, of[i]);
}

void PdfTextLedger::Note(const QRawFont& font, quint32 glyph, const QString& chars) {
  const QString faceKey = font.familyName() + QChar(0) + font.styleName() + QChar(0) + QString::number(int(font.weight())) +
                          QChar(0) + QString::number(int(font.style()));
  auto name = names_.find(faceKey);
  if (name == names_.end()) name = names_.insert(faceKey, PostScriptName(font));
  if (name->isEmpty()) return;
  Face& face = faces_[*name];
  if (!face.font.isValid()) face.font = font;
  if (std::find(face.glyphs.begin(), face.glyphs.end(), glyph) == face.glyphs.end()) face.glyphs.push_back(glyph);
  if (!chars.isEmpty() && !face.text.contains(glyph)) face.text.insert(glyph, chars);
}

namespace {

// What the mending reads of a PDF file written by Qt: the
// cross-reference table, objects by number, a font's width array and
// character map, the trailer.
class PdfFile {
 public:
  explicit PdfFile(QByteArray data) : data_(std::move(data)) {}

  bool ReadXref() {
    const qsizetype sx = data_.lastIndexOf("startxref");
    if (sx < 0) return false;
    qsizetype at = sx + 9;
    prevXref_ = Number(at);
    at = prevXref_;
    if (at < 0 || !data_.mid(at, 4).startsWith("xref")) return false;
    at += 4;
    // Subsections: "first count" and then count entries of 20 bytes.
    for (;;) {
      SkipSpace(at);
      if (data_.mid(at, 7) == "trailer") break;
      const long long first = Number(at), count = Number(at);
      if (first < 0 || count < 0) return false;
      SkipSpace(at);
      for (long long i = 0; i < count; ++i, at += 20) {
        if (at + 18 > data_.size()) return false;
        if (data_[at + 17] == 'n') offsets_[int(first + i)] = data_.mid(at, 10).toLongLong();
      }
    }
    const qsizetype end = data_.indexOf(">>", at);
    trailer_ = data_.mid(at, end < 0 ? 0 : end - at);
    return end > 0 && Ref(trailer_, "/Root") > 0;
  }

  // The text of object n from its dictionary up to its stream or its end.
  QByteArray Dict(int n) const {
    const auto it = offsets_.find(n);
    if (it == offsets_.end()) return {};
    const qsizetype end = data_.indexOf("endobj", it->second);
    if (end < 0) return {};
    QByteArray obj = data_.mid(it->second, end - it->second);
    const qsizetype stream = obj.indexOf("stream");
    return stream < 0 ? obj : obj.left(stream);
  }
  // The bytes of the stream of object n, when it is stored as it is.
  std::optional<QByteArray> PlainStream(int n) const {
    const QByteArray dict = Dict(n);
    if (dict.isEmpty() || dict.contains("/Filter")) return std::nullopt;
    qsizetype start = offsets_.at(n) + dict.size() + 6;
    if (data_.mid(start, 1) == "\r") ++start;
    if (data_.mid(start, 1) == "\n") ++start;
    const qsizetype end = data_.indexOf("endstream", start);
    if (end < 0) return std::nullopt;
    return data_.mid(start, end - start);
  }
  std::vector<int> Objects() const {
    std::vector<int> out;
    for (const auto& [n, off] : offsets_) out.push_back(n);
    return out;
  }

  // "/Key 12 0 R" in text: 12, or -1.
  static int Ref(const QByteArray& text, const char* key) {
    static const QRegularExpression ref(R"(^\s*\[?\s*(\d+)\s+0\s+R)");
    const qsizetype k = text.indexOf(key);
    if (k < 0) return -1;
    const auto m = ref.match(QString::fromLatin1(text.mid(k + qstrlen(key), 40)));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }
  static QByteArray Name(const QByteArray& text, const char* key) {
    static const QRegularExpression name(R"(^\s*/([^\s/<>\[\]()]+))");
    const qsizetype k = text.indexOf(key);
    if (k < 0) return {};
    const auto m = name.match(QString::fromLatin1(text.mid(k + qstrlen(key), 200)));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
  }

  const QByteArray& Trailer() const { return trailer_; }
  qsizetype PrevXref() const { return prevXref_; }
  qsizetype Size() const { return data_.size(); }

 private:
  void SkipSpace(qsizetype& at) const {
    while (at < data_.size() && QChar::isSpace(uchar(data_[at]))) ++at;
  }
  long long Number(qsizetype& at) const {
    SkipSpace(at);
    const qsizetype start = at;
    while (at < data_.size() && data_[at] >= '0' && data_[at] <= '9') ++at;
    return at > start ? data_.mid(start, at - start).toLongLong() : -1;
  }

  QByteArray data_;
  std::map<int, qsizetype> offsets_;
  QByteArray trailer_;
  qsizetype prevXref_ = -1;
};

// How many glyph numbers a width array "/W [0 [1000 555] 2 11 500]" covers.
int GlyphCount(const QByteArray& cidFont) {
  const qsizetype w = cidFont.indexOf("/W");
  if (w < 0) return -1;
  static const QRegularExpression token(R"(\[|\]|-?\d+(?:\.\d+)?)");
  int depth = 0, count = 0;
  std::vector<long long> numbers;
  for (auto it = token.globalMatch(QString::fromLatin1(cidFont.mid(w + 2))); it.hasNext();) {
    const QString t = it.next().captured();
    if (t == "[") {
      if (++depth == 2) {
        // "c [w ...]": the run starts at c
        if (numbers.empty()) return -1;
        count = int(numbers.back());
        numbers.clear();
      }
    } else if (t == "]") {
      if (depth-- == 1) break;
      // the run ends after its widths
      count += int(numbers.size());
      numbers.clear();
    } else {
      numbers.push_back(t.toLongLong());
      if (depth == 1 && numbers.size() == 3) {  // "c1 c2 w"
        count = int(numbers[1]) + 1;
        numbers.clear();
      }
    }
  }
  return count;
}

// The glyph-number -> code-point pairs of a character map the writer made.
std::vector<std::pair<int, uint>> ReadMap(const QByteArray& cmap) {
  std::vector<std::pair<int, uint>> out;
  static const QRegularExpression range(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(<[0-9A-Fa-f]+>|\[[^\]]*\]))");
  static const QRegularExpression hex(R"(<([0-9A-Fa-f]+)>)");
  auto section = [&cmap](const char* begin, const char* end, qsizetype& from) {
    const qsizetype b = cmap.indexOf(begin, from);
    if (b < 0) return QString();
    const qsizetype e = cmap.indexOf(end, b);
    from = e < 0 ? cmap.size() : e;
    return QString::fromLatin1(cmap.mid(b, from - b));
  };
  for (qsizetype from = 0;;) {
    const QString s = section("beginbfrange", "endbfrange", from);
    if (s.isEmpty()) break;
    for (auto it = range.globalMatch(s); it.hasNext();) {
      const auto m = it.next();
      const int lo = m.captured(1).toInt(nullptr, 16), hi = m.captured(2).toInt(nullptr, 16);
      const QString dst = m.captured(3);
      if (dst.startsWith('[')) {
        int g = lo;
        for (auto h = hex.globalMatch(dst); h.hasNext() && g <= hi; ++g) out.emplace_back(g, h.next().captured(1).toUInt(nullptr, 16));
      } else {
        const uint u = dst.mid(1, dst.size() - 2).toUInt(nullptr, 16);
        for (int g = lo; g <= hi; ++g) out.emplace_back(g, u + uint(g - lo));
      }
    }
  }
  for (qsizetype from = 0;;) {
    const QString s = section("beginbfchar", "endbfchar", from);
    if (s.isEmpty()) break;
    QStringList h;
    for (auto it = hex.globalMatch(s); it.hasNext();) h << it.next().captured(1);
    for (qsizetype i = 0; i + 1 < h.size(); i += 2) out.emplace_back(h[i].toInt(nullptr, 16), h[i + 1].toUInt(nullptr, 16));
  }
  return out;
}

QByteArray Hex16(uint v) { return QByteArray::number(v, 16).toUpper().rightJustified(4, '0'); }

// The face's map made from the ledger, or nothing when the writer's glyph
// numbers do not agree with it.
std::optional<QByteArray> MakeMap(const PdfTextLedger::Face& face, int glyphCount, const QByteArray& written) {
  if (glyphCount >= 0 && glyphCount != int(face.glyphs.size())) return std::nullopt;
  for (const auto& [number, u] : ReadMap(written)) {
    if (number == 0) continue;
    if (number < 0 || size_t(number) >= face.glyphs.size()) return std::nullopt;
    const QList<quint32> g = face.font.glyphIndexesForString(QString(QChar(char16_t(u))));
    if (g.size() != 1 || g[0] != face.glyphs[size_t(number)]) return std::nullopt;
  }
  QList<QByteArray> entries;
  for (size_t n = 1; n < face.glyphs.size(); ++n) {
    const QString chars = face.text.value(face.glyphs[n]);
    if (chars.isEmpty()) continue;
    QByteArray dst;
    for (QChar c : chars) dst += Hex16(c.unicode());
    entries << "<" + Hex16(uint(n)) + "> <" + dst + ">\n";
  }
  QByteArray out =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // At most 100 entries a section.
  for (qsizetype i = 0; i < entries.size(); i += 100) {
    const qsizetype n = std::min<qsizetype>(100, entries.size() - i);
    out += QByteArray::number(n) + " beginbfchar\n";
    for (qsizetype k = i; k < i + n; ++k) out += entries[k];
    out += "endbfchar\n";
  }
  out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return out;
}

// The incremental update that gives each face the ledger accounts for its
// new character map; empty when there is nothing to replace.
QByteArray TextLayerUpdate(const QByteArray& bytes, const PdfTextLedger& ledger) {
  if (ledger.Faces().empty()) return {};
  PdfFile pdf(bytes);
  if (!pdf.ReadXref()) return {};  // not a file the writer made: left alone

  struct Font {
    QByteArray name;
    int map, cid;
  };
  std::vector<Font> fonts;
  std::map<QByteArray, int> named;
  for (int n : pdf.Objects()) {
    const QByteArray dict = pdf.Dict(n);
    if (!dict.contains("/Subtype /Type0")) continue;
    fonts.push_back({PdfFile::Name(dict, "/BaseFont"), PdfFile::Ref(dict, "/ToUnicode"), PdfFile::Ref(dict, "/DescendantFonts")});
    ++named[fonts.back().name];
  }
  // The new maps, by the number of the map object they stand in for. Two
  // files of one face get a font each under one name: which is which is not
  // known, so they keep their maps.
  std::map<int, QByteArray> maps;
  for (const Font& f : fonts) {
    const auto face = ledger.Faces().find(f.name);
    if (named[f.name] > 1 || face == ledger.Faces().end() || f.map < 0 || f.cid < 0) continue;
    const std::optional<QByteArray> written = pdf.PlainStream(f.map);
    if (!written) continue;
    if (auto made = MakeMap(face->second, GlyphCount(pdf.Dict(f.cid)), *written)) maps[f.map] = *made;
  }
  if (maps.empty()) return {};

  // An incremental update: the new map objects, their cross-reference
  // section, and a trailer that points back to the writer's.
  QByteArray update = "\n";
  qsizetype at = pdf.Size() + 1;
  QByteArray xref = "xref\n";
  int size = 0;
  for (const auto& [n, body] : maps) {
    xref += QByteArray::number(n) + " 1\n" + QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    const QByteArray obj = QByteArray::number(n) + " 0 obj\n<< /Length " + QByteArray::number(body.size()) +
                           " >>\nstream\n" + body + "\nendstream\nendobj\n";
    update += obj;
    at += obj.size();
    size = std::max(size, n + 1);
  }
  const QByteArray& trailer = pdf.Trailer();
  static const QRegularExpression sizeKey(R"(/Size\s+(\d+))");
  const auto oldSize = sizeKey.match(QString::fromLatin1(trailer));
  if (oldSize.hasMatch()) size = std::max(size, oldSize.captured(1).toInt());
  QByteArray newTrailer = "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Root " +
                          QByteArray::number(PdfFile::Ref(trailer, "/Root")) + " 0 R\n";
  if (const int info = PdfFile::Ref(trailer, "/Info"); info > 0) newTrailer += "/Info " + QByteArray::number(info) + " 0 R\n";
  newTrailer += "/Prev " + QByteArray::number(pdf.PrevXref()) + "\n>>\n";
  update += xref + newTrailer + "startxref\n" + QByteArray::number(at) + "\n%%EOF\n";
  return update;
}

}  // namespace

void MendPdfTextLayer(QByteArray& pdf, const PdfTextLedger& ledger) { pdf += TextLayerUpdate(pdf, ledger); }

bool MendPdfTextLayer(const std::string& path, const PdfTextLedger& ledger) {
  if (ledger.Faces().empty()) return true;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadWrite)) return false;
  const QByteArray update = TextLayerUpdate(file.readAll(), ledger);
  if (update.isEmpty()) return true;
  const qint64 before = file.size();
  const bool written = file.seek(before) && file.write(update) == update.size() && file.flush();
  if (!written) file.resize(before);
  return written;
}

}  // namespace clt
