// The parts of a path.
#pragma once

#include <string>

namespace clt::files {

std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
// The path of `name` in the folder at `folder`.
std::string PathIn(const std::string& folder, const std::string& name);

}  // namespace clt::files
