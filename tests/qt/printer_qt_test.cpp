// The Qt printer: a PDF batch holds every job's pages in one file, each page
// in its job's orientation at one pixel per page unit; without a printer
// nothing is ready.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <filesystem>
#include <unistd.h>

#include "platform/qt/QtPrinter.h"

namespace clt {
namespace {

std::string TempPdf(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name)).string();
}

TEST(QtPrinter, PdfBatchHoldsEveryJobsPagesInItsOrientation) {
  QPrinter qprinter(QPrinter::HighResolution);
  QtPrinter printer(qprinter);
  const std::string out = TempPdf("_batch.pdf");
  printer.StartBatch(out);
  ASSERT_TRUE(printer.Ready());
  printer.SetA4(TPrinterOrientation::Portrait);
  EXPECT_EQ(printer.PageWidth(), 3306);  // A4 in whole points at 400 dpi: k = 1
  EXPECT_EQ(printer.PageHeight(), 4678);
  printer.BeginDoc("one");
  printer.PageCanvas().TextOut(190, 20, "CLTZarvel");
  printer.NewPage();
  printer.PageCanvas().DrawLine(0, 0, 100, 100);
  printer.EndDoc();
  printer.SetA4(TPrinterOrientation::Landscape);
  EXPECT_EQ(printer.PageWidth(), 4678);
  printer.BeginDoc("two");
  printer.PageCanvas().TextOut(190, 20, "CLTZarvel");
  printer.EndDoc();
  printer.FinishBatch();
  EXPECT_EQ(printer.PdfPages(), 3);

  QFile f(QString::fromStdString(out));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 3);
  f.close();
  std::filesystem::remove(out);
}

TEST(QtPrinter, PrintingToTheSetUpDialogsFileKeepsEveryJobOfTheBatch) {
  QPrinter qprinter(QPrinter::HighResolution);
  const std::string out = TempPdf("_file.pdf");
  qprinter.setOutputFileName(QString::fromStdString(out));
  QtPrinter printer(qprinter);
  printer.StartBatch("");
  ASSERT_TRUE(printer.Ready());
  for (auto o : {TPrinterOrientation::Portrait, TPrinterOrientation::Landscape}) {
    printer.SetA4(o);
    printer.BeginDoc("job");
    printer.PageCanvas().TextOut(100, 100, "CLTZarvel");
    printer.EndDoc();
  }
  printer.FinishBatch();
  QFile f(QString::fromStdString(out));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
  f.close();
  std::filesystem::remove(out);
}

TEST(QtPrinter, NoPrinterChosenIsNotReady) {
  QPrinter qprinter(QPrinter::HighResolution);
  qprinter.setPrinterName(QString());
  qprinter.setOutputFileName(QString());
  QtPrinter printer(qprinter);
  if (!qprinter.printerName().isEmpty()) GTEST_SKIP() << "a system printer is installed";
  EXPECT_FALSE(printer.Ready());
  EXPECT_THROW(printer.BeginDoc("x"), EPrinterError);
  EXPECT_FALSE(printer.Printing());
}

}  // namespace
}  // namespace clt
