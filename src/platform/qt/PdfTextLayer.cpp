#include "platform/qt/PdfTextLayer.h"

#include <QDebug>
#include <QGlyphRun>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <optional>

#include "platform/qt/PdfReader.h"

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

// How many glyph numbers a width array "[0 [1000 555] 2 11 500]" covers.
int GlyphCount(const QByteArray& widths) {
  if (widths.isEmpty()) return -1;
  static const QRegularExpression token(R"(\[|\]|-?\d+(?:\.\d+)?)");
  // Numbers past any face's glyphs stand as INT_MAX, which no face reaches.
  const auto bounded = [](long long v) { return std::clamp<long long>(v, 0, INT_MAX); };
  int depth = 0;
  long long count = 0;
  std::vector<long long> numbers;
  for (auto it = token.globalMatch(QString::fromLatin1(widths)); it.hasNext();) {
    const QString t = it.next().captured();
    if (t == "[") {
      if (++depth == 2) {
        // "c [w ...]": the run starts at c
        if (numbers.empty()) return -1;
        count = bounded(numbers.back());
        numbers.clear();
      }
    } else if (t == "]") {
      if (depth-- == 1) break;
      // the run ends after its widths
      count = bounded(count + bounded(qsizetype(numbers.size())));
      numbers.clear();
    } else {
      numbers.push_back(t.toLongLong());
      if (depth == 1 && numbers.size() == 3) {  // "c1 c2 w"
        count = bounded(bounded(numbers[1]) + 1);
        numbers.clear();
      }
    }
  }
  return int(count);
}

// The characters of a map's hexadecimal UTF-16BE string: a pair of
// surrogates stays one character above U+FFFF.
QString FromUtf16Hex(QString hex) {
  hex = hex.rightJustified((hex.size() + 3) / 4 * 4, '0');
  QString out;
  for (qsizetype i = 0; i < hex.size(); i += 4) out += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
  return out;
}

// The glyph-number -> characters pairs of a character map the writer made;
// nothing when a range reaches outside the two-byte codes.
std::optional<std::vector<std::pair<int, QString>>> ReadMap(const QByteArray& cmap) {
  std::vector<std::pair<int, QString>> out;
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
      const uint lo = m.captured(1).toUInt(nullptr, 16), hi = m.captured(2).toUInt(nullptr, 16);
      if (m.captured(1).size() > 4 || m.captured(2).size() > 4 || lo > hi) return std::nullopt;
      const QString dst = m.captured(3);
      if (dst.startsWith('[')) {
        int g = int(lo);
        for (auto h = hex.globalMatch(dst); h.hasNext() && g <= int(hi); ++g) out.emplace_back(g, FromUtf16Hex(h.next().captured(1)));
      } else {
        // The last unit counts up along the range.
        const QString first = FromUtf16Hex(dst.mid(1, dst.size() - 2));
        for (int g = int(lo); g <= int(hi) && !first.isEmpty(); ++g) {
          QString u = first;
          u.back() = QChar(char16_t(u.back().unicode() + (g - int(lo))));
          out.emplace_back(g, u);
        }
      }
    }
  }
  for (qsizetype from = 0;;) {
    const QString s = section("beginbfchar", "endbfchar", from);
    if (s.isEmpty()) break;
    QStringList h;
    for (auto it = hex.globalMatch(s); it.hasNext();) h << it.next().captured(1);
    for (qsizetype i = 0; i + 1 < h.size(); i += 2) out.emplace_back(h[i].toInt(nullptr, 16), FromUtf16Hex(h[i + 1]));
  }
  return out;
}

QByteArray Hex16(uint v) { return QByteArray::number(v, 16).toUpper().rightJustified(4, '0'); }

// The face's map made from the ledger, or nothing when the glyph numbers of
// the map in the file do not agree with it: each entry must be the glyph the
// face's cmap gives its characters (the writer's map) or the glyph the
// ledger saw drawn for them (a map mended before).
std::optional<QByteArray> MakeMap(const PdfTextLedger::Face& face, int glyphCount, const QByteArray& written) {
  if (glyphCount >= 0 && glyphCount != int(face.glyphs.size())) return std::nullopt;
  const auto map = ReadMap(written);
  if (!map) return std::nullopt;
  for (const auto& [number, chars] : *map) {
    if (number == 0) continue;
    if (number < 0 || size_t(number) >= face.glyphs.size()) return std::nullopt;
    const quint32 glyph = face.glyphs[size_t(number)];
    if (face.text.value(glyph) == chars) continue;
    const QList<quint32> g = face.font.glyphIndexesForString(chars);
    if (g.size() != 1 || g[0] != glyph) return std::nullopt;
  }
  QList<QByteArray> entries;
  for (size_t n = 1; n < face.glyphs.size(); ++n) {
    const QString chars = face.text.value(face.glyphs[n]);
    if (chars.isEmpty()) continue;
    // UTF-16: a character above U+FFFF is its pair of surrogates.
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

void Warn(const std::string& name, const QString& what) {
  qWarning().noquote() << QStringLiteral("PDFファイル「%1」の%2。Qtの作った文字の対応表のままにします。")
                              .arg(QString::fromStdString(name), what);
}

// The keys of a cross-reference stream's dictionary that describe the
// stream itself rather than the file.
bool OfTheStreamItself(const QByteArray& key) {
  for (const char* k : {"/Type", "/W", "/Index", "/Length", "/Filter", "/DecodeParms", "/F", "/FFilter", "/FDecodeParms", "/DL"})
    if (key == k) return true;
  return false;
}

// An incremental update of a file of size bytes that replaces the objects
// of maps; its trailer repeats every entry of the one before and points
// back to it, and its cross-reference section is of the same kind.
QByteArray Update(const pdf::Reader& pdf, qsizetype size, const std::map<int, QByteArray>& objects) {
  QByteArray update = "\n";
  qsizetype at = size + 1;
  std::vector<std::pair<int, qsizetype>> offsets;
  long long count = 0;
  for (const auto& [n, body] : objects) {
    const QByteArray obj = QByteArray::number(n) + " 0 obj\n<< /Length " + QByteArray::number(body.size()) +
                           " >>\nstream\n" + body + "\nendstream\nendobj\n";
    offsets.emplace_back(n, at);
    update += obj;
    at += obj.size();
    count = std::max<long long>(count, n + 1);
  }
  QByteArray entries;
  for (const auto& [key, value] : pdf.Trailer()) {
    if (key == "/Size") count = std::max(count, value.trimmed().toLongLong());
    if (key == "/Size" || key == "/Prev" || (pdf.XrefIsStream() && OfTheStreamItself(key))) continue;
    entries += key + " " + value + "\n";
  }
  entries += "/Prev " + QByteArray::number(pdf.LastXref()) + "\n";
  if (!pdf.XrefIsStream()) {
    update += "xref\n";
    for (const auto& [n, offset] : offsets)
      update += QByteArray::number(n) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(count) + "\n" + entries + ">>\n";
  } else {
    // The stream lists itself too, as a new object.
    const int self = int(count++);
    offsets.emplace_back(self, at);
    QByteArray index, rows;
    for (const auto& [n, offset] : offsets) {
      index += QByteArray::number(n) + " 1 ";
      rows += char(1);
      for (int shift = 56; shift >= 0; shift -= 8) rows += char((quint64(offset) >> shift) & 0xff);
      rows += char(0);
    }
    update += QByteArray::number(self) + " 0 obj\n<<\n/Type /XRef\n/Size " + QByteArray::number(count) +
              "\n/W [1 8 1]\n/Index [" + index.trimmed() + "]\n/Length " + QByteArray::number(rows.size()) + "\n" +
              entries + ">>\nstream\n" + rows + "\nendstream\nendobj\n";
  }
  update += "startxref\n" + QByteArray::number(at) + "\n%%EOF\n";
  return update;
}

// The incremental update that gives each face the ledger accounts for its
// new character map; empty when there is nothing to replace.
QByteArray TextLayerUpdate(const QByteArray& bytes, const PdfTextLedger& ledger, const std::string& name) {
  if (ledger.Faces().empty()) return {};
  pdf::Reader pdf(bytes);
  if (!pdf.Read()) {
    Warn(name, QStringLiteral("構造を読めません(%1)").arg(pdf.Why()));
    return {};
  }

  struct Font {
    QByteArray name;
    int map, cid;
  };
  std::vector<Font> fonts;
  std::map<QByteArray, int> named;
  for (int n : pdf.Objects()) {
    const QByteArray text = pdf.Object(n);
    if (!text.startsWith("<<")) continue;
    const auto dict = pdf::ParseDict(text);
    if (!dict || pdf::Get(*dict, "/Subtype") != "/Type0") continue;
    QByteArray descendants = pdf.Resolve(pdf::Get(*dict, "/DescendantFonts")).trimmed();
    if (descendants.startsWith('[') && descendants.endsWith(']')) descendants = descendants.mid(1, descendants.size() - 2);
    fonts.push_back({pdf::Get(*dict, "/BaseFont").mid(1), pdf::RefNumber(pdf::Get(*dict, "/ToUnicode")),
                     pdf::RefNumber(descendants.trimmed())});
    ++named[fonts.back().name];
  }
  // The new maps, by the number of the map object they stand in for. Two
  // files of one face get a font each under one name: which is which is not
  // known, so they keep their maps.
  std::map<int, QByteArray> maps;
  for (const Font& f : fonts) {
    const auto face = ledger.Faces().find(f.name);
    if (face == ledger.Faces().end()) continue;
    const QString faceName = QString::fromLatin1(f.name);
    if (named[f.name] > 1 || f.map < 0 || f.cid < 0) {
      Warn(name, QStringLiteral("書体 %1 のフォントを特定できません").arg(faceName));
      continue;
    }
    const std::optional<QByteArray> written = pdf.StreamData(f.map);
    const std::optional<pdf::Dict> cid = pdf::ParseDict(pdf.Object(f.cid));
    if (!written || !cid) {
      Warn(name, QStringLiteral("書体 %1 の文字の対応表を読めません").arg(faceName));
      continue;
    }
    if (auto made = MakeMap(face->second, GlyphCount(pdf.Resolve(pdf::Get(*cid, "/W"))), *written)) {
      maps[f.map] = *made;
    } else {
      Warn(name, QStringLiteral("書体 %1 の字形の番号が描いた字形と合いません").arg(faceName));
    }
  }
  return maps.empty() ? QByteArray() : Update(pdf, bytes.size(), maps);
}

}  // namespace

void MendPdfTextLayer(QByteArray& pdf, const PdfTextLedger& ledger, const std::string& name) {
  pdf += TextLayerUpdate(pdf, ledger, name);
}

}  // namespace clt
