#include "platform/files/JournalNotices.h"

#include "platform/files/InOutError.h"

namespace clt::files {

std::string RestoredNotice(const std::string& path, const std::string& journal) {
  return "ファイル「" + path + "」の前回の保存は途中で中断されていました。保存前の内容をファイル「" + journal +
         "」から元に戻しました。";
}

std::string OpenedFromJournalNotice(const std::string& path, const std::string& journal, bool readOnlyDrive) {
  return "ファイル「" + path + "」の前回の保存は途中で中断されています。" +
         (readOnlyDrive ? "このファイルは読み取り専用のドライブにあるため、" : "このファイルに書き込む権限がないため、") +
         "保存前の内容をファイル「" + journal + "」から開きました。どちらのファイルもそのままにしてあります。";
}

std::string NotUsedNotice(const std::string& path, const std::string& journal) {
  return "ファイル「" + path + "」の以前の保存が残したファイル「" + journal +
         "」が見つかりましたが、このファイルの保存前の内容と確かめられないため使いませんでした。ファイルは今の内容のまま"
         "開きます。どちらのファイルもそのままにしてあります。";
}

std::string RollBackFailed(const std::string& journal, int err) {
  return "前回の保存が途中で中断されたため元の内容に戻そうとしましたが、" + IoReasonText(err) +
         "保存前の内容はファイル「" + journal + "」にあります。";
}

}  // namespace clt::files
