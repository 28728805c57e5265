// The mode that a new file gets from the process.
#pragma once

#include <sys/types.h>

namespace clt::files {

// The process's umask, read without setting it.
mode_t CurrentUmask();

}  // namespace clt::files
