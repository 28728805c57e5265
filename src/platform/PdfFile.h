// The PDF file that a print goes to: a name the user chose in a dialog,
// saved as FileSave saves a path.
#pragma once

#include <memory>
#include <string>

#include "platform/files/FileAccess.h"
#include "platform/files/FileSave.h"

namespace clt {

// The words that a failed save of the PDF at `path` starts with.
std::string PdfFailure(const std::string& path);
// The save of the PDF to `path`, begun before any sheet is drawn, so that a
// file that cannot be written there fails at once: throws EInOutError.
std::unique_ptr<FileSave> StartPdfSave(const std::string& path, WaitCursor* waitCursor);

}  // namespace clt
