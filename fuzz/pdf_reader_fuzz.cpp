// libFuzzer target over the PDF reader: no input may crash it, read out of
// bounds, overflow or ask for memory beyond its bounds. The input is the
// whole file, up to the size of a printed project; the seeds are Qt's PDF
// output and qpdf's rewrites of it (cross-reference tables and streams,
// object streams, deflated and plain) and every sheet of a printed project.
// A file the reader rejects must say why; one it reads is walked as the text
// layer walks it: every object, every value resolved, every stream decoded.
#include <cstddef>
#include <cstdint>

#include "platform/qt/PdfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  clt::pdf::Reader pdf(bytes);
  if (!pdf.Read()) {
    if (pdf.Why().isEmpty()) __builtin_trap();
    return 0;
  }
  for (const auto& [key, value] : pdf.Trailer()) pdf.Resolve(value);
  for (int n : pdf.Objects()) {
    if (const auto dict = clt::pdf::ParseDict(pdf.Object(n)))
      for (const auto& [key, value] : *dict) clt::pdf::ParseDict(pdf.Resolve(value));
    pdf.StreamData(n);
  }
  return 0;
}
