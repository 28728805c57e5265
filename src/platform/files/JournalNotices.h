// What the user is told of the journal of a save that ended part-way.
#pragma once

#include <string>

namespace clt::files {

std::string RestoredNotice(const std::string& path, const std::string& journal);
// The user may not write the file (or it lies on a read-only drive): the
// old bytes were read from the journal.
std::string OpenedFromJournalNotice(const std::string& path, const std::string& journal, bool readOnlyDrive);
std::string NotUsedNotice(const std::string& path, const std::string& journal);
// Why the journal's old bytes could not be put back, naming it.
std::string RollBackFailed(const std::string& journal, int err);

}  // namespace clt::files
