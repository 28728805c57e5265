// The Qt back end of the printer: jobs go to the printer chosen in the
// printer set-up dialog (the process-wide QPrinter), or, in a PDF batch, all
// into one PDF file (so do a batch's jobs when the set-up dialog chose to
// print to a file, and a job begun outside a batch is then a batch of its
// own). A4 at 100 % for every job. A PDF batch is made in
// memory and written over its file only once it is complete; a file that
// cannot be written leaves the file that was there as it was.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Printer.h"
#include "platform/qt/PdfTextLayer.h"
#include "platform/qt/QtWaitCursor.h"

class QBuffer;
class QPainter;
class QRect;
class QPdfWriter;
class QPrinter;

namespace clt {

class QtCanvas;
class FileSave;

class QtPrinter : public Printer {
 public:
  // The resolution of PDF output: A4 is then 3396 pixels across, which puts
  // the portrait sheets at one device pixel per page unit, and 4806 high, so
  // the landscape sheets (k = 1.4, frame out to 3370 units) and the sheets
  // scaled by the page height stay whole on the page.
  static constexpr int kPdfDpi = 411;

  explicit QtPrinter(QPrinter& printer);
  // The printer asked for at the first job or question (the set-up dialog's
  // printer, made only when first needed).
  explicit QtPrinter(std::function<QPrinter&()> printer);
  ~QtPrinter() override;

  bool Ready() const override;
  void SetA4(TPrinterOrientation o) override;
  TPrinterOrientation Orientation() const override { return orientation_; }
  int PageWidth() const override;
  int PageHeight() const override;
  void BeginDoc(const std::string& title) override;
  void NewPage() override;
  void EndDoc() override;
  void Abort() override;
  bool Printing() const override { return printing_; }
  bool Aborted() const override { return aborted_; }
  Canvas& PageCanvas() override;
  void StartBatch(const std::string& pdfPath) override;
  void FinishBatch() override;

  // Pages written to the PDF file of the current or last batch.
  int PdfPages() const { return pdfPages_; }

 private:
  // A batch into one PDF file: the print dialog's, or the file chosen in
  // the printer set-up dialog (pdfFromSetUp_).
  bool InPdfBatch() const { return !pdfPath_.empty(); }
  bool pdfFromSetUp_ = false;
  // The batch of one job begun outside a batch, which EndDoc finishes (and
  // throws from when its file cannot be written).
  bool oneJob_ = false;
  // The page in device pixels: the paint rectangle of the paper.
  QRect PageRect() const;
  QPrinter& Device() const { return device_(); }
  std::function<QPrinter&()> device_;
  TPrinterOrientation orientation_ = TPrinterOrientation::Portrait;
  // Starts the job's pages: a PDF batch's, or the printer's.
  void BeginJob(const std::string& title);
  // Ends the painter of a PDF batch and writes the finished PDF over its
  // file; throws EPrinterError naming the file and the reason.
  void FinishPdf();
  // Drops the PDF under way unwritten, and with endBatch its batch too.
  void DropPdf(bool endBatch = true);
  std::string pdfPath_;
  QtWaitCursor waitCursor_;  // while the PDF file's save waits for a lock
  std::unique_ptr<FileSave> pdfFile_;
  std::unique_ptr<QBuffer> pdfBuffer_;
  std::unique_ptr<QPdfWriter> pdf_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QtCanvas> canvas_;
  // What the text drawn into the output file stands for.
  PdfTextLedger ledger_;
  bool printing_ = false, aborted_ = false;
  int pdfPages_ = 0;
  std::string jobTitle_;  // of the job under way, for its failure
  int jobPages_ = 0;
};

}  // namespace clt
