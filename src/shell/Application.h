// The application: the one project model, the window context and the nine
// windows, created once in start-up order. Qt-free: the caller says how each
// new window is attached to a host (the Qt back end, or a headless host).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "model/AppContext.h"

namespace clt {

struct ProjectModel;
class Dialogs;
class Printer;
class TForm;
class WaitCursor;

inline constexpr const char* kApplicationTitle = "DAZUvoreza1";

class Application {
 public:
  // attach runs for each window right after it is constructed and before
  // its creation handler, in start-up order (the main window first). The
  // sheets print on printer (none: every print reports no ready printer);
  // waitCursor shows that an open or a save waits for another process.
  Application(Dialogs& dialogs, const std::function<void(TForm&)>& attach, Printer* printer = nullptr,
              WaitCursor* waitCursor = nullptr);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  ProjectModel& Model() { return *model_; }
  AppContext& Context() { return ctx_; }
  TMain_Form& MainForm() { return *mainForm_; }
  // The windows in start-up order.
  const std::vector<TForm*>& Forms() const { return forms_; }

 private:
  template <class F>
  std::unique_ptr<F> Create(F*& slot, const std::function<void(TForm&)>& attach);

  std::unique_ptr<ProjectModel> model_;
  AppContext ctx_;
  std::vector<TForm*> forms_;
  std::unique_ptr<TMain_Form> mainForm_;
  std::unique_ptr<TForm_Prn> prn_;
  std::unique_ptr<TForm_Ver> ver_;
  std::unique_ptr<TForm_Shitsu> shitsu_;
  std::unique_ptr<TForm_Sousa> sousa_;
  std::unique_ptr<TForm_Fes> fes_;
  std::unique_ptr<TForm_Fusezu> fusezu_;
  std::unique_ptr<TForm_Ippan> ippan_;
  std::unique_ptr<TForm_nyuu_che> nyuuChe_;
};

}  // namespace clt
