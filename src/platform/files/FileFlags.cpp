#include "platform/files/FileFlags.h"

#include <sys/ioctl.h>
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>  // the file attributes
#endif

namespace clt::files {

// Without this look the rename's refusal would be blamed on the folder.
const char* RewriteForbiddenBy(int fd) {
#ifdef FS_IOC_GETFLAGS
  int flags = 0;  // the kernel reads and writes an int, whatever the header says
  const bool known = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (known && (flags & FS_APPEND_FL)) return "追記だけを許す属性 (append-only)";
  if (known && (flags & FS_IMMUTABLE_FL)) return "変更を禁じる属性 (immutable)";
#else
  (void)fd;
#endif
  return nullptr;
}

}  // namespace clt::files
