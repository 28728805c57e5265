// What the user is told of the journal of a save that ended part-way.
#pragma once

#include <string>
#include <vector>

namespace clt::files {

std::string RestoredNotice(const std::string& path, const std::string& journal);
// The file is a mixture that this open may not write into (the user may
// not write it, it lies on a read-only drive, or no lock can be held on
// it): the old bytes were read from the journal.
enum class NoWrite { NotPermitted, ReadOnlyDrive, NoLocks };
std::string OpenedFromJournalNotice(const std::string& path, const std::string& journal, NoWrite why);
// The files beside the file in `folder` named `names` (in the order shown)
// that the open did not use: one is named by its path, and of more, the
// first few by their names and then how many others.
std::string NotUsedNotice(const std::string& path, const std::string& folder, const std::vector<std::string>& names);
// The file's pointer holds `text`, which is not the name of a journal.
std::string PointerNotANameNotice(const std::string& path, const std::string& text);
// The file's pointer names `name`, which is not beside this name of it.
std::string JournalElsewhereNotice(const std::string& path, const std::string& name);
// Why the journal's old bytes could not be put back, naming it.
std::string RollBackFailed(const std::string& journal, int err);

}  // namespace clt::files
