// The parts of a path, and the file that a save to a path goes to.
#pragma once

#include <string>

namespace clt::files {

std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
// The file a save to `path` replaces (symbolic links followed); throws
// EInOutError, `failure` followed by the reason.
std::string SaveTarget(const std::string& path, const std::string& failure);

}  // namespace clt::files
