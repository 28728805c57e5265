#include "platform/Printer.h"

namespace clt {

int RecordingPrinter::PageWidth() const {
  return orientation_ == TPrinterOrientation::Portrait ? PortraitWidth : PortraitHeight;
}

int RecordingPrinter::PageHeight() const {
  return orientation_ == TPrinterOrientation::Portrait ? PortraitHeight : PortraitWidth;
}

void RecordingPrinter::BeginDoc(const std::string& title) {
  if (!IsReady) throw EPrinterError("プリンターの準備ができていません");
  Job job;
  job.Title = title;
  job.Orientation = orientation_;
  job.PageWidth = PageWidth();
  job.PageHeight = PageHeight();
  job.Pages.push_back(std::make_unique<RecordingCanvas>());
  jobs_.push_back(std::move(job));
  printing_ = true;
}

void RecordingPrinter::NewPage() {
  if (!printing_) return;
  jobs_.back().Pages.push_back(std::make_unique<RecordingCanvas>());
}

void RecordingPrinter::EndDoc() {
  if (!printing_) return;
  jobs_.back().Ended = true;
  printing_ = false;
}

void RecordingPrinter::Abort() {
  if (!printing_) return;
  jobs_.back().Aborted = true;
  printing_ = false;
}

bool RecordingPrinter::Aborted() const { return !jobs_.empty() && jobs_.back().Aborted; }

Canvas& RecordingPrinter::PageCanvas() {
  if (!printing_) throw EPrinterError("印刷ジョブが開始されていません");
  return *jobs_.back().Pages.back();
}

}  // namespace clt
