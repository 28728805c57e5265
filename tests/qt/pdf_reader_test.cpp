// The PDF reader on damaged cross-reference data: every offset, count and
// size is held to the data before it is used, and a file that breaks a bound
// is one the reader cannot read, with its reason (never a read outside the
// data, an overflow, or memory asked for beyond the bound).
#include <gtest/gtest.h>

#include <QtEndian>

#include "platform/qt/PdfReader.h"

namespace clt::pdf {
namespace {

QByteArray N(long long v) { return QByteArray::number(v); }

// One row of a cross-reference stream of widths [1 8 1].
QByteArray Row(int type, quint64 field, int generation = 0) {
  QByteArray row(10, '\0');
  row[0] = char(type);
  qToBigEndian(field, row.data() + 1);
  row[9] = char(generation);
  return row;
}

// Deflated as a /FlateDecode stream holds it (qCompress puts the size
// ahead of the zlib stream).
QByteArray Deflate(const QByteArray& data) { return qCompress(data, 1).mid(4); }

// A catalog (object 1, at offset 9) and a cross-reference stream (object 2)
// with these entries besides /Type, /Root and /Length, and this data.
QByteArray XrefStreamFile(const QByteArray& entries, const QByteArray& data) {
  QByteArray pdf = "%PDF-1.5\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
  const qsizetype at = pdf.size();
  pdf += "2 0 obj\n<< /Type /XRef /Root 1 0 R /Length " + N(data.size()) + " " + entries + " >>\nstream\n" + data +
         "\nendstream\nendobj\nstartxref\n" + N(at) + "\n%%EOF\n";
  return pdf;
}

// The same objects under a cross-reference table whose entry for object 1
// gives this offset.
QByteArray XrefTableFile(long long offset1) {
  QByteArray pdf = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
  const qsizetype at = pdf.size();
  pdf += "xref\n0 2\n0000000000 65535 f \n" + N(offset1).rightJustified(10, '0') +
         " 00000 n \ntrailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n" + N(at) + "\n%%EOF\n";
  return pdf;
}

const QByteArray kRows = Row(0, 0, 255) + Row(1, 9);
// The same rows behind PNG predictor bytes ("None"), as /Columns 10 reads them.
const QByteArray kPredicted = '\0' + Row(0, 0, 255) + '\0' + Row(1, 9);

TEST(PdfReader, HoldsEveryOffsetCountAndSizeToTheData) {
  const char* const stream = "相互参照ストリームが読めません";
  const char* const predicted = "/Size 2 /W [1 8 1] /Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns ";
  struct Case {
    const char* name;
    QByteArray pdf;
    const char* why;  // empty: the file reads, object 1 with it
  } cases[] = {
      {"stream", XrefStreamFile("/Size 2 /W [1 8 1]", kRows), ""},
      {"predicted stream", XrefStreamFile(QByteArray(predicted) + "10 >>", Deflate(kPredicted)), ""},
      {"table", XrefTableFile(9), ""},
      // Offsets that a signed size would take as before the start.
      {"offset 2^63", XrefStreamFile("/Size 2 /W [1 8 1]", Row(0, 0) + Row(1, quint64(1) << 63)), stream},
      {"offset 2^64-1", XrefStreamFile("/Size 2 /W [1 8 1]", Row(0, 0) + Row(1, ~quint64(0))), stream},
      {"offset past the end", XrefStreamFile("/Size 2 /W [1 8 1]", Row(0, 0) + Row(1, 4096)), stream},
      {"table offset past the end", XrefTableFile(999999999999999), "相互参照表が読めません"},
      {"object stream number past the largest", XrefStreamFile("/Size 2 /W [1 8 1]", Row(0, 0) + Row(2, 1LL << 40)),
       stream},
      // Counts past the largest object number.
      {"/Index past the largest", XrefStreamFile("/Size 2 /Index [8388607 2] /W [1 8 1]", kRows), stream},
      {"/Size past the largest", XrefStreamFile("/Size 99999999999 /Index [0 2] /W [1 8 1]", kRows), stream},
      {"table /Size past the largest",
       XrefTableFile(9).replace("/Size 2", "/Size 999999999999999"), "/Size が読めません"},
      // /Columns + 1 overflows; a row as long as asked for is past the data.
      {"/Columns 2^63-1", XrefStreamFile(QByteArray(predicted) + "9223372036854775807 >>", Deflate(kPredicted)),
       stream},
      {"/Columns past the data", XrefStreamFile(QByteArray(predicted) + "100000 >>", Deflate(kPredicted)), stream},
      // 100 GB of predictor rows for an empty stream: the empty data is
      // decoded as it is, and holds no row for the entries.
      {"/Columns 10^11 on an empty stream", XrefStreamFile(QByteArray(predicted) + "100000000000 >>", ""), stream},
      {"inflates past the bound",
       XrefStreamFile("/Size 2 /W [1 8 1] /Filter /FlateDecode", Deflate(kRows + QByteArray(65 << 20, '\0'))), stream},
  };
  for (const Case& k : cases) {
    Reader reader(k.pdf);
    const bool read = reader.Read();
    if (*k.why == '\0') {
      ASSERT_TRUE(read) << k.name << ": " << reader.Why().toStdString();
      EXPECT_EQ(reader.Object(1), "<< /Type /Catalog >>") << k.name;
    } else {
      EXPECT_FALSE(read) << k.name;
      EXPECT_EQ(reader.Why(), QString::fromUtf8(k.why)) << k.name;
    }
  }
}

}  // namespace
}  // namespace clt::pdf
