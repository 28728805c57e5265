// The folder a file lies in, as a save makes its changes of names durable.
#pragma once

#include <string>

namespace clt::files {

// Makes a new, removed or renamed name in the folder durable.
void SyncFolder(const std::string& folder);

}  // namespace clt::files
