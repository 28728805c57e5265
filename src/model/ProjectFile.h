// The ".vi3" project file: 36,626 CP932 lines in 85 fixed groups.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/ProjectModel.h"
#include "platform/files/FileAccess.h"

namespace clt {

// A project file that cannot be opened as a project, or texts that cannot be
// saved as one: names the line, the place as the user knows it and why.
class EProjectFileError : public std::runtime_error {
 public:
  EProjectFileError(const std::string& msg, long line) : std::runtime_error(msg), line_(line) {}
  long Line() const { return line_; }

 private:
  long line_;
};

// Longest value a project file holds (bytes of one line, CP932) and longest
// project file: a file that passes either is known not to be a project.
constexpr size_t kMaxProjectValueBytes = 4096;
constexpr size_t kMaxProjectFileBytes = size_t(16) << 20;

// A project file read and checked: its texts, and every value that the
// restore takes as an integer, already converted.
struct ProjectFileContents {
  std::unique_ptr<ProjectTexts> Texts;
  // The integer general-items slots (item indexes, StoreyCount); 0 elsewhere.
  std::array<int32_t, kGeneralItemSlots + 1> GeneralIntegers{};
  // The count slots 1..83, then every plan-table cell in file order.
  std::vector<int32_t> PlanIntegers;
  // What the open did about a save of the file that ended part-way (put the
  // old project back, or read it from the journal), for the user; empty
  // when there was nothing to tell.
  std::string Notice;
  // Where the file lies, found as it was opened: where 上書保存 saves it.
  FilePlace Place;
};

// Writes the texts in group order. The previous file at `path` stays whole
// until the new one is complete (temporary file, flush, rename). Refuses,
// before anything is written, every value that reading would refuse (the
// rules of whole plan rows are opening's: the plan editor makes no other
// rows, and a save must not lose the user's work over one). Neither a
// control character that reading refuses (the text fields drop them) nor a
// second flag of a radio group comes from the windows: one that the program
// itself set is refused as any other value, the model staying as it is. Throws
// EProjectFileError naming the place of a value that does not fit its line,
// EEncodingError for a text that CP932 lacks, EInOutError on I/O failure.
// While the save waits for another process's lock on the file, `waitCursor`
// (where given) shows it. The save to a path follows its links then and
// gives the place it wrote to; the save to a place found before (by the
// open, or by that save) follows none and writes nothing where the place
// has changed (platform/files/FileSave.h).
FilePlace WriteProjectFile(const ProjectTexts& texts, const std::string& path, WaitCursor* waitCursor = nullptr);
void WriteProjectFile(const ProjectTexts& texts, const FilePlace& place, WaitCursor* waitCursor = nullptr);
std::string ProjectFileBytes(const ProjectTexts& texts);  // the same bytes, in memory

// Reads and checks a whole file (36,626 lines of CP932, every value that the
// restore converts to an integer, every count within its table's capacity,
// every text free of control characters (U+0000..U+001F, U+007F) but the
// tab, every radio group with at most one flag set, every
// plan row as model/PlanRowRules.h has it) without touching any model;
// after line 36,626 only empty or blank lines may follow, and a file known to
// be too long is refused before it is read whole. No save changes the file
// while it is read; a save that ended part-way is dealt with first (see
// Cp932Reader), and Notice tells of it (a refusal's message starts with it).
// Throws EInOutError or EProjectFileError. The open command reads first and resets
// the model only once the file has passed, so a bad file changes nothing.
// While the open waits for a save of the file, `waitCursor` (where given)
// shows it.
ProjectFileContents ReadProjectFile(const std::string& path, WaitCursor* waitCursor = nullptr);
ProjectFileContents ReadProjectFileBytes(const std::string& bytes);

// Puts what ReadProjectFile gave into the model: the texts (general items,
// count slots, images, room names), every count and every plan table. The
// open command resets the model first; the general-items window follows
// with the restore of generalitems/GatherScatter.
void LoadProjectFile(ProjectModel& m, ProjectFileContents&& contents);

// A text quoted in a message: control bytes shown as \x00, long texts cut
// around `at` (the offending character, kept whole) with "…".
std::string QuoteForMessage(const std::string& utf8, size_t at = std::string::npos);

}  // namespace clt
