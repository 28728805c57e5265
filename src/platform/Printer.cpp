/*
 * Implements the recording printer: each job keeps its title, orientation, page size and one
 * RecordingCanvas per page. A page counter that runs across the batch plays a failure at
 * FailAtPage. BeginDoc raises any failure kept from before, and FinishBatch raises it too, then
 * FinishFailure.
 */
#include "platform/Printer.h"

namespace clt {

// Landscape swaps the portrait sides: with the defaults, 4677 wide and 3307 high.
int RecordingPrinter::PageWidth() const {
  return orientation_ == TPrinterOrientation::Portrait ? PortraitWidth : PortraitHeight;
}

int RecordingPrinter::PageHeight() const {
  return orientation_ == TPrinterOrientation::Portrait ? PortraitHeight : PortraitWidth;
}

void RecordingPrinter::BeginDoc(const std::string& title) {
  if (!IsReady) throw EPrinterError("プリンターの準備ができていません");
  // A failure kept from an earlier job, or from an EndDoc that ran while an error unwound, is
  // raised before the new job is recorded.
  RaiseFailure();
  Job job;
  job.Title = title;
  job.Orientation = orientation_;
  job.PageWidth = PageWidth();
  job.PageHeight = PageHeight();
  job.Pages.push_back(std::make_unique<RecordingCanvas>());
  jobs_.push_back(std::move(job));
  printing_ = true;
  CountPage();
}

void RecordingPrinter::CountPage() {
  // The count spans the batch: with FailAtPage 3 and two-page jobs, the second job's first page
  // records it.
  if (++batchPages_ == FailAtPage)
    RecordFailure("印刷が途中で失敗しました: 「" + jobs_.back().Title + "」の " + std::to_string(jobs_.back().Pages.size()) +
                  " ページ目をプリンターに送れませんでした。");
}

void RecordingPrinter::NewPage() {
  if (!printing_) return;
  jobs_.back().Pages.push_back(std::make_unique<RecordingCanvas>());
  CountPage();
}

void RecordingPrinter::EndDoc() {
  if (!printing_) return;
  jobs_.back().Ended = true;
  printing_ = false;
  if (!EndFailure.empty()) RaiseUnlessUnwinding(EndFailure);
}

void RecordingPrinter::Abort() {
  if (!printing_) return;
  jobs_.back().Aborted = true;
  printing_ = false;
}

void RecordingPrinter::StartBatch(const std::string& pdfPath) {
  batches.push_back(pdfPath);
  batchPages_ = 0;
  ClearFailure();
}

void RecordingPrinter::FinishBatch() {
  ++finishedBatches;
  RaiseFailure();
  if (!FinishFailure.empty()) throw EPrinterError(FinishFailure);
}

bool RecordingPrinter::Aborted() const { return !jobs_.empty() && jobs_.back().Aborted; }

Canvas& RecordingPrinter::PageCanvas() {
  if (!printing_) throw EPrinterError("印刷ジョブが開始されていません");
  return *jobs_.back().Pages.back();
}

}  // namespace clt
