// What every window can reach: the one model, the dialogs, and the other
// windows (set by the application as it creates them, in start-up order).
#pragma once

namespace clt {

struct ProjectModel;
class Dialogs;
class Printer;
class WaitCursor;
class TMain_Form;
class TForm_Prn;
class TForm_Ver;
class TForm_Shitsu;
class TForm_Sousa;
class TForm_Fes;
class TForm_Fusezu;
class TForm_Ippan;
class TForm_nyuu_che;

struct AppContext {
  ProjectModel& model;
  Dialogs& dialogs;
  // Where the sheets print (the Qt printer, or a recording one in tests).
  Printer* printer = nullptr;
  // Shown while an open or a save waits for another process's lock on the
  // file (none: nothing shows).
  WaitCursor* waitCursor = nullptr;
  TMain_Form* Main_Form = nullptr;
  TForm_Prn* Form_Prn = nullptr;
  TForm_Ver* Form_Ver = nullptr;
  TForm_Shitsu* Form_Shitsu = nullptr;
  TForm_Sousa* Form_Sousa = nullptr;
  TForm_Fes* Form_Fes = nullptr;
  TForm_Fusezu* Form_Fusezu = nullptr;
  TForm_Ippan* Form_Ippan = nullptr;
  TForm_nyuu_che* Form_nyuu_che = nullptr;
};

}  // namespace clt
