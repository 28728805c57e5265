/*
 * Turns an errno from a failed system call into a Japanese sentence for the user's messages;
 * several codes share one sentence.
 */
#include "platform/files/InOutError.h"

#include <cerrno>
#include <string>

namespace clt {

std::string IoReasonText(int err) {
  switch (err) {
    case ENOENT: return "ファイルまたはフォルダーが見つかりません。";
    case EACCES:
    case EPERM: return "アクセスが許可されていません。";
    case EISDIR: return "ファイルではなくフォルダーです。";
    case ENOTDIR: return "パスの途中にフォルダーでないものがあります。";
    case ENAMETOOLONG: return "ファイル名またはパスが長すぎます。";
    case ENOSPC: return "ディスクの空き容量が足りません。";
#ifdef EDQUOT
    // EDQUOT is not defined on every platform, so this case is compiled only where the headers
    // provide it.
    case EDQUOT: return "ディスクの使用量の上限に達しました。";
#endif
    case EROFS: return "読み取り専用のドライブです。";
    case EFBIG: return "ファイルが大きすぎます。";
    case EIO: return "ディスクの読み書きでエラーが起きました。";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます。";
    case ELOOP: return "シンボリックリンクが循環しています。";
    case EBUSY:
    case ETXTBSY: return "ファイルが使用中です。";
    // Any other code keeps its number, so an errno of 22 reads "(22)".
    default: return "システムエラー (" + std::to_string(err) + ") が起きました。";
  }
}

}  // namespace clt
