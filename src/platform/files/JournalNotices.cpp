/*
 * Builds the Japanese messages an open or a save shows when it meets a journal or a journal
 * pointer that an earlier save left. Each message names the file and says what was done with the
 * old contents and what was left as it was.
 */
#include "platform/files/JournalNotices.h"

#include "platform/files/FilePaths.h"
#include "platform/files/InOutError.h"

namespace clt::files {

std::string RestoredNotice(const std::string& path, const std::string& journal) {
  return "ファイル「" + path + "」の前回の保存は途中で中断されていました。保存前の内容をファイル「" + journal +
         "」から元に戻しました。";
}

std::string OpenedFromJournalNotice(const std::string& path, const std::string& journal, NoWrite why) {
  // Only ReadOnlyDrive and NoLocks have their own reason; any other NoWrite value is given as a
  // lack of permission to write.
  const char* because = why == NoWrite::ReadOnlyDrive ? "このファイルは読み取り専用のドライブにあるため、"
                        : why == NoWrite::NoLocks     ? "このファイルのあるドライブではファイルをロックできないため、"
                                                      : "このファイルに書き込む権限がないため、";
  return "ファイル「" + path + "」の前回の保存は途中で中断されています。" + because +
         "保存前の内容をファイル「" + journal + "」から開きました。どちらのファイルもそのままにしてあります。";
}

std::string NotUsedNotice(const std::string& path, const std::string& folder, const std::vector<std::string>& names) {
  // A single name is shown as its full path; for several, the folder is named once and the names
  // follow bare.
  if (names.size() == 1)
    return "ファイル「" + path + "」の以前の保存が残したファイル「" + PathIn(folder, names[0]) +
           "」が見つかりましたが、このファイルの保存前の内容と確かめられないため使いませんでした。ファイルは今の内容の"
           "まま開きます。どちらのファイルもそのままにしてあります。";
  // A folder that others write in may hold any number of them.
  constexpr size_t kNamed = 5;
  std::string named;
  // At most kNamed names are listed. With 8 names, five are shown, followed by "ほか 3 件" for the
  // other three.
  for (size_t i = 0; i < names.size() && i < kNamed; ++i) named += "「" + names[i] + "」";
  if (names.size() > kNamed) named += "ほか " + std::to_string(names.size() - kNamed) + " 件";
  return "ファイル「" + path + "」の以前の保存が残したファイルがフォルダー「" + folder + "」に " +
         std::to_string(names.size()) +
         " 個見つかりましたが、このファイルの保存前の内容と確かめられないため使いませんでした：" + named +
         "。ファイルは今の内容のまま開きます。どのファイルもそのままにしてあります。";
}

std::string PointerNotANameNotice(const std::string& path, const std::string& text) {
  // Shown as it stands, but for characters that would break the line.
  std::string shown;
  // Only control bytes and DEL become '?'. Bytes of 0x80 and above are kept, so multibyte
  // characters in the text are shown whole.
  for (const char c : text) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return "ファイル「" + path + "」には以前の保存が残したファイルを指す記録「" + shown +
         "」がありますが、保存が残すファイルの名前ではないため使いませんでした。ファイルは今の内容のまま開きます。"
         "記録はそのままにしてあります。";
}

std::string JournalElsewhereNotice(const std::string& path, const std::string& name) {
  return "ファイル「" + path + "」の以前の保存が残したファイル「" + name +
         "」は、このファイルと同じフォルダーにありません。別のフォルダーにあるこのファイルの別の名前から保存されたものかも"
         "しれません。ファイルは今の内容のまま開きます。記録はそのままにしてあります。";
}

std::string RollBackFailed(const std::string& journal, int err) {
  // The reason from IoReasonText ends in its own full stop, so the sentence about the journal
  // follows it directly.
  return "前回の保存が途中で中断されたため元の内容に戻そうとしましたが、" + IoReasonText(err) +
         "保存前の内容はファイル「" + journal + "」にあります。";
}

}  // namespace clt::files
