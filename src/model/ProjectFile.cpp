#include "model/ProjectFile.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/Numbers.h"
#include "platform/files/FileSave.h"
#include "platform/TextEntry.h"
#include "platform/TextFile.h"
#include "model/GeneralItemRules.h"
#include "model/ProjectImages.h"
#include "model/ProjectLayout.h"
#include "model/PlanRowRules.h"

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

// What a line must hold when a value there does not fit (with the offset of
// the character that does not fit, when one does), empty when it fits. The
// one rule that reading and saving share; `n` gets the integer of a line
// that the restore converts.
struct Fit {
  std::string Expected;
  size_t At = std::string::npos;
  bool Ok() const { return Expected.empty(); }
};

size_t FirstNotIn(const std::string& text, std::string_view allowed) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == 0 && (text[i] == '+' || text[i] == '-')) continue;
    if (allowed.find(text[i]) == std::string_view::npos) return i;
  }
  return std::string::npos;
}

Fit IntegerFit(const std::string& value, int32_t& n, int32_t lo, int32_t hi, const std::string& expected) {
  if (TryStrToInt(value, n) && n >= lo && n <= hi) return {};
  return {expected, FirstNotIn(value, "0123456789")};
}

// A text holds no control character but the tab: the text fields drop
// the others as they are entered (platform/TextEntry.h), and the sheets
// would print them as blanks. A tab is the one a pasted text brings along,
// and projects hold it.
Fit TextFit(const std::string& value) {
  for (size_t i = 0; i < value.size(); ++i)
    if (IsControlButTab(value[i])) return {"制御文字のない文字列", i};
  return {};
}

Fit CheckValue(long line, int g, const std::string& value, int32_t& n) {
  constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
  if (g == kGroupGeneralItems) {
    const int slot = int(line);
    if (GeneralItemKind(slot) == SlotKind::Text) return TextFit(value);
    if (GeneralItemTextFits(slot, value)) {
      if (GeneralItemKind(slot) == SlotKind::Integer) TryStrToInt(value, n);
      return {};
    }
    if (GeneralItemKind(slot) == SlotKind::Integer || GeneralItemKind(slot) == SlotKind::Flag)
      return IntegerFit(value, n, kMin, kMax, "整数");
    return {"半角の数値 (または空欄)", FirstNotIn(value, "0123456789.eE")};
  }
  if (g == kGroupEntryCounts) {
    const int cap = EntryCountCapacity(int(line) - kGeneralItemSlots);
    return IntegerFit(value, n, 0, cap, "0 から " + IntToStr(cap) + " までの整数");
  }
  if (g < kGroupFirstRoomNames) return IntegerFit(value, n, kMin, kMax, "整数");
  return TextFit(value);
}

std::string Escaped(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The whole UTF-8 character at `at`.
std::string CharAt(const std::string& utf8, size_t at) {
  size_t end = at + 1;
  while (end < utf8.size() && IsContinuation(utf8[end])) ++end;
  return utf8.substr(at, end - at);
}

std::string Place(long line) { return ProjectLinePlace(line); }

// "…には整数が必要ですが、「1２」が<verb>。「２」は使えません。"
std::string NoFit(long line, const std::string& value, const Fit& fit, const char* verb) {
  std::string msg = Place(line) + " には" + fit.Expected + "が必要ですが、" + QuoteForMessage(value, fit.At) + " が" +
                    verb + "。";
  if (fit.At != std::string::npos) msg += "「" + Escaped(CharAt(value, fit.At)) + "」は使えません。";
  return msg;
}

// A radio group with two flags set: the line of the second, and why.
struct GroupFault {
  long Line = 0;
  std::string Detail;
};

// Once the last flag of a radio group is on `line`, its flags are checked:
// the second flag set is named together with the first.
std::optional<GroupFault> RadioGroupFault(const std::array<std::string, kGeneralItemSlots + 1>& gi, long line) {
  for (const RadioGroup& group : kRadioGroups) {
    if (line != group.Last) continue;
    int first = 0;
    for (int s = group.First; s <= group.Last; ++s) {
      if (!IsFlagSet(gi[size_t(s)])) continue;
      if (first == 0) {
        first = s;
        continue;
      }
      return GroupFault{s, Place(s) + " は" + QuoteForMessage(gi[size_t(s)]) + "ですが、" + Place(first) + " も" +
                               QuoteForMessage(gi[size_t(first)]) + "です。「0」以外は選択を表し、" + group.Name +
                               "で選択できるのは 1 つだけです。"};
    }
  }
  return std::nullopt;
}

// The whole file as one UTF-8 text with CR LF between the values, converted
// in one pass (one conversion per line would dominate the save). Refuses
// what reading refuses.
std::string Encode(const ProjectTexts& texts) {
  std::string joined;
  joined.reserve(size_t(kProjectFileLines) * 6);
  ForEachValue(texts, [&](const std::string& value, long line, int g) {
    // A line break inside a value would shift every later line of the file.
    if (value.find_first_of("\r\n") != std::string::npos)
      throw EEncodingError("保存できません: " + Place(line) + " に改行が含まれています。");
    int32_t n = 0;
    const Fit fit = CheckValue(line, g, value, n);
    if (!fit.Ok()) throw EProjectFileError("保存できません: " + NoFit(line, value, fit, "入っています"), line);
    if (g == kGroupGeneralItems)
      if (auto fault = RadioGroupFault(texts.GeneralItems, line))
        throw EProjectFileError("保存できません: " + fault->Detail, fault->Line);
    if (value.size() > kMaxProjectValueBytes && IsCp932Representable(value) &&
        Utf8ToCp932(value).size() > kMaxProjectValueBytes)
      throw EProjectFileError("保存できません: " + Place(line) + " の文字が多すぎます (" +
                                  IntToStr(int64_t(kMaxProjectValueBytes)) + " バイトまで)。",
                              line);
    joined += value;
    joined += "\r\n";
  });
  std::string bytes;
  try {
    bytes = Utf8ToCp932(joined);
  } catch (const EEncodingError&) {
    // Name the first text that code page 932 cannot hold, and the character.
    ForEachValue(texts, [&](const std::string& value, long line, int) {
      if (IsCp932Representable(value)) return;
      size_t at = 0;
      while (at < value.size()) {
        const std::string ch = CharAt(value, at);
        if (!IsCp932Representable(ch)) break;
        at += ch.size();
      }
      throw EEncodingError("保存できません: " + Place(line) + " の " + QuoteForMessage(value, at) + " の「" +
                           Escaped(CharAt(value, at)) + "」は、Shift_JIS (コードページ 932) にない文字です。");
    });
    throw;
  }
  if (bytes.size() > kMaxProjectFileBytes)
    throw EProjectFileError("保存できません: プロジェクトファイルが大きすぎます。", 0);
  return bytes;
}

bool HasMultiByteUtf8(std::string_view raw) {
  for (unsigned char c : raw)
    if (c >= 0xE0) return true;
  return false;
}

[[noreturn]] void NotCp932(long line, std::string_view raw, size_t badAt) {
  std::string msg = Place(line) + " は期待する文字コード Shift_JIS (CP932) ではありません";
  if (badAt != std::string::npos) {
    // The offending bytes themselves: a lead byte with its trail byte.
    std::string hex;
    for (size_t i = badAt; i < raw.size() && i < badAt + 2; ++i) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(raw[i]));
      hex += buf;
    }
    msg += " (読めないバイト " + hex + ")";
  }
  msg += "。";
  if (IsValidUtf8(raw))
    msg += "ファイルが UTF-8 で保存されているようです。Shift_JIS で保存し直してから開いてください。";
  throw EProjectFileError(msg, line);
}

// Adds a line to the bytes read so far; a file past the largest project is
// refused at once, before it is read whole.
void CountBytes(size_t& total, std::string_view raw, long line) {
  total += raw.size() + 2;
  if (total > kMaxProjectFileBytes)
    throw EProjectFileError("ファイルが大きすぎます: " + Place(line) + " までで " +
                                IntToStr(int64_t(kMaxProjectFileBytes >> 20)) +
                                " MB を超えました。プロジェクトファイルではありません。",
                            line);
}

ProjectFileContents ReadAll(Cp932Reader& in) {
  in.SetMaxLineBytes(kMaxProjectValueBytes);
  ProjectFileContents out;
  // Every value below is set from the file, so the texts start blank.
  out.Texts = std::make_unique<ProjectTexts>(ProjectTexts::Blank{});
  out.PlanIntegers.reserve(size_t(kProjectFileLines));
  size_t total = 0;
  ForEachValue(*out.Texts, [&](std::string& value, long line, int g) {
    std::string_view raw;
    bool got = false;
    try {
      got = in.NextRaw(raw);
    } catch (const ELineTooLong&) {
      throw EProjectFileError(Place(line) + " が長すぎます (" + IntToStr(int64_t(kMaxProjectValueBytes)) +
                                  " バイトを超えています)。プロジェクトファイルではありません。",
                              line);
    }
    if (!got) {
      const long lines = line - 1;
      throw EProjectFileError("プロジェクトファイルが " + IntToStr(lines) + " 行で終わっています: " + Place(line) +
                                  " から先がありません (" + IntToStr(kProjectFileLines) + " 行が必要です)。",
                              line);
    }
    CountBytes(total, raw, line);
    if (line == 1 && raw.substr(0, 3) == "\xEF\xBB\xBF")
      throw EProjectFileError("ファイルの先頭に UTF-8 のバイト順マーク (BOM) があります: このファイルは UTF-8 で保存されて"
                              "います。Shift_JIS (CP932) で保存し直してから開いてください。",
                              line);
    size_t badAt = std::string::npos;
    if (!TryCp932ToUtf8(raw, value, badAt)) NotCp932(line, raw, badAt);
    // Japanese in UTF-8 can pass as (garbled) CP932: three-byte UTF-8
    // sequences hardly ever form CP932 text.
    if (HasMultiByteUtf8(raw) && IsValidUtf8(raw)) NotCp932(line, raw, std::string::npos);
    int32_t n = 0;
    const Fit fit = CheckValue(line, g, value, n);
    if (!fit.Ok()) throw EProjectFileError(NoFit(line, value, fit, "書かれています"), line);
    if (g == kGroupGeneralItems) {
      if (auto fault = RadioGroupFault(out.Texts->GeneralItems, line))
        throw EProjectFileError(fault->Detail, fault->Line);
      out.GeneralIntegers[size_t(line)] = n;
    } else if (g < kGroupFirstRoomNames) {
      out.PlanIntegers.push_back(n);
    }
  });
  // A line inserted anywhere pushes every later value one field on: what
  // is left after the last group would be the tail of that shift.
  auto trailing = [](long line, const std::string& quoted) {
    return EProjectFileError("プロジェクトファイルは " + IntToStr(kProjectFileLines) + " 行で終わりますが、" +
                                 IntToStr(line) + " 行目にも値" + quoted +
                                 "があります。途中に行が挿入されたファイルでは、それより後の値がすべて別の欄に"
                                 "読まれます。",
                             line);
  };
  for (long line = kProjectFileLines + 1;; ++line) {
    std::string_view raw;
    try {
      if (!in.NextRaw(raw)) break;
    } catch (const ELineTooLong& e) {
      // Its start shows what is there (NUL bytes of a damaged disk, say).
      const std::string over = IntToStr(int64_t(kMaxProjectValueBytes)) + " バイトを超える";
      if (e.Start().find_first_not_of(" \t") == std::string::npos) throw trailing(line, " (空白だけで" + over + "行) ");
      throw trailing(line, " " + QuoteForMessage(Cp932ToUtf8(e.Start())) + " (" + over + "行) ");
    }
    CountBytes(total, raw, line);
    if (raw.find_first_not_of(" \t") == std::string_view::npos) continue;
    throw trailing(line, " " + QuoteForMessage(Cp932ToUtf8(std::string(raw))) + " ");
  }
  if (auto fault = FindPlanRowFault(out.PlanIntegers, *out.Texts))
    throw EProjectFileError(Place(fault->Line) + fault->Detail, fault->Line);
  return out;
}

}  // namespace

std::string QuoteForMessage(const std::string& utf8, size_t at) {
  constexpr size_t kSide = 20;  // bytes kept on either side of `at`
  size_t from = 0, to = utf8.size();
  if (utf8.size() > 2 * kSide) {
    const size_t centre = at < utf8.size() ? at : 0;
    from = centre > kSide ? centre - kSide : 0;
    to = std::min(utf8.size(), from + 2 * kSide);
    if (at < utf8.size()) to = std::max(to, at + CharAt(utf8, at).size());
    while (from > 0 && IsContinuation(utf8[from])) --from;
    while (to < utf8.size() && IsContinuation(utf8[to])) ++to;
  }
  return std::string("「") + (from > 0 ? "…" : "") + Escaped(std::string_view(utf8).substr(from, to - from)) +
         (to < utf8.size() ? "…" : "") + "」";
}

std::string ProjectFileBytes(const ProjectTexts& texts) { return Encode(texts); }

namespace {

// A journal is the journal of a project only where neither of its texts is
// longer than a project file can be.
FileAccess ProjectFileAccess(WaitCursor* waitCursor) { return {waitCursor, kMaxProjectFileBytes}; }

}  // namespace

FilePlace WriteProjectFile(const ProjectTexts& texts, const std::string& path, WaitCursor* waitCursor) {
  return CommitFileBytes(Encode(texts), path, ProjectFileAccess(waitCursor));
}

void WriteProjectFile(const ProjectTexts& texts, const FilePlace& place, WaitCursor* waitCursor) {
  CommitFileBytes(Encode(texts), place, ProjectFileAccess(waitCursor));
}

ProjectFileContents ReadProjectFile(const std::string& path, WaitCursor* waitCursor) {
  Cp932Reader in(path, ProjectFileAccess(waitCursor));
  if (in.Notice().empty()) {
    ProjectFileContents out = ReadAll(in);
    out.Place = in.Place();
    return out;
  }
  try {
    ProjectFileContents out = ReadAll(in);
    out.Notice = in.Notice();
    out.Place = in.Place();
    return out;
  } catch (const EProjectFileError& e) {
    throw EProjectFileError(in.Notice() + "\r" + e.what(), e.Line());
  } catch (const EInOutError& e) {
    throw EInOutError(in.Notice() + "\r" + e.what());
  }
}

ProjectFileContents ReadProjectFileBytes(const std::string& bytes) {
  Cp932Reader in = Cp932Reader::FromBytes(bytes);
  return ReadAll(in);
}

void LoadProjectFile(ProjectModel& m, ProjectFileContents&& c) {
  static_cast<ProjectTexts&>(m) = std::move(*c.Texts);
  ScatterPlanIntegers(m, c.PlanIntegers);
}

}  // namespace clt
