// The whole project <-> the texts of the project file: the general-items
// window's controls and the plan tables.
#pragma once

namespace clt {

struct ProjectModel;
struct ProjectFileContents;
class TForm_Ippan;

// GeneralItems from the window (refreshing the height and roof-pitch
// scalars), then the count slots and text images from the plan tables. A
// number field (height, roof pitch, eaves) that is not a number throws
// EConvertError naming the field before anything is written.
void GatherProjectData(ProjectModel& m, TForm_Ippan& ippan);

// The reverse, after a reset and a file read: the window's controls,
// StoreyCount, then the counts and plan tables. Restoring shows no
// floor-area message. A slot that should hold an integer and does not throws
// EConvertError naming the slot before anything is restored.
void ScatterProjectData(ProjectModel& m, TForm_Ippan& ippan);

// Opening: a file's contents, as ReadProjectFile checked and converted
// them, into the model and the window. The caller has reset both.
void RestoreProject(ProjectModel& m, TForm_Ippan& ippan, ProjectFileContents&& contents);

}  // namespace clt
