/*
 * Sets a signal disposition once at start, and it holds for every thread of the process.
 */
#include "platform/StartUp.h"

#include <csignal>

namespace clt {

void StartUpProcess() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace clt
