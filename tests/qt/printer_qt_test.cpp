// The Qt printer: a PDF batch holds every job's pages in one file, each page
// in its job's orientation at one pixel per page unit; without a printer
// nothing is ready.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSizeLimit.h"

#include "platform/Numbers.h"
#include "platform/qt/QtPrinter.h"
#include "printing/SheetFrame.h"

namespace clt {
namespace {

std::string TempPdf(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name)).string();
}

// Pages of a PDF file as its page objects count them (-1: unreadable).
int PdfPageCount(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray pdf = f.readAll();
  return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

TEST(QtPrinter, PdfBatchHoldsEveryJobsPagesInItsOrientation) {
  QPrinter qprinter(QPrinter::HighResolution);
  QtPrinter printer(qprinter);
  const std::string out = TempPdf("_batch.pdf");
  printer.StartBatch(out);
  ASSERT_TRUE(printer.Ready());
  printer.SetA4(TPrinterOrientation::Portrait);
  EXPECT_EQ(printer.PageWidth(), 3396);  // A4 in whole points at 411 dpi: k = 1
  EXPECT_EQ(printer.PageHeight(), 4806);
  printer.BeginDoc("one");
  printer.PageCanvas().TextOut(190, 20, "CLTZarvel");
  printer.NewPage();
  printer.PageCanvas().DrawLine(0, 0, 100, 100);
  printer.EndDoc();
  printer.SetA4(TPrinterOrientation::Landscape);
  EXPECT_EQ(printer.PageWidth(), 4806);
  printer.BeginDoc("two");
  printer.PageCanvas().TextOut(190, 20, "CLTZarvel");
  printer.EndDoc();
  printer.FinishBatch();
  EXPECT_EQ(printer.PdfPages(), 3);

  EXPECT_EQ(PdfPageCount(out), 3);
  std::filesystem::remove(out);
}

// The PDF page is as wide as the sheets' own page scale needs: nothing of
// the widest sheets runs off its edge.
TEST(QtPrinter, PdfPagesHoldTheWidestSheetsWhole) {
  QPrinter qprinter(QPrinter::HighResolution);
  QtPrinter printer(qprinter);
  printer.StartBatch(TempPdf("_fit.pdf"));
  printer.SetA4(TPrinterOrientation::Portrait);
  // Width-based portrait sheets keep one pixel per page unit.
  EXPECT_EQ(PageScale(printer.PageWidth()), 1.0L);
  // The general-items sheet scales by the page height; its bracket, nine
  // full-width characters at 10 pt from x 2042, ends on the page.
  const int em10 = (10 * QtPrinter::kPdfDpi + 36) / 72;
  EXPECT_LT(Trunc(2042 * PageScale(printer.PageHeight())) + 9 * em10, printer.PageWidth());
  // The right edge of the landscape curve sheets' frame at x 3370.
  printer.SetA4(TPrinterOrientation::Landscape);
  EXPECT_LT(Trunc(3370 * PageScale(printer.PageWidth())), printer.PageWidth());
  printer.FinishBatch();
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
  EXPECT_EQ(PdfPageCount(out), 2);
  std::filesystem::remove(out);
}

// The set-up dialog's choice of greys holds for the file printed there.
TEST(QtPrinter, TheSetUpDialogsFilePrintsInGreysWhenAskedTo) {
  if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm not installed";
  for (QPrinter::ColorMode mode : {QPrinter::Color, QPrinter::GrayScale}) {
    QPrinter qprinter(QPrinter::HighResolution);
    const std::string out = TempPdf("_greys.pdf");
    qprinter.setOutputFileName(QString::fromStdString(out));
    qprinter.setColorMode(mode);
    QtPrinter printer(qprinter);
    printer.StartBatch("");
    printer.SetA4(TPrinterOrientation::Portrait);
    printer.BeginDoc("job");
    Canvas& c = printer.PageCanvas();
    c.Brush.Color = colors::clRed;
    c.Brush.Style = BrushStyle::Solid;
    c.FillRect(0, 0, printer.PageWidth() / 2, printer.PageHeight() / 2);
    printer.EndDoc();
    printer.FinishBatch();
    ASSERT_EQ(std::system(("pdftoppm -r 10 -singlefile '" + out + "' '" + out + "'").c_str()), 0);
    QImage page(QString::fromStdString(out + ".ppm"));
    ASSERT_FALSE(page.isNull());
    const QColor corner = page.pixelColor(2, 2);
    EXPECT_EQ(corner.red() != corner.green(), mode == QPrinter::Color) << corner.name().toStdString();
    std::filesystem::remove(out);
    std::filesystem::remove(out + ".ppm");
  }
}

// A PDF file that cannot be made is named with the reason, and the batch
// starts no job: the print dialog's file and the one chosen in the printer
// set-up dialog alike.
TEST(QtPrinter, APdfFileThatCannotBeMadeIsNamedWithTheReason) {
  QPrinter qprinter(QPrinter::HighResolution);
  QtPrinter printer(qprinter);
  const std::string out = TempPdf("_missing_folder") + "/sheets.pdf";
  for (bool fromSetUp : {false, true}) {
    if (fromSetUp) qprinter.setOutputFileName(QString::fromStdString(out));
    printer.StartBatch(fromSetUp ? "" : out);
    printer.SetA4(TPrinterOrientation::Portrait);
    try {
      printer.BeginDoc("x");
      ADD_FAILURE() << "began";
    } catch (const EPrinterError& e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find("「" + out + "」"), std::string::npos) << msg;
      EXPECT_NE(msg.find("見つかりません"), std::string::npos) << msg;
    }
    EXPECT_FALSE(printer.Printing());
    printer.FinishBatch();
  }
}

std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file chosen in the print dialog for a batch, the one of the printer
// set-up dialog for a batch, and that file for one job outside a batch.
enum class Route { PrintDialog, SetUpBatch, SetUpJob };
const Route kRoutes[] = {Route::PrintDialog, Route::SetUpBatch, Route::SetUpJob};

// One page into `out` along route; the error it ends with, if any (one job
// outside a batch tells it as the job ends).
std::string PrintOnePage(const std::string& out, Route route = Route::PrintDialog) {
  QPrinter qprinter(QPrinter::HighResolution);
  if (route != Route::PrintDialog) qprinter.setOutputFileName(QString::fromStdString(out));
  QtPrinter printer(qprinter);
  if (route != Route::SetUpJob) printer.StartBatch(route == Route::PrintDialog ? out : "");
  printer.SetA4(TPrinterOrientation::Portrait);
  try {
    printer.BeginDoc("one");
    printer.PageCanvas().TextOut(190, 20, "CLTZarvel 一般事項");
    printer.EndDoc();
    if (route != Route::SetUpJob) printer.FinishBatch();
  } catch (const EPrinterError& e) {
    return e.what();
  }
  return {};
}

// A PDF that cannot be written whole fails with the file and the reason,
// and the file that was at that path stays byte for byte; once the disk
// takes it, the new PDF replaces the old file and nothing else is left.
TEST(QtPrinter, APdfThatCannotBeWrittenLeavesTheOldFileAsItWas) {
  const std::filesystem::path dir = TempPdf("_full");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  const std::filesystem::path out = dir / "sheets.pdf";
  const std::string old(3000, 'x');
  std::ofstream(out, std::ios::binary) << old;

  std::string error;
  {
    // The write fails part-way, as on a full disk.
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Set());
    error = PrintOnePage(out.string());
  }

  // The message names the limit.
  EXPECT_EQ(error, "PDFファイル「" + out.string() +
                       "」を保存できません: ファイルが大きすぎます。このプログラムが書けるファイルの大きさには上限 "
                       "(ulimit -f) があり、4096 バイトまでです。");
  EXPECT_EQ(Bytes(out), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  for (Route route : {Route::SetUpBatch, Route::SetUpJob}) {
    {
      FileSizeLimit limit(4096);
      EXPECT_EQ(PrintOnePage(out.string(), route), error) << "the set-up dialog's file, route " << int(route);
    }
    EXPECT_EQ(Bytes(out), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  }
  // A PDF with a second name is written in place: cut part-way, its old
  // bytes are put back.
  const std::filesystem::path second = dir / "second.pdf";
  std::filesystem::create_hard_link(out, second);
  {
    FileSizeLimit limit(4096);
    EXPECT_EQ(PrintOnePage(out.string()), error) << "in place";
  }
  EXPECT_EQ(Bytes(out), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
  std::filesystem::remove(second);

  for (Route route : kRoutes) {
    std::ofstream(out, std::ios::binary) << old;
    EXPECT_EQ(PrintOnePage(out.string(), route), "") << int(route);
    EXPECT_EQ(Bytes(out).substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPageCount(out.string()), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  }
  std::filesystem::remove_all(dir);
}

// One job outside a batch whose file cannot be written tells it as the job
// ends, and only then; a job ended on the way out of an error of its own (as
// a sheet ends it) tells that error, and the file's failure as the next job
// begins, as does a job ended where nothing may be thrown.
TEST(QtPrinter, AOneJobFileThatCannotBeWrittenIsToldOnceAsTheJobEnds) {
  const std::filesystem::path dir = TempPdf("_one_job");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  const std::string out = (dir / "sheets.pdf").string();
  // The message names the limit the test sets below.
  const std::string failure = "PDFファイル「" + out +
                              "」を保存できません: ファイルが大きすぎます。このプログラムが書けるファイルの大きさには"
                              "上限 (ulimit -f) があり、4096 バイトまでです。";
  QPrinter qprinter(QPrinter::HighResolution);
  qprinter.setOutputFileName(QString::fromStdString(out));
  QtPrinter printer(qprinter);
  // The job after each case, which must begin without a word.
  auto next = [&printer] {
    printer.BeginDoc("next");
    printer.Abort();
  };
  FileSizeLimit limit(4096);
  ASSERT_TRUE(limit.Set());

  printer.BeginDoc("ends");
  printer.PageCanvas().TextOut(190, 20, "CLTZarvel 一般事項");
  try {
    printer.EndDoc();
    ADD_FAILURE() << "ended without a word";
  } catch (const EPrinterError& e) {
    EXPECT_EQ(e.what(), failure);
  }
  EXPECT_FALSE(printer.Printing());
  EXPECT_NO_THROW(next());

  // Ended from a destructor while the sheet's error unwinds the stack: a
  // throw there would end the program.
  struct EndsOnTheWayOut {
    Printer& printer;
    ~EndsOnTheWayOut() { printer.EndDoc(); }
  };
  try {
    printer.BeginDoc("unwinds");
    printer.PageCanvas().TextOut(190, 20, "CLTZarvel 一般事項");
    EndsOnTheWayOut end{printer};
    throw std::runtime_error("the sheet's error");
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "the sheet's error");
  }
  // The job ended, its file's failure is told as the next job begins, once.
  auto toldAtTheNextJob = [&] {
    EXPECT_FALSE(printer.Printing());
    try {
      next();
      ADD_FAILURE() << "the file's failure was not told";
    } catch (const EPrinterError& e) {
      EXPECT_EQ(e.what(), failure);
    }
    EXPECT_NO_THROW(next());
  };
  toldAtTheNextJob();

  // Ended where nothing may be thrown with no error on its way (a sheet that
  // returned before its end): the failure waits for the next job too.
  printer.BeginDoc("returns");
  printer.PageCanvas().TextOut(190, 20, "CLTZarvel 一般事項");
  printer.EndDocLater();
  toldAtTheNextJob();
  EXPECT_FALSE(std::filesystem::exists(out));
  std::filesystem::remove_all(dir);
}

// An aborted job outside a batch writes nothing into the set-up dialog's
// file, and the next job prints there as if none had been begun.
TEST(QtPrinter, AnAbortedJobLeavesTheSetUpDialogsFileAsItWas) {
  const std::filesystem::path dir = TempPdf("_abort");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  const std::filesystem::path out = dir / "sheets.pdf";
  std::ofstream(out, std::ios::binary) << "old";
  QPrinter qprinter(QPrinter::HighResolution);
  qprinter.setOutputFileName(QString::fromStdString(out.string()));
  QtPrinter printer(qprinter);
  printer.BeginDoc("aborted");
  printer.PageCanvas().TextOut(100, 100, "CLTZarvel");
  printer.Abort();
  EXPECT_TRUE(printer.Aborted());
  EXPECT_EQ(Bytes(out), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  printer.BeginDoc("next");
  printer.PageCanvas().TextOut(100, 100, "CLTZarvel");
  printer.EndDoc();
  EXPECT_EQ(PdfPageCount(out.string()), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  std::filesystem::remove_all(dir);
}

// Paths that can never take the PDF: each says why, and a device stays a
// device.
TEST(QtPrinter, APdfPathThatCannotBeWrittenSaysWhy) {
  struct Case {
    std::string path, reason;
  } cases[] = {{"/dev/full", "通常のファイルではなくデバイスファイルです。"},
               {TempPdf("_no_folder") + "/sheets.pdf", "ファイルまたはフォルダーが見つかりません。"},
               {std::filesystem::temp_directory_path().string(), "ファイルではなくフォルダーです。"}};
  for (const Case& k : cases) {
    if (k.path == "/dev/full" && !std::filesystem::exists(k.path)) continue;
    for (Route route : kRoutes)
      EXPECT_EQ(PrintOnePage(k.path, route), "PDFファイル「" + k.path + "」を保存できません: " + k.reason) << int(route);
  }
  struct stat st;
  if (::stat("/dev/full", &st) == 0) {
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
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
