// The text layer of the PDF files the printer writes: a reader gets back the
// characters drawn, in any CJK face, also from the program's PDF as other
// tools rewrite it; a file the mender cannot read or the ledger does not
// account for is left as it was written, and the log says so.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/qt/PdfTextLayer.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPrinter.h"

namespace clt {
namespace {

std::string TempPdf(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name)).string();
}

QByteArray FileBytes(const std::string& path) {
  QFile f(QString::fromStdString(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines pdftotext reads from the file, in the order drawn.
std::string TextLayer(const std::string& path) {
  QProcess p;
  p.start("pdftotext", {"-raw", "-enc", "UTF-8", QString::fromStdString(path), "-"});
  p.waitForFinished(30000);
  QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  lines.removeAll(QStringLiteral("\f"));
  return lines.join('\n').toStdString();
}

// Digits beside Latin letters (a CJK face's shaper puts in glyphs of its own
// there), ideographs whose glyph a radical shares, "・" (U+2027 shares it),
// an ideograph above U+FFFF.
const char* const kTexts[] = {"pm 10:23:45", "X21 Y34 Q1", "2F階高 Cg=1.0 Z=1.0", "耐力 重心 方向 骨格 一般事項",
                              "長 高 面 心 力 一", "・中点", "\U00020B9Fる"};

std::string Drawn() {
  std::string want;
  for (const char* t : kTexts) want += (want.empty() ? "" : "\n") + std::string(t);
  return want;
}

const char* const kFaces[] = {"Noto Sans CJK JP", "Noto Serif CJK JP", "IPAPGothic", "IPAPMincho"};

bool Installed(const char* face) { return QFontInfo(QFont(face)).family() == face; }

// The messages logged while it lives.
class LogCapture {
 public:
  LogCapture() {
    lines_.clear();
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { lines_ << m; });
  }
  ~LogCapture() { qInstallMessageHandler(previous_); }
  QString Text() const { return lines_.join('\n'); }

 private:
  static inline QStringList lines_;
  QtMessageHandler previous_;
};

// Each way pages reach a file: a PDF batch, a batch into the file chosen in
// the set-up dialog, one job into that file.
enum class Route { PdfBatch, FileBatch, FileJob };

TEST(PdfTextLayer, GivesBackTheCharactersDrawnInEachJapaneseFace) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  int faces = 0;
  for (const char* face : kFaces) {
    if (!Installed(face)) continue;
    ++faces;
    for (Route route : {Route::PdfBatch, Route::FileBatch, Route::FileJob}) {
      const std::string out = TempPdf(std::string("_text_") + face + ".pdf");
      QPrinter qprinter(QPrinter::HighResolution);
      if (route != Route::PdfBatch) qprinter.setOutputFileName(QString::fromStdString(out));
      QtPrinter printer(qprinter);
      if (route != Route::FileJob) printer.StartBatch(route == Route::PdfBatch ? out : "");
      printer.BeginDoc("text");
      Canvas& c = printer.PageCanvas();
      c.Font.Name = face;
      c.Font.Size = 10;
      int y = 100;
      for (const char* t : kTexts) c.TextOut(100, y += 100, t);
      printer.EndDoc();
      if (route != Route::FileJob) printer.FinishBatch();

      EXPECT_EQ(TextLayer(out), Drawn()) << face << " route " << int(route);
      std::filesystem::remove(out);
    }
  }
  if (faces == 0) GTEST_SKIP() << "none of the Japanese faces is installed";
}

// Qt's PDF of the texts drawn in face, as it is before mending, and the
// ledger that watched it drawn.
QByteArray UnmendedPdf(const char* face, PdfTextLedger& ledger) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(QtPrinter::kPdfDpi);
    QPainter painter(&pdf);
    QtCanvas canvas(&painter, &ledger);
    canvas.Font.Name = face;
    canvas.Font.Size = 10;
    int y = 100;
    for (const char* t : kTexts) canvas.TextOut(100, y += 100, t);
  }
  return buffer.data();
}

void WriteFile(const std::string& path, const QByteArray& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

// The value of the last /ID in the file ("[<...> <...>]"), or empty.
QByteArray LastId(const QByteArray& pdf) {
  const qsizetype at = pdf.lastIndexOf("/ID");
  const qsizetype end = pdf.indexOf(']', at);
  return at < 0 || end < 0 ? QByteArray() : pdf.mid(at + 3, end + 1 - at - 3).simplified().replace("[ ", "[").replace(" ]", "]");
}

// Whether the last cross-reference section of the file is a stream.
bool LastXrefIsStream(const QByteArray& pdf) {
  const QByteArray tail = pdf.mid(pdf.lastIndexOf("startxref") + 9).trimmed();
  return !pdf.mid(tail.left(tail.indexOf('\n')).trimmed().toLongLong(), 4).startsWith("xref");
}

// Qt's PDF and the program's (mended, its map holding a character above
// U+FFFF), and each as qpdf rewrites it: a file the mender reads gets an
// update that keeps the trailer before it (its /ID) and its kind of
// cross-reference section, passes qpdf's check and gives back the text
// drawn; one it cannot read is left byte for byte, and the log says why.
TEST(PdfTextLayer, MendsThePdfAsQpdfRewritesItOrLeavesItAsItIs) {
  if (QStandardPaths::findExecutable("qpdf").isEmpty() || QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "qpdf or pdftotext not installed";
  const char* const* face = std::find_if(std::begin(kFaces), std::end(kFaces), Installed);
  if (face == std::end(kFaces)) GTEST_SKIP() << "none of the Japanese faces is installed";
  PdfTextLedger ledger;
  const QByteArray qts = UnmendedPdf(*face, ledger);
  QByteArray programs = qts;
  MendPdfTextLayer(programs, ledger, "program.pdf");
  ASSERT_GT(programs.size(), qts.size());
  const std::string base = TempPdf("_qpdf_base.pdf"), variant = TempPdf("_qpdf_variant.pdf");

  struct Case {
    const char* name;
    QStringList qpdf;  // options; none: the file as it is
    bool mended;
    const char* warning;  // of a file left as it is
  } cases[] = {
      {"as it is", {}, true, ""},
      {"rewritten", {"--object-streams=disable"}, true, ""},
      {"object streams", {"--object-streams=generate"}, true, ""},
      {"qdf", {"--qdf", "--object-streams=disable"}, true, ""},
      {"qdf with object streams", {"--qdf", "--object-streams=generate"}, true, ""},
      {"linearized", {"--linearize"}, true, ""},
      {"encrypted", {"--encrypt", "", "owner", "256", "--"}, false, "暗号化されています"},
  };
  for (const QByteArray& input : {qts, programs}) {
    const std::string from = &input == &qts ? "Qt's PDF " : "the program's PDF ";
    WriteFile(base, input);
    for (const Case& k : cases) {
      const std::string name = from + k.name;
      QByteArray pdf = input;
      if (!k.qpdf.isEmpty()) {
        QProcess p;
        p.start("qpdf", k.qpdf + QStringList{QString::fromStdString(base), QString::fromStdString(variant)});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << name << ": " << p.readAllStandardError().toStdString();
        pdf = FileBytes(variant);
      }
      const QByteArray before = pdf;
      LogCapture log;
      MendPdfTextLayer(pdf, ledger, "variant.pdf");
      if (!k.mended) {
        EXPECT_EQ(pdf, before) << name;
        EXPECT_TRUE(log.Text().contains("「variant.pdf」")) << name;
        EXPECT_TRUE(log.Text().contains(QString::fromUtf8(k.warning))) << name << ": " << log.Text().toStdString();
        continue;
      }
      EXPECT_EQ(log.Text(), "") << name;
      ASSERT_GT(pdf.size(), before.size()) << name;
      EXPECT_TRUE(pdf.startsWith(before)) << name;
      EXPECT_EQ(LastXrefIsStream(pdf), LastXrefIsStream(before)) << name;
      EXPECT_EQ(LastId(pdf.mid(before.size())), LastId(before)) << name;
      WriteFile(variant, pdf);
      QProcess check;
      check.start("qpdf", {"--check", QString::fromStdString(variant)});
      ASSERT_TRUE(check.waitForFinished(30000));
      EXPECT_EQ(check.exitCode(), 0) << name << ": " << check.readAllStandardOutput().toStdString()
                                     << check.readAllStandardError().toStdString();
      EXPECT_EQ(TextLayer(variant), Drawn()) << name;
    }
  }
  std::filesystem::remove(base);
  std::filesystem::remove(variant);
}

// The file with a range put first in each character map that runs from
// glyph 1 up to 2^31 - 1 (qpdf's editable form, its lengths made good by
// fix-qdf); empty when qpdf is not installed.
QByteArray WithAStretchedRange(const QByteArray& pdf) {
  if (QStandardPaths::findExecutable("qpdf").isEmpty() || QStandardPaths::findExecutable("fix-qdf").isEmpty()) return {};
  const std::string in = TempPdf("_stretch_in.pdf"), out = TempPdf("_stretch_out.pdf");
  WriteFile(in, pdf);
  QProcess p;
  p.start("qpdf", {"--qdf", "--object-streams=disable", QString::fromStdString(in), QString::fromStdString(out)});
  p.waitForFinished(30000);
  QByteArray qdf = FileBytes(out).replace("beginbfrange\n", "beginbfrange\n<0001> <7FFFFFFF> <0041>\n");
  QProcess fix;
  fix.start("fix-qdf");
  fix.write(qdf);
  fix.closeWriteChannel();
  fix.waitForFinished(30000);
  std::filesystem::remove(in);
  std::filesystem::remove(out);
  return fix.readAllStandardOutput();
}

TEST(PdfTextLayer, AFileTheLedgerDoesNotAccountForIsLeftAsWritten) {
  if (!Installed("Noto Sans CJK JP")) GTEST_SKIP() << "Noto Sans CJK JP not installed";
  QByteArray written;
  PdfTextLedger watched;
  {
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    QPainter painter(&pdf);
    QtCanvas canvas(&painter, &watched);
    canvas.Font.Name = "Noto Sans CJK JP";
    canvas.TextOut(100, 100, "耐力 X21");
  }
  ASSERT_FALSE(written.isEmpty());
  // Another file's ledger: the same face, its glyphs met in another order.
  QFont font("Noto Sans CJK JP");
  font.setPointSize(10);
  QPdfWriter other(TempPdf("_text_unused.pdf").c_str());
  PdfTextLedger ledger;
  ledger.Record("X21 耐力", font, &other);
  struct Case {
    const char* name;
    QByteArray pdf;
    const PdfTextLedger& ledger;
    const char* warning;
  } cases[] = {
      {"glyphs in another order", written, ledger, "字形の番号"},
      {"half a file", written.left(written.size() / 2), ledger, "構造を読めません"},
      // The file's own ledger, but a map that no face's glyphs fill.
      {"a range past the two-byte codes", WithAStretchedRange(written), watched, "字形の番号"},
  };
  for (const Case& k : cases) {
    if (k.pdf.isEmpty()) continue;  // qpdf not installed
    QByteArray pdf = k.pdf;
    LogCapture log;
    MendPdfTextLayer(pdf, k.ledger, "other.pdf");
    EXPECT_EQ(pdf, k.pdf) << k.name;
    EXPECT_TRUE(log.Text().contains(QString::fromUtf8(k.warning))) << k.name << ": " << log.Text().toStdString();
  }
}

}  // namespace
}  // namespace clt
