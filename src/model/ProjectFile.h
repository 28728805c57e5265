// The ".vi3" project file: 36,626 CP932 lines in 85 fixed groups.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "model/ProjectModel.h"

namespace clt {

// A project file that cannot be opened as a project: names the line and what
// was expected there.
class EProjectFileError : public std::runtime_error {
 public:
  EProjectFileError(const std::string& msg, long line) : std::runtime_error(msg), line_(line) {}
  long Line() const { return line_; }

 private:
  long line_;
};

// Writes the texts in group order. The previous file at `path` stays whole
// until the new one is complete (temporary file, flush, rename). Throws
// EEncodingError naming the place of a text that CP932 lacks or that holds a
// line break (nothing is written then), EInOutError on I/O failure.
void WriteProjectFile(const ProjectTexts& texts, const std::string& path);
std::string ProjectFileBytes(const ProjectTexts& texts);  // the same bytes, in memory

// Reads and checks a whole file (at least 36,626 lines, every value that the
// restore converts to an integer, every count within its table's capacity)
// without touching any model; lines after line 36,626 are not read. Throws
// EInOutError or EProjectFileError. The open command reads first and resets
// the model only once the file has passed, so a bad file changes nothing.
std::unique_ptr<ProjectTexts> ReadProjectFile(const std::string& path);
std::unique_ptr<ProjectTexts> ReadProjectFileBytes(const std::string& bytes);

// Puts texts read by ReadProjectFile into the model (general items, count
// slots, images, room names); the counts and plan tables follow with
// ScatterPlanImages. The open command resets the model first.
void LoadProjectTexts(ProjectModel& m, ProjectTexts&& t);

}  // namespace clt
