#include "platform/qt/QtPrinter.h"

#include <QBuffer>
#include <QFont>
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
  // The sheets name the Mincho face with an ASCII "MS" and a full-width "Ｐ".
  const QStringList mincho{"Noto Serif CJK JP", "Noto Serif JP", "IPAPMincho", "IPAMincho",
                           "Noto Sans CJK JP"};
  for (const char* name : {"MS Ｐ明朝", "ＭＳ Ｐ明朝", "MS P明朝"})
    QFont::insertSubstitutions(QString::fromUtf8(name), mincho);
  const QStringList gothic{"Noto Sans CJK JP", "Noto Sans JP", "IPAPGothic", "IPAGothic"};
  for (const char* name : {"MS Pゴシック", "ＭＳ Ｐゴシック"}) QFont::insertSubstitutions(QString::fromUtf8(name), gothic);
}

QtPrinter::~QtPrinter() {
  if (painter_ && painter_->isActive()) painter_->end();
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
  RaiseFailure();
  aborted_ = false;
  jobTitle_ = title;
  jobPages_ = 1;
  if (InPdfBatch()) {
    if (!pdf_) {
      // The file's folder must take a new file now, before any sheet is
      // drawn; the PDF itself is made in memory.
      try {
        pdfFile_ = std::make_unique<ReplacingFile>(pdfPath_, PdfFailure(pdfPath_));
      } catch (const EInOutError& e) {
        throw EPrinterError(e.what());
      }
      pdfBuffer_ = std::make_unique<QBuffer>();
      pdfBuffer_->open(QIODevice::WriteOnly);
      pdf_ = std::make_unique<QPdfWriter>(pdfBuffer_.get());
      pdf_->setResolution(kPdfDpi);
      pdf_->setCreator(QStringLiteral("CLTZarvel"));
      pdf_->setTitle(QString::fromStdString(title));
      pdf_->setPageLayout(PdfLayout(orientation_));
      painter_ = std::make_unique<QPainter>();
      if (!painter_->begin(pdf_.get())) {
        painter_.reset();
        pdf_.reset();
        pdfBuffer_.reset();
        pdfFile_.reset();
        throw EPrinterError(PdfFailure(pdfPath_) + "PDFの作成を始められませんでした。");
      }
      canvas_ = std::make_unique<QtCanvas>(painter_.get());
    } else {
      // The next job starts on a page of its own, in its own orientation.
      pdf_->setPageLayout(PdfLayout(orientation_));
      pdf_->newPage();
    }
    ++pdfPages_;
  } else if (fileBatch_ && painter_ && painter_->isActive()) {
    printer_.setPageOrientation(ToQt(orientation_));
    if (!printer_.newPage()) RecordPageFailure();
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
    canvas_ = std::make_unique<QtCanvas>(painter_.get());
  }
  printing_ = true;
}

void QtPrinter::NewPage() {
  if (!printing_) return;
  ++jobPages_;
  if (InPdfBatch()) {
    pdf_->newPage();
    ++pdfPages_;
  } else if (!printer_.newPage()) {
    RecordPageFailure();
  }
}

void QtPrinter::RecordPageFailure() {
  RecordFailure(PaperFailure() + "「" + jobTitle_ + "」の " + std::to_string(jobPages_) +
                " ページ目を送れませんでした。");
}

std::string QtPrinter::PaperFailure() const {
  const std::string file = printer_.outputFileName().toStdString();
  return file.empty() ? std::string("印刷が途中で失敗しました: プリンターに")
                      : "ファイル「" + file + "」への印刷が途中で失敗しました: ";
}

void QtPrinter::EndDoc() {
  if (!printing_) return;
  printing_ = false;
  // A batch into one file keeps it open for the next job.
  if (!InPdfBatch() && !fileBatch_) {
    canvas_.reset();
    const bool ended = painter_->end();
    painter_.reset();
    if (!ended || printer_.printerState() == QPrinter::Error)
      RecordFailure(PaperFailure() + "「" + jobTitle_ + "」を送り終えられませんでした。");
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
  ClearFailure();
  pdfPath_ = pdfPath;
  fileBatch_ = pdfPath.empty() && !printer_.outputFileName().isEmpty();
  pdfPages_ = 0;
  aborted_ = false;
}

void QtPrinter::FinishBatch() {
  const bool pdf = InPdfBatch(), file = fileBatch_;
  printing_ = false;
  fileBatch_ = false;
  if (pdf) {
    FinishPdf();  // clears pdfPath_ whatever happens
  } else if (file && painter_) {
    canvas_.reset();
    const bool ended = !painter_->isActive() || painter_->end();
    painter_.reset();
    if (!ended || printer_.printerState() == QPrinter::Error)
      RecordFailure(PaperFailure() + "ファイルを書き終えられませんでした。");
  }
  RaiseFailure();
}

void QtPrinter::FinishPdf() {
  const std::string path = std::move(pdfPath_);
  pdfPath_.clear();
  canvas_.reset();
  const bool ended = !painter_ || !painter_->isActive() || painter_->end();
  painter_.reset();
  pdf_.reset();
  std::unique_ptr<ReplacingFile> file = std::move(pdfFile_);
  std::unique_ptr<QBuffer> buffer = std::move(pdfBuffer_);
  if (!file) return;  // no job began
  if (!ended) throw EPrinterError(PdfFailure(path) + "PDFを最後まで作成できませんでした。");
  // The painter has ended and the PDF is complete in memory: only now does
  // it go over the file at the path.
  QByteArray& pdf = buffer->buffer();
  try {
    file->Commit(std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())));
  } catch (const EInOutError& e) {
    throw EPrinterError(e.what());
  }
}

}  // namespace clt
