#include "model/ProjectFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/Numbers.h"
#include "platform/TextFile.h"
#include "model/ProjectImages.h"
#include "model/ProjectLayout.h"

namespace clt {

namespace {

// Calls f(value, line, groupIndex) for every value of the file in file order.
template <class Texts, class F>
void ForEachValue(Texts& t, F&& f) {
  long line = 1;
  for (int s = 1; s <= kGeneralItemSlots; ++s) f(t.GeneralItems[s], line++, kGroupGeneralItems);
  for (int s = 1; s <= kEntryCountSlots; ++s) f(t.EntryCountImage[s], line++, kGroupEntryCounts);
  const auto& groups = ProjectGroups();
  ForEachImage(t, [&](auto& image, int g) {
    const ProjectGroup& grp = groups[g];
    for (int r = grp.FirstRow; r <= grp.LastRow; ++r)
      for (int c = 1; c <= grp.Cols; ++c) f(image[r][c], line++, g);
  });
  for (int s = 1; s <= kStoreys; ++s)
    for (int r = 1; r <= kRoomNameRows; ++r) {
      auto& rec = t.RoomNames[s][r];
      const int g = kGroupFirstRoomNames + s - 1;
      f(rec.XText, line++, g);
      f(rec.YText, line++, g);
      f(rec.Name, line++, g);
    }
}

// The general-items slots that the restore converts to integers.
bool IsIntegerGeneralItem(int slot) {
  return slot == 37 || slot == 38 || (slot >= 45 && slot <= 56) || (slot >= 125 && slot <= 133) ||
         (slot >= 145 && slot <= 147);
}

// The general-items slots whose controls are read as numbers (heights, roof
// pitch, eaves): a text there that is no number would restore into a control
// (some of them disabled) and then fail every later save and input check.
bool IsNumberGeneralItem(int slot) { return (slot >= 110 && slot <= 117) || slot == 121; }

bool IsBlankOrNumber(const std::string& text) {
  long double v = 0;
  return text.find_first_not_of(' ') == std::string::npos || TryStrToFloat(text, v);
}

// A value quoted in a message: shortened, without cutting a UTF-8 sequence.
std::string Quote(const std::string& text) {
  constexpr size_t kMax = 40;
  if (text.size() <= kMax) return "「" + text + "」";
  size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "「" + text.substr(0, cut) + "…」";
}

[[noreturn]] void Reject(long line, const std::string& value, const std::string& expected) {
  throw EProjectFileError("プロジェクトファイルの " + IntToStr(line) + " 行目 (" + DescribeProjectLine(line) +
                              ") には" + expected + "が必要ですが、" + Quote(value) + " が書かれています。",
                          line);
}

// The whole file as one UTF-8 text with CR LF between the values, converted
// in one pass (one conversion per line would dominate the save).
Cp932Writer Encode(const ProjectTexts& texts) {
  std::string joined;
  joined.reserve(size_t(kProjectFileLines) * 6);
  ForEachValue(texts, [&](const std::string& value, long line, int) {
    // A line break inside a value would shift every later line of the file.
    if (value.find_first_of("\r\n") != std::string::npos)
      throw EEncodingError("保存できません: " + DescribeProjectLine(line) + " に改行が含まれています。");
    joined += value;
    if (line < kProjectFileLines) joined += "\r\n";
  });
  Cp932Writer out;
  try {
    out.WriteLine(joined);
  } catch (const EEncodingError&) {
    // Name the first text that code page 932 cannot hold.
    ForEachValue(texts, [&](const std::string& value, long line, int) {
      if (!IsCp932Representable(value))
        throw EEncodingError("保存できません: " + DescribeProjectLine(line) + " の " + Quote(value) +
                             " に、コードページ 932 にない文字があります。");
    });
    throw;
  }
  return out;
}

// The bytes of a file, whole.
std::string ReadFileBytes(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw EInOutError("Cannot open file '" + path + "': " + std::strerror(errno));
  std::string data;
  size_t expected = 0;  // a hint only: the file may change while it is read
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long size = std::ftell(f);
    if (size > 0 && size < (64L << 20)) expected = size_t(size);
    std::rewind(f);
  }
  // Read straight into the text; grow it while the file goes on.
  size_t used = 0;
  data.resize(expected + 1);
  for (;;) {
    if (used == data.size()) data.resize(data.size() * 2);
    const size_t n = std::fread(data.data() + used, 1, data.size() - used, f);
    used += n;
    if (n == 0 || std::feof(f)) break;
  }
  data.resize(used);
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) throw EInOutError("Cannot read file '" + path + "': " + std::strerror(err));
  return data;
}

// Lines of a CP932 text that ends them with CR LF, LF or CR, as the
// platform's text file does; a last line without an end counts. CP932 trail
// bytes never equal CR or LF, so the raw bytes split where the text does.
// Splitting the raw bytes lets the nearly all-ASCII lines of a project skip
// the code-page conversion.
class Lines {
 public:
  explicit Lines(const std::string& bytes) : data_(bytes) {}
  bool AtEnd() const { return pos_ >= data_.size(); }
  // The next line; `ascii` tells whether it holds only ASCII bytes, which
  // read the same in CP932 and UTF-8.
  std::string_view Next(bool& ascii) {
    const size_t begin = pos_, n = data_.size();
    size_t end = begin;
    unsigned char high = 0;
    for (; end < n && data_[end] != '\r' && data_[end] != '\n'; ++end) high |= static_cast<unsigned char>(data_[end]);
    ascii = high < 0x80;
    pos_ = end;
    if (pos_ < n) pos_ += (data_[pos_] == '\r' && pos_ + 1 < n && data_[pos_ + 1] == '\n') ? 2 : 1;
    return std::string_view(data_.data() + begin, end - begin);
  }

 private:
  const std::string& data_;
  size_t pos_ = 0;
};

}  // namespace

std::string ProjectFileBytes(const ProjectTexts& texts) { return Encode(texts).Bytes(); }

void WriteProjectFile(const ProjectTexts& texts, const std::string& path) { Encode(texts).CommitTo(path); }

namespace {

std::unique_ptr<ProjectTexts> ReadAll(const std::string& bytes) {
  Lines in(bytes);
  // Every value below is set from the file, so the texts start blank.
  auto texts = std::make_unique<ProjectTexts>(ProjectTexts::Blank{});
  // The integers converted for the check are kept for the restore.
  std::vector<int32_t>& ints = texts->CheckedIntegers;
  ints.reserve(size_t(kProjectFileLines));
  ForEachValue(*texts, [&](std::string& value, long line, int g) {
    if (in.AtEnd()) {
      const long lines = line - 1;
      throw EProjectFileError("プロジェクトファイルが " + IntToStr(lines) + " 行で終わっています: " +
                                  IntToStr(line) + " 行目 (" + DescribeProjectLine(line) + ") から先がありません (" +
                                  IntToStr(kProjectFileLines) + " 行が必要です)。",
                              line);
    }
    bool ascii = true;
    const std::string_view raw = in.Next(ascii);
    if (ascii)
      value.assign(raw);
    else
      value = Cp932ToUtf8(std::string(raw));
    int32_t n = 0;
    if (g == kGroupGeneralItems) {
      if (IsIntegerGeneralItem(int(line)) && !TryStrToInt(value, n)) Reject(line, value, "整数");
      if (IsNumberGeneralItem(int(line)) && !IsBlankOrNumber(value)) Reject(line, value, "数値");
    } else if (g == kGroupEntryCounts) {
      const int slot = int(line) - kGeneralItemSlots;
      const int cap = EntryCountCapacity(slot);
      if (!TryStrToInt(value, n) || n < 0 || n > cap)
        Reject(line, value, "0 から " + IntToStr(cap) + " までの整数");
      ints.push_back(n);
    } else if (g < kGroupFirstRoomNames) {
      if (!TryStrToInt(value, n)) Reject(line, value, "整数");
      ints.push_back(n);
    }
  });
  // Lines after the last group are not read.
  return texts;
}

}  // namespace

std::unique_ptr<ProjectTexts> ReadProjectFile(const std::string& path) { return ReadAll(ReadFileBytes(path)); }

std::unique_ptr<ProjectTexts> ReadProjectFileBytes(const std::string& bytes) { return ReadAll(bytes); }

void LoadProjectTexts(ProjectModel& m, ProjectTexts&& t) { static_cast<ProjectTexts&>(m) = std::move(t); }

}  // namespace clt
