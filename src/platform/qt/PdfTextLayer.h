// The text layer of the PDF files the printer writes: which characters each
// glyph drawn into a file stands for, and the file's character maps made
// again from that, so that copying or searching the text gives back what was
// printed.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QSet>
#include <QString>
#include <map>
#include <string>
#include <vector>

class QPaintDevice;

namespace clt {

// Qt's PDF writer makes a face's character map from the face's cmap alone:
// a glyph gets the lowest code point mapped to it (a CJK radical such as
// U+2F12 before the ideograph 力 that shares its glyph, U+2027 before "・"),
// and a glyph the shaper put in (the digits of a Latin run in a CJK face)
// gets none at all, so it drops out of the text. The ledger notes, face by
// face, the glyphs in the order the writer first meets them (the order of
// the file's glyph numbers) and the characters each one was drawn for.
class PdfTextLedger {
 public:
  // A text about to be drawn in font on device (laid out as the painter
  // lays it out there).
  void Record(const QString& text, const QFont& font, QPaintDevice* device);
  void Clear();

  struct Face {
    QRawFont font;
    // Glyph of the face by glyph number in the file; number 0 is .notdef.
    std::vector<quint32> glyphs{0};
    // The characters a glyph was first drawn for.
    QHash<quint32, QString> text;
  };
  // By the PostScript name the file gives the face.
  const std::map<QByteArray, Face>& Faces() const { return faces_; }

 private:
  void Note(const QRawFont& font, quint32 glyph, const QString& chars);
  std::map<QByteArray, Face> faces_;
  QHash<QString, QByteArray> names_;  // face key -> PostScript name
  QSet<QString> seen_;                // font key and text already noted
};

// Replaces, in a PDF made in memory that the ledger watched being drawn, the
// character map of each face the ledger accounts for, by an incremental
// update appended to it. A face whose glyph numbers do not agree with the
// ledger keeps the map the writer gave it, and a file the mender cannot
// read (encrypted, say) is left exactly as it is; both are logged with
// qWarning under name (the file's path).
void MendPdfTextLayer(QByteArray& pdf, const PdfTextLedger& ledger, const std::string& name);

}  // namespace clt
