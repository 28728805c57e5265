#include "platform/Guarded.h"

#include <exception>
#include <new>
#include <string>

#include "platform/Dialogs.h"

namespace clt {

bool Guarded(Dialogs& dialogs, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::bad_alloc&) {
    // The library's own text ("std::bad_alloc") says nothing to the user.
    dialogs.ShowMessage("メモリが足りないため、処理を中止しました。");
  } catch (const std::exception& e) {
    std::string text = e.what();
    dialogs.ShowMessage(text.empty() ? "処理中にエラーが発生しました。" : text);
  } catch (...) {
    dialogs.ShowMessage("処理中にエラーが発生しました。");
  }
  return false;
}

}  // namespace clt
