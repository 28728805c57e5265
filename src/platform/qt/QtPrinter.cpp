#include "platform/qt/QtPrinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/TextFile.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPlatform.h"

namespace clt {

namespace {

QPageLayout::Orientation ToQt(TPrinterOrientation o) {
  return o == TPrinterOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageLayout PdfLayout(TPrinterOrientation o) {
  return QPageLayout(QPageSize(QPageSize::A4), ToQt(o), QMarginsF(0, 0, 0, 0));
}

constexpr const char* kNotReady = "プリンターの準備ができていません";

// Why the PDF file cannot be written, in the user's words: the writer itself
// does not say, so the file is opened once as it would (and a file made only
// for asking is removed again).
std::string PdfOpenFailure(const std::string& path) {
  const bool existed = ::access(path.c_str(), F_OK) == 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return IoReasonText(errno);
  ::close(fd);
  if (!existed) ::unlink(path.c_str());
  return "ファイルに書き込めませんでした。";
}

}  // namespace

QtPrinter::QtPrinter(QPrinter& printer) : printer_(printer) {
  // The sheets name the same faces as the windows.
  InstallFontSubstitutions();
}

QtPrinter::~QtPrinter() {
  if (painter_ && painter_->isActive()) painter_->end();
}

std::string QtPrinter::OutputFile() const {
  if (InPdfBatch()) return pdfPath_;
  return printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName().toStdString() : std::string();
}

bool QtPrinter::Ready() const {
  if (InPdfBatch()) return true;
  return printer_.isValid() && (!printer_.printerName().isEmpty() || !printer_.outputFileName().isEmpty());
}

void QtPrinter::SetA4(TPrinterOrientation o) {
  orientation_ = o;
  if (InPdfBatch()) return;
  printer_.setPageSize(QPageSize(QPageSize::A4));
  printer_.setPageOrientation(ToQt(o));
}

int QtPrinter::PageWidth() const {
  if (InPdfBatch()) return PdfLayout(orientation_).fullRectPixels(kPdfDpi).width();
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).width();
}

int QtPrinter::PageHeight() const {
  if (InPdfBatch()) return PdfLayout(orientation_).fullRectPixels(kPdfDpi).height();
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
}

void QtPrinter::BeginDoc(const std::string& title) {
  if (!Ready()) throw EPrinterError(kNotReady);
  aborted_ = false;
  if (InPdfBatch()) {
    if (!pdf_) {
      pdf_ = std::make_unique<QPdfWriter>(QString::fromStdString(pdfPath_));
      pdf_->setResolution(kPdfDpi);
      pdf_->setCreator(QStringLiteral("CLTZarvel"));
      pdf_->setTitle(QString::fromStdString(title));
      pdf_->setPageLayout(PdfLayout(orientation_));
      painter_ = std::make_unique<QPainter>();
      if (!painter_->begin(pdf_.get())) {
        painter_.reset();
        pdf_.reset();
        throw EPrinterError("PDFファイル「" + pdfPath_ + "」を作成できません: " + PdfOpenFailure(pdfPath_));
      }
      ledger_.Clear();
      canvas_ = std::make_unique<QtCanvas>(painter_.get(), &ledger_);
    } else {
      // The next job starts on a page of its own, in its own orientation.
      pdf_->setPageLayout(PdfLayout(orientation_));
      pdf_->newPage();
    }
    ++pdfPages_;
  } else if (fileBatch_ && painter_ && painter_->isActive()) {
    printer_.setPageOrientation(ToQt(orientation_));
    printer_.newPage();
  } else {
    printer_.setDocName(QString::fromStdString(title));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
      painter_.reset();
      // Printing to the file chosen in the set-up dialog: name that file.
      const std::string file = printer_.outputFileName().toStdString();
      if (!file.empty()) throw EPrinterError("ファイル「" + file + "」に印刷できません: " + PdfOpenFailure(file));
      throw EPrinterError(kNotReady);
    }
    ledger_.Clear();
    canvas_ = std::make_unique<QtCanvas>(painter_.get(), OutputFile().empty() ? nullptr : &ledger_);
  }
  printing_ = true;
}

void QtPrinter::NewPage() {
  if (!printing_) return;
  if (InPdfBatch()) {
    pdf_->newPage();
    ++pdfPages_;
  } else {
    printer_.newPage();
  }
}

void QtPrinter::EndDoc() {
  if (!printing_) return;
  printing_ = false;
  // A batch into one file keeps it open for the next job.
  if (!InPdfBatch() && !fileBatch_) {
    canvas_.reset();
    painter_->end();
    MendPdfTextLayer(OutputFile(), ledger_);
    painter_.reset();
  }
}

void QtPrinter::Abort() {
  if (!printing_) return;
  printing_ = false;
  aborted_ = true;
  if (!InPdfBatch() && !fileBatch_) {
    printer_.abort();
    canvas_.reset();
    if (painter_->isActive()) painter_->end();
    painter_.reset();
  }
}

Canvas& QtPrinter::PageCanvas() {
  if (!printing_ || !canvas_) throw EPrinterError("印刷ジョブが開始されていません");
  return *canvas_;
}

void QtPrinter::StartBatch(const std::string& pdfPath) {
  pdfPath_ = pdfPath;
  fileBatch_ = pdfPath.empty() && !printer_.outputFileName().isEmpty();
  pdfPages_ = 0;
  aborted_ = false;
}

void QtPrinter::FinishBatch() {
  if (InPdfBatch() || fileBatch_) {
    canvas_.reset();
    if (painter_ && painter_->isActive()) painter_->end();
    MendPdfTextLayer(OutputFile(), ledger_);
    painter_.reset();
    pdf_.reset();
  }
  printing_ = false;
  fileBatch_ = false;
  pdfPath_.clear();
}

}  // namespace clt
