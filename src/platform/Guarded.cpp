/*
 * Turns an exception thrown by a user command into a message box: UserMessageOf picks the text to
 * show, and Guarded runs the command, shows that text on any throw and reports whether the command
 * finished.
 */
#include "platform/Guarded.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/Dialogs.h"

namespace clt {

std::string UserMessageOf(const std::exception& e) {
  // The library's own text ("std::bad_alloc") says nothing to the user.
  if (dynamic_cast<const std::bad_alloc*>(&e)) return "メモリが足りないため、処理を中止しました。";
  if (dynamic_cast<const std::logic_error*>(&e) || dynamic_cast<const std::range_error*>(&e) ||
      dynamic_cast<const std::overflow_error*>(&e) || dynamic_cast<const std::underflow_error*>(&e) ||
      dynamic_cast<const std::system_error*>(&e))
    return kUnexpectedError;
  const std::string text = e.what();
  // A byte at or above 0x80 marks non-ASCII text, which is shown as written for the user; pure
  // ASCII text gets the fixed sentence instead.
  for (unsigned char c : text)
    if (c >= 0x80) return text;
  return kUnexpectedError;
}

bool Guarded(Dialogs& dialogs, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    dialogs.ShowMessage(UserMessageOf(e));
  } catch (...) {
    dialogs.ShowMessage(kUnexpectedError);
  }
  return false;
}

}  // namespace clt
