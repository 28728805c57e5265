// Reads the objects of a PDF file as far as mending its text layer needs:
// the cross-reference sections (tables and streams) back along /Prev,
// objects stored plainly or packed in object streams, and stream data that
// is stored as it is or deflated.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace clt::pdf {

// A dictionary's entries in their order: the key with its slash, and the
// text of the value as it stands.
using Dict = std::vector<std::pair<QByteArray, QByteArray>>;

std::optional<Dict> ParseDict(const QByteArray& text);
// The value of key, or empty.
QByteArray Get(const Dict& dict, const char* key);
// "12 0 R": 12; anything else: -1.
int RefNumber(const QByteArray& value);

class Reader {
 public:
  explicit Reader(const QByteArray& data) : data_(data) {}

  // False, with the reason in Why(), when the file is not one the reader
  // understands (encrypted, damaged, a hybrid cross-reference).
  bool Read();
  const QString& Why() const { return why_; }

  // The latest section's trailer (of a cross-reference stream: its
  // dictionary), whether that section is a stream, and where it starts.
  const Dict& Trailer() const { return trailer_; }
  bool XrefIsStream() const { return xrefStream_; }
  qsizetype LastXref() const { return lastXref_; }
  // The numbers of the objects in use.
  std::vector<int> Objects() const;
  // The text of object n (of a stream: its dictionary); empty when it
  // cannot be read.
  QByteArray Object(int n);
  // A reference replaced by the text of the object it names.
  QByteArray Resolve(const QByteArray& value);
  // The decoded data of stream object n.
  std::optional<QByteArray> StreamData(int n);

 private:
  struct Where {
    bool inUse = false;
    bool packed = false;   // in an object stream
    qsizetype offset = 0;  // or the number of the object stream
    int index = 0;         // in the object stream
  };
  bool ReadTable(qsizetype at, Dict& trailer);
  bool ReadStreamSection(qsizetype at, Dict& trailer);
  void Note(int n, const Where& w) { where_.try_emplace(n, w); }
  bool Fail(const QString& why);
  // The object at offset (when number is not -1, only if it is object
  // number): its value's text and, for a stream, its decoded data.
  struct Stored {
    int number = -1;
    QByteArray text;
    std::optional<QByteArray> data;
    bool isStream = false;
  };
  std::optional<Stored> ReadAt(qsizetype offset, bool wantData, int number = -1);
  std::optional<QByteArray> Decode(const Dict& dict, QByteArray raw);
  using PackedObjects = std::vector<std::pair<int, QByteArray>>;
  const PackedObjects* Packed(int stream);
  std::optional<PackedObjects> ReadPacked(int stream);

  const QByteArray& data_;
  QString why_;
  std::map<int, Where> where_;
  // Object stream -> the numbers and texts of the objects in it, or
  // nothing when it cannot be read.
  std::map<int, std::optional<PackedObjects>> packed_;
  Dict trailer_;
  bool xrefStream_ = false;
  qsizetype lastXref_ = -1;
  int depth_ = 0;  // of references followed for a /Length
};

}  // namespace clt::pdf
