// One place where an error raised inside a user command becomes a message
// box, so that a failed command ends and the program goes on.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace clt {

class Dialogs;

// What an error says to the user. The system's own errors carry a Japanese
// text written for the user; the library's errors and the internal checks
// (logic errors, ranges, system errors, any text without Japanese) carry
// English texts that mean nothing to a user, so those get a plain Japanese
// sentence instead.
std::string UserMessageOf(const std::exception& e);
inline constexpr const char* kUnexpectedError = "処理中にエラーが発生しました。";

// Runs fn; an exception's message (UserMessageOf) is shown in a message
// box. Returns false when fn threw.
bool Guarded(Dialogs& dialogs, const std::function<void()>& fn);

}  // namespace clt
