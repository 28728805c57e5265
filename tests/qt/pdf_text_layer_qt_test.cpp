// The text layer of the PDF files the printer writes: a reader gets back the
// characters drawn, in any CJK face, and a file the ledger does not account
// for is left as it was written.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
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
// there), ideographs whose glyph a radical shares, "・" (U+2027 shares it).
const char* const kTexts[] = {"pm 10:23:45", "X21 Y34 Q1", "2F階高 Cg=1.0 Z=1.0", "耐力 重心 方向 骨格 一般事項",
                              "長 高 面 心 力 一", "・中点"};

// Each way pages reach a file: a PDF batch, a batch into the file chosen in
// the set-up dialog, one job into that file.
enum class Route { PdfBatch, FileBatch, FileJob };

TEST(PdfTextLayer, GivesBackTheCharactersDrawnInEachJapaneseFace) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  for (const char* face : {"Noto Sans CJK JP", "Noto Serif CJK JP", "IPAPGothic", "IPAPMincho"}) {
    if (QFontInfo(QFont(face)).family() != face) continue;  // not installed here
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

      std::string want;
      for (const char* t : kTexts) want += (want.empty() ? "" : "\n") + std::string(t);
      EXPECT_EQ(TextLayer(out), want) << face << " route " << int(route);
      std::filesystem::remove(out);
    }
  }
}

TEST(PdfTextLayer, AFileTheLedgerDoesNotAccountForIsLeftAsWritten) {
  const std::string out = TempPdf("_text_other.pdf");
  QFont font("Noto Sans CJK JP");
  font.setPointSize(10);
  {
    QPdfWriter pdf(QString::fromStdString(out));
    QPainter painter(&pdf);
    PdfTextLedger unused;
    QtCanvas canvas(&painter, &unused);
    canvas.Font.Name = "Noto Sans CJK JP";
    canvas.TextOut(100, 100, "耐力 X21");
  }
  const QByteArray written = FileBytes(out);
  ASSERT_FALSE(written.isEmpty());
  // Another file's ledger: the same face, its glyphs met in another order.
  QPdfWriter other(QString::fromStdString(TempPdf("_text_unused.pdf")));
  PdfTextLedger ledger;
  ledger.Record("X21 耐力", font, &other);
  EXPECT_TRUE(MendPdfTextLayer(out, ledger));
  EXPECT_EQ(FileBytes(out), written);
  // Half a file (no cross-reference table to go by).
  {
    QFile f(QString::fromStdString(out));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(written.left(written.size() / 2));
  }
  EXPECT_TRUE(MendPdfTextLayer(out, ledger));
  EXPECT_EQ(FileBytes(out), written.left(written.size() / 2));

  EXPECT_FALSE(MendPdfTextLayer(TempPdf("_text_none") + "/none.pdf", ledger));
  std::filesystem::remove(out);
}

}  // namespace
}  // namespace clt
