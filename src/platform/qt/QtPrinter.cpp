#include "platform/qt/QtPrinter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/files/FileSave.h"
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

std::string PdfFailure(const std::string& path) { return "PDFファイル「" + path + "」を保存できません: "; }

const std::string kPaperFailure = "印刷が途中で失敗しました: ";

}  // namespace

QtPrinter::QtPrinter(QPrinter& printer) : QtPrinter([&printer]() -> QPrinter& { return printer; }) {}

QtPrinter::QtPrinter(std::function<QPrinter&()> printer) : device_(std::move(printer)) {
  // The sheets name the same faces as the windows.
  InstallFontSubstitutions();
}

QtPrinter::~QtPrinter() {
  if (painter_ && painter_->isActive()) painter_->end();
}

bool QtPrinter::Ready() const {
  if (InPdfBatch()) return true;
  return Device().isValid() && (!Device().printerName().isEmpty() || !Device().outputFileName().isEmpty());
}

void QtPrinter::SetA4(TPrinterOrientation o) {
  orientation_ = o;
  if (InPdfBatch() && !pdfFromSetUp_) return;
  Device().setPageSize(QPageSize(QPageSize::A4));
  Device().setPageOrientation(ToQt(o));
}

int QtPrinter::PageWidth() const { return PageRect().width(); }

int QtPrinter::PageHeight() const { return PageRect().height(); }

QRect QtPrinter::PageRect() const {
  if (InPdfBatch() && !pdfFromSetUp_) return PdfLayout(orientation_).fullRectPixels(kPdfDpi);
  return Device().pageLayout().paintRectPixels(Device().resolution());
}

void QtPrinter::BeginDoc(const std::string& title) {
  if (!Ready()) throw EPrinterError(kNotReady);
  RaiseFailure();
  aborted_ = false;
  jobTitle_ = title;
  jobPages_ = 1;
  // One job into the set-up dialog's file outside a batch is a batch of its
  // own, made in memory as any other.
  const bool oneJob = !InPdfBatch() && !Device().outputFileName().isEmpty();
  if (oneJob) StartBatch("");
  try {
    BeginJob(title);
  } catch (const EPrinterError&) {
    if (oneJob) DropPdf();
    throw;
  }
  oneJob_ = oneJob;
  printing_ = true;
}

void QtPrinter::BeginJob(const std::string& title) {
  if (InPdfBatch()) {
    // The set-up dialog's file keeps the paper, margins and resolution set
    // there; the print dialog's PDF is A4 whole at kPdfDpi.
    const QPageLayout layout = pdfFromSetUp_ ? Device().pageLayout() : PdfLayout(orientation_);
    if (!pdf_) {
      // The file's folder must take a new file now, before any sheet is
      // drawn; the PDF itself is made in memory.
      try {
        pdfFile_ =
            std::make_unique<FileSave>(pdfPath_, PdfFailure(pdfPath_), FileAccess{&waitCursor_, kLargestPdfFile});
      } catch (const EInOutError& e) {
        throw EPrinterError(e.what());
      }
      pdfBuffer_ = std::make_unique<QBuffer>();
      pdfBuffer_->open(QIODevice::WriteOnly);
      pdf_ = std::make_unique<QPdfWriter>(pdfBuffer_.get());
      pdf_->setResolution(pdfFromSetUp_ ? Device().resolution() : kPdfDpi);
      pdf_->setCreator(QStringLiteral("CLTZarvel"));
      pdf_->setTitle(QString::fromStdString(title));
      pdf_->setPageLayout(layout);
      painter_ = std::make_unique<QPainter>();
      if (!painter_->begin(pdf_.get())) {
        DropPdf(false);
        throw EPrinterError(PdfFailure(pdfPath_) + "PDFの作成を始められませんでした。");
      }
      ledger_.Clear();
      canvas_ = std::make_unique<QtCanvas>(painter_.get(), &ledger_);
      // The PDF writer has no grey mode of its own: the set-up dialog's
      // choice of greys is kept by the canvas.
      canvas_->SetGrayscale(pdfFromSetUp_ && Device().colorMode() == QPrinter::GrayScale);
    } else {
      // The next job starts on a page of its own, in its own orientation.
      pdf_->setPageLayout(layout);
      pdf_->newPage();
    }
    ++pdfPages_;
  } else {
    Device().setDocName(QString::fromStdString(title));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&Device())) {
      painter_.reset();
      throw EPrinterError(kNotReady);
    }
    canvas_ = std::make_unique<QtCanvas>(painter_.get());
  }
}

void QtPrinter::NewPage() {
  if (!printing_) return;
  ++jobPages_;
  if (InPdfBatch()) {
    pdf_->newPage();
    ++pdfPages_;
  } else if (!Device().newPage()) {
    RecordFailure(kPaperFailure + ("「" + jobTitle_ + "」の " + std::to_string(jobPages_) +
                                   " ページ目をプリンターに送れませんでした。"));
  }
}

void QtPrinter::EndDoc() {
  if (!printing_) return;
  printing_ = false;
  if (oneJob_) {
    oneJob_ = false;
    pdfFromSetUp_ = false;
    try {
      FinishPdf();
    } catch (const EPrinterError& e) {
      RaiseUnlessUnwinding(e.what());
    }
    return;
  }
  // A batch into one file keeps it open for the next job.
  if (!InPdfBatch()) {
    canvas_.reset();
    const bool ended = painter_->end();
    painter_.reset();
    if (!ended || Device().printerState() == QPrinter::Error)
      RecordFailure(kPaperFailure + ("「" + jobTitle_ + "」をプリンターに送り終えられませんでした。"));
  }
}

void QtPrinter::Abort() {
  if (!printing_) return;
  printing_ = false;
  aborted_ = true;
  if (oneJob_) {
    // The file stays as it was.
    oneJob_ = false;
    DropPdf();
  } else if (!InPdfBatch()) {
    Device().abort();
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
  ClearFailure();
  // Printing to the file chosen in the set-up dialog: the batch's jobs go
  // into that one file, made as a PDF batch's is.
  pdfFromSetUp_ = pdfPath.empty() && !Device().outputFileName().isEmpty();
  pdfPath_ = pdfFromSetUp_ ? Device().outputFileName().toStdString() : pdfPath;
  pdfPages_ = 0;
  aborted_ = false;
}

void QtPrinter::FinishBatch() {
  printing_ = false;
  if (InPdfBatch()) FinishPdf();
  pdfFromSetUp_ = false;
  RaiseFailure();
}

void QtPrinter::DropPdf(bool endBatch) {
  canvas_.reset();
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  pdf_.reset();
  pdfBuffer_.reset();
  pdfFile_.reset();
  if (!endBatch) return;
  pdfPath_.clear();
  pdfFromSetUp_ = false;
}

void QtPrinter::FinishPdf() {
  const std::string path = std::move(pdfPath_);
  pdfPath_.clear();
  canvas_.reset();
  const bool ended = !painter_ || !painter_->isActive() || painter_->end();
  painter_.reset();
  pdf_.reset();
  std::unique_ptr<FileSave> file = std::move(pdfFile_);
  std::unique_ptr<QBuffer> buffer = std::move(pdfBuffer_);
  if (!file) return;  // no job began
  if (!ended) throw EPrinterError(PdfFailure(path) + "PDFを最後まで作成できませんでした。");
  // The painter has ended and the PDF is complete in memory: only now does
  // it go over the file at the path.
  QByteArray& pdf = buffer->buffer();
  MendPdfTextLayer(pdf, ledger_, path);
  try {
    file->Commit(std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())));
  } catch (const EInOutError& e) {
    throw EPrinterError(e.what());
  }
}

}  // namespace clt
