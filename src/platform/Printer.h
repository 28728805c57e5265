// A print job of pages drawn on the platform Canvas. The printing code asks
// for the paper and orientation, reads the page size in device pixels, and
// draws page after page; back ends: a recording printer for tests (every
// page a recording canvas) and the Qt printer for paper and PDF.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace clt {

enum class TPrinterOrientation { Portrait, Landscape };

// Raised when a job is begun on a printer that is not ready.
class EPrinterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Printer {
 public:
  virtual ~Printer() = default;

  // Whether a job can start (a printer or a PDF file is chosen and usable).
  virtual bool Ready() const = 0;
  // A4 at 100 % in the given orientation; set before BeginDoc, and the page
  // size reads what the paper then is.
  virtual void SetA4(TPrinterOrientation o) = 0;
  virtual TPrinterOrientation Orientation() const = 0;
  // Page size in device pixels, after SetA4.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;

  // Starts a job with its first page (throws EPrinterError when not ready),
  // starts a further page, ends the job (a job that is a PDF file of its
  // own throws EPrinterError when the file cannot be written). Abort ends a
  // job without finishing it; Aborted tells whether the current or last job
  // was aborted.
  virtual void BeginDoc(const std::string& title) = 0;
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  virtual void Abort() = 0;
  virtual bool Printing() const = 0;
  virtual bool Aborted() const = 0;
  // Ends the job as EndDoc does, where nothing may be thrown (a destructor
  // ending a job left open): a failure of the end is told at the next
  // BeginDoc or FinishBatch instead.
  void EndDocLater() noexcept {
    try {
      EndDoc();
    } catch (const std::exception& e) {
      KeepFailure(e.what());
    } catch (...) {
      KeepFailure("印刷を最後まで終えられませんでした。");
    }
  }

  // The canvas of the current page (valid between BeginDoc and EndDoc).
  virtual Canvas& PageCanvas() = 0;

  // The jobs begun between StartBatch and FinishBatch go to one PDF file
  // (their pages one after the other) when a path is given; with an empty
  // path each job goes to the printer on its own. FinishBatch throws
  // EPrinterError when the file could not be written (the file that was at
  // the path stays as it was) or a job failed on its way to the printer.
  virtual void StartBatch(const std::string& pdfPath) { (void)pdfPath; }
  virtual void FinishBatch() {}

 protected:
  // A job that fails on its way (a page the printer did not take) is told
  // at the next BeginDoc or at FinishBatch, never from NewPage or EndDoc: a
  // sheet ends its job while it unwinds from an error of its own. The first
  // failure of a batch is the one told.
  void RecordFailure(std::string text) {
    if (failure_.empty()) failure_ = std::move(text);
  }
  // A failure that ends the job itself (its file cannot be written) is told
  // at once, unless an error is unwinding the stack (a sheet ending its job
  // on its way out): that error is the one told then, and this one at the
  // next BeginDoc or FinishBatch.
  void RaiseUnlessUnwinding(std::string text) {
    if (std::uncaught_exceptions() > 0) {
      RecordFailure(std::move(text));
      return;
    }
    throw EPrinterError(text);
  }
  void RaiseFailure() {
    if (failure_.empty()) return;
    std::string text = std::move(failure_);
    failure_.clear();
    throw EPrinterError(text);
  }
  void ClearFailure() { failure_.clear(); }

 private:
  void KeepFailure(const char* text) noexcept {
    try {
      RecordFailure(text);
    } catch (...) {
      // Out of memory for the text: nothing is left to tell it with.
    }
  }
  std::string failure_;
};

// Records jobs for tests: each page is a RecordingCanvas. The page size of
// each orientation is settable (default: A4 at 400 dpi, 3307 x 4677).
class RecordingPrinter : public Printer {
 public:
  struct Job {
    std::string Title;
    TPrinterOrientation Orientation = TPrinterOrientation::Portrait;
    int PageWidth = 0, PageHeight = 0;
    std::vector<std::unique_ptr<RecordingCanvas>> Pages;
    bool Ended = false, Aborted = false;
  };

  bool IsReady = true;
  int PortraitWidth = 3307, PortraitHeight = 4677;
  // Failures to play: the printer stops taking pages from this page of the
  // batch on (1: the first; 0: never), and FinishBatch cannot write the
  // batch's file (this text, when not empty, is its message).
  int FailAtPage = 0;
  std::string FinishFailure;
  // A job that cannot be finished, as one that is a PDF file of its own and
  // cannot be written: EndDoc ends it and throws this text, when not empty
  // (or, while an error unwinds, leaves it to the next BeginDoc or
  // FinishBatch).
  std::string EndFailure;

  bool Ready() const override { return IsReady; }
  void SetA4(TPrinterOrientation o) override { orientation_ = o; }
  TPrinterOrientation Orientation() const override { return orientation_; }
  int PageWidth() const override;
  int PageHeight() const override;
  void BeginDoc(const std::string& title) override;
  void NewPage() override;
  void EndDoc() override;
  void Abort() override;
  bool Printing() const override { return printing_; }
  bool Aborted() const override;
  Canvas& PageCanvas() override;

  const std::vector<Job>& Jobs() const { return jobs_; }
  void ClearJobs() { jobs_.clear(); }

  // The PDF path of the batch under way (empty: the printer) and the paths
  // of the batches started so far.
  void StartBatch(const std::string& pdfPath) override;
  void FinishBatch() override;
  std::vector<std::string> batches;
  int finishedBatches = 0;

 private:
  void CountPage();
  int batchPages_ = 0;
  TPrinterOrientation orientation_ = TPrinterOrientation::Portrait;
  bool printing_ = false;
  std::vector<Job> jobs_;
};

}  // namespace clt
