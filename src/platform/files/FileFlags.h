// The flags of a file's inode that forbid rewriting it (append-only,
// immutable), which a save names before it spends anything on the contents.
#pragma once

namespace clt::files {

// The flag of the file open as `fd` that forbids rewriting it, in the
// user's words, or nullptr.
const char* RewriteForbiddenBy(int fd);

}  // namespace clt::files
