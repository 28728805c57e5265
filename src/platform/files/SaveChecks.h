// What a save looks at before it spends anything on the contents: the mode
// a new file gets, and the file attributes that forbid rewriting a file.
#pragma once

#include <string>
#include <sys/types.h>

namespace clt::files {

// The process's umask, read without setting it.
mode_t CurrentUmask();
// The file attribute that forbids rewriting the file at `path`, in the
// user's words, or nullptr.
const char* RewriteForbiddenBy(const std::string& path);

}  // namespace clt::files
