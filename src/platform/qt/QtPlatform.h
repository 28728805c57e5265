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

#include <QPointer>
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
  QtFormView* ViewOfSub(const QWidget* sub) const;
  // The MDI child that holds w (the child window itself included); null
  // when w lies outside every child.
  QMdiSubWindow* ChildOf(const QWidget* w) const;

  // The one owner of the MDI children's activation and focus. Every route
  // that can change which child is in front or where the keys go ends here,
  // at once: the menu commands, 戻る and every program change of a child
  // (FormChanged, BringToFront), Ctrl+Tab and Ctrl+F6 (NextChild), a click
  // on a child or its title bar (the area's activation, or UserPressed in a
  // frame that is not active), the user's restore, minimise and maximise
  // (the title bar, its system menu and the menu bar's buttons), the frame
  // becoming active again after a dialog or a message box. `front` is the
  // child the route brings to the front, or null to keep the one in front
  // while it is open. It brings every child window to its form's state,
  // makes the front child the active one (taking the maximised state over
  // when another child has it), and gives the focus to the control the
  // front child remembers.
  void SettleMdi(QMdiSubWindow* front);
  // The area activated a child: the user's click or focus in it.
  void OnSubWindowActivated(QMdiSubWindow* sub);
  // A child window's state changes; a change the back end does not make is
  // the user's (title bar, system menu, menu-bar buttons) and goes to its
  // form before the window acts on it. Once the window has changed, the
  // child the user restored or maximised is in front (one the user
  // minimised leaves the front to the next open child).
  void OnSubWindowStateChanging(QtFormView& view);
  void OnSubWindowStateChanged(QtFormView& view, Qt::WindowStates before, Qt::WindowStates now);
  // The focus goes to the front child's remembered control (or stays
  // within the front child when it remembers none); focus on the frame's
  // own controls and menu bar stays where it is.
  void SettleFocus();
  // True when every MDI child shows its form's state and visibility.
  bool MdiInStep() const;
  // Ctrl+Tab or Ctrl+F6 on an MDI child: the next shown child (or the one
  // before) in the order they were made comes to the front, taking the
  // maximised state over when a child has it, as the user's change of both
  // forms.
  void NextChild(QMdiSubWindow* from, bool forward);
  // The child in front when it is maximised.
  QMdiSubWindow* MaximisedChild() const;
  // The form of a shown MDI child whose form is maximised, other than but.
  TForm* MaximisedForm(const TForm* but) const;

  // What the user does, as the MDI input filter sees it. A focus-in event's
  // reason comes first, then the application's focus change.
  void NoteFocusIn(Qt::FocusReason reason) { focusInReason_ = reason; }
  void NoteFocus(QWidget* now);
  // A key the user types on the focus widget: it holds the caret.
  void NoteKeyTyped(QWidget* on);
  // A press of a mouse button on w, as the window system delivers it.
  void UserPressed(QWidget* w);
  // A Tab key the user pressed is being delivered (until its release).
  void SetUserTab(bool on) { userTab_ = on; }
  // w becomes the control its child gives the focus back to.
  void Remember(QWidget* w);
  // A line edit keeps its caret and selection while it does not have the
  // focus: Qt selects its whole text when it moves the focus there as a Tab
  // key would.
  void KeepCaret(QWidget* leaving);
  void PutCaretBack(QWidget* w);
  // The frame's caption names the maximised child in front.
  void RetitleFrame();
  // The form of the active child is told it is active (and the one before
  // that it is not).
  void ActivateForm(TForm* now);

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
  // Above zero while SettleMdi runs: the area's activations meanwhile are
  // its own, and program changes of the forms wait for it.
  int settling_ = 0;
  // The child in front, as SettleMdi last decided it.
  QPointer<QMdiSubWindow> front_;
  bool userTab_ = false;
  int programFocus_ = 0;  // above zero while a form's own SetFocus moves the focus
  Qt::FocusReason focusInReason_ = Qt::NoFocusReason;  // of the last focus-in event
  int handingOn_ = 0;  // above zero while maximising a child restores the others
};

}  // namespace clt
