// One place where an error raised inside a user command becomes a message
// box, so that a failed command ends and the program goes on.
#pragma once

#include <functional>

namespace clt {

class Dialogs;

// Runs fn; an exception's message is shown in a message box. Returns false
// when fn threw.
bool Guarded(Dialogs& dialogs, const std::function<void()>& fn);

}  // namespace clt
