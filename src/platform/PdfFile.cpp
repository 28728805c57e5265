/*
 * Builds the failure words for a PDF save and begins that save through FileSave, capped at
 * kLargestPdfFile.
 */
#include "platform/PdfFile.h"

namespace clt {

std::string PdfFailure(const std::string& path) { return "PDFファイル「" + path + "」を保存できません: "; }

std::unique_ptr<FileSave> StartPdfSave(const std::string& path, WaitCursor* waitCursor) {
  return std::make_unique<FileSave>(path, PdfFailure(path), FileAccess{waitCursor, kLargestPdfFile});
}

}  // namespace clt
