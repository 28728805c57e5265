#include "platform/files/SaveFailure.h"

#include <cerrno>
#include <cstdint>
#include <sys/resource.h>

#include "platform/files/FilePaths.h"
#include "platform/files/InOutError.h"

namespace clt::files {

const char* const kLinkAtName = "この名前はシンボリックリンクに置き換えられています。リンクの先には保存せず、";
const char* const kChooseAgain = "どこにも書き込みませんでした。「名前を付けて保存」で保存先を選び直してください。";

void SaveFailure::Fail(int err) const { FailWith(WriteReasonText(err)); }

void SaveFailure::FailInFolder(int err) const {
  if (err != EACCES && err != EPERM) Fail(err);
  FailWith("フォルダー「" + FolderOf(target_) + "」への書き込みが許可されていません。");
}

void SaveFailure::FailWith(const std::string& reason) const { throw EInOutError(failure_ + reason); }

// A write beyond the file-size limit of the process (ulimit -f) fails with
// EFBIG: the reason names the limit.
std::string WriteReasonText(int err) {
  std::string reason = IoReasonText(err);
  struct rlimit limit;
  if (err == EFBIG && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    reason += "このプログラムが書けるファイルの大きさには上限 (ulimit -f) があり、" +
              std::to_string(uint64_t(limit.rlim_cur)) + " バイトまでです。";
  return reason;
}

}  // namespace clt::files
