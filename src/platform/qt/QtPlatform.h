// The Qt 6 back end: real dialogs on the one process-wide printer, and the
// window host that builds every form's widgets from its control models.
// A QApplication must exist before any of these objects is created.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <Qt>

#include "platform/Controls.h"
#include "platform/Dialogs.h"

class QAction;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QPrinter;
class QWidget;

namespace clt {

// "Desc(*.ext)|*.ext|Other|*.o" -> "Desc(*.ext) (*.ext);;Other (*.o)".
std::string QtFileFilter(const std::string& platformFilter);

// Maps the windows' font names ("ＭＳ Ｐゴシック", "MS Pゴシック", ...) to an
// installed Japanese Gothic font. Idempotent.
void InstallFontSubstitutions();

// Buttons of message boxes and dialogs show their text without an icon,
// whatever the desktop's theme asks for. Idempotent.
void InstallPlainDialogButtons();

class QtDialogs : public Dialogs {
 public:
  QtDialogs();
  ~QtDialogs() override;
  MsgResult MessageBox(const std::string& text, const std::string& caption = {},
                       MsgButtons buttons = MsgButtons::Ok) override;
  std::optional<std::string> OpenFileName(const std::string& filter) override;
  std::optional<std::string> SaveFileName(const std::string& filter,
                                          const std::string& suggestedName) override;
  bool PrinterSetup() override;
  // The page set-up dialog on the same printer; true when confirmed.
  bool PageSetup();

  // The one printer of the process: set-up and printing both use it.
  QPrinter& Printer();
  // Parent for the dialogs (the main window once it exists).
  void SetParentWidget(QWidget* w) { parent_ = w; }

 private:
  std::unique_ptr<QPrinter> printer_;
  QWidget* parent_ = nullptr;
};

class QtFormView;   // one built window (internal)
class WheelFilter;     // wheel notches to the forms first (internal)
class MdiInputFilter;  // keys and menu-bar buttons that act on the MDI children (internal)
class PaintBoxWidget;

class QtWindowHost : public WindowHost {
 public:
  explicit QtWindowHost(Dialogs& dialogs);
  ~QtWindowHost() override;

  // Builds the window of a form and its widgets, and sets itself as the
  // form's host. Add the MDIForm (main window) before its MDI children.
  void AddForm(TForm& form);

  int RunModal(TForm& form) override;
  void FormChanged(TForm& form) override;
  void BringToFront(TForm& form) override;
  void Close(TForm& form) override;
  void FormDestroyed(TForm& form) override;

  // Runs fn as a user event: an exception's message is shown in a message
  // box and the program goes on. Returns false when fn threw.
  bool Guard(const std::function<void()>& fn);

  // Runs the application's event loop until the main window closes.
  int Exec();

  // For tests and for the application.
  QMainWindow* MainWindow() const;
  QMdiArea* MdiArea() const;
  QWidget* WidgetFor(const TControl& control) const;
  QWidget* WindowFor(const TForm& form) const;  // top-level or QMdiSubWindow
  QAction* ActionFor(const TMenuItem& item) const;
  Dialogs& GetDialogs() { return dialogs_; }

 private:
  friend class QtFormView;
  friend class WheelFilter;
  friend class MdiInputFilter;
  QtFormView* ViewOf(const TForm& form) const;
  void OnSubWindowActivated(QWidget* sub);
  // Brings every MDI child to the state and visibility of its form, again
  // and again while the MDI area changes a child by itself.
  void SyncMdiChildren();
  // True when every MDI child shows its form's state and visibility.
  bool MdiInStep() const;
  // SyncMdiChildren when some child is out of step (and not while syncing).
  void ReconcileMdi();
  // The same from the event loop: after the change that asked for it.
  void ReconcileMdiLater();
  // The user works on this MDI child (its title bar, its buttons) until the
  // event loop gets back: its state changes meanwhile are the user's.
  void UserWorksOn(QMdiSubWindow* sub);
  // The same for the buttons of a maximised child in the frame's menu bar,
  // until the event loop gets back.
  void UserOnMenuBar();
  // While either lasts, the MDI area is left to finish before the children
  // are brought back to their forms' states.
  bool UserGesture() const { return gestureSub_ || menuBarButtons_; }
  // Ctrl+Tab or Ctrl+F6 on an MDI child: the next shown child (or the one
  // before) in the order they were made comes to the front, taking the
  // maximised state over when a child has it, as the user's change of both
  // forms.
  void NextChild(QMdiSubWindow* from, bool forward);
  // The child in front when it is maximised.
  QMdiSubWindow* MaximisedChild() const;
  // The form of a shown MDI child whose form is maximised, other than but.
  TForm* MaximisedForm(const TForm* but) const;
  // A child activated while another one is maximised takes the maximised
  // state over, once the area is done activating it.
  void HandMaximisedStateOnLater(QMdiSubWindow* to);
  // Notes where the user has put the focus, as the control its child
  // window gives it back to (the reason comes with the widget's own event,
  // just before); typed marks a key the user types on the focus widget.
  void NoteFocusIn(Qt::FocusReason reason);
  void NoteFocus(QWidget* old, QWidget* now, bool typed = false);
  // The focus goes back to the control of the child window that last had
  // it; false when there is none to take it (or the child is minimised).
  bool GiveFocusBack(QtFormView& view);
  // The same for the active child unless the focus is in it already: now,
  // and again once the area is done with its own focus changes.
  void GiveActiveChildFocusBack();
  // The frame's caption names the maximised child in front.
  void RetitleFrame();

  Dialogs& dialogs_;
  std::map<const TForm*, std::unique_ptr<QtFormView>> views_;
  std::vector<std::unique_ptr<QtFormView>> deadViews_;
  std::unique_ptr<WheelFilter> wheel_;
  std::unique_ptr<MdiInputFilter> mdiInput_;
  QMainWindow* main_ = nullptr;
  QMdiArea* mdi_ = nullptr;
  TForm* activeChild_ = nullptr;
  // Above zero while the back end itself updates widgets: their signals are
  // not the user's.
  int syncing_ = 0;
  bool closing_ = false;
  int holdActivation_ = 0;
  // The MDI child the user is working on with mouse or keys (its title bar
  // or system menu) until the event loop gets back: only a state change of
  // that child is the user's; any other one is the MDI area's own.
  QWidget* gestureSub_ = nullptr;
  bool reconcilePosted_ = false;
  bool menuBarButtons_ = false;  // the user presses a child's button in the menu bar
  bool focusBackPosted_ = false;
  Qt::FocusReason focusInReason_ = Qt::NoFocusReason;  // of the last focus-in event
  int handingOn_ = 0;  // above zero while maximising a child restores the others
};

}  // namespace clt
