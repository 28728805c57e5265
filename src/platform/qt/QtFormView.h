// One form's window as built by the window host: its widgets, each bound to
// its control, and how they follow the model (back-end internal).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <Qt>

#include "platform/Controls.h"
#include "platform/qt/QtPlatform.h"

class QDialog;
class QMenu;
class QMenuBar;
class QMdiSubWindow;
class QWidget;

namespace clt {

// One control's widget and how to bring it in step with the model.
struct Binding {
  TControl* control = nullptr;
  QWidget* widget = nullptr;     // the control's own widget
  QWidget* container = nullptr;  // where its children go
  bool managedGeometry = false;  // tab pages: placed by the tab widget
  std::function<QRect()> geometry;  // where the widget sizes itself (labels)
  bool inSync = false;
  std::function<void()> sync;    // the kind-specific part
};

class QtFormView : public QObject {
 public:
  QtFormView(QtWindowHost& host, TForm& form) : host_(host), form_(form) {}
  ~QtFormView() override;

  QtWindowHost& host_;
  TForm& form_;
  QWidget* window = nullptr;      // main window, sub-window or dialog
  QMdiSubWindow* sub = nullptr;
  QDialog* dialog = nullptr;
  QWidget* client = nullptr;      // parent of the form's own controls
  bool modalRunning = false;
  bool modelAlive = true;
  bool keyReplay_ = false;  // a key the handler replaced goes to the widget as is
  Qt::WindowFlags appliedFlags;  // the title-bar buttons last given to the window
  bool placed = false;           // shown once: the user's place stands from then on
  // The MDI child's control that has the keys whenever the child is in
  // front: the one the user last put the focus on (see QtWindowHost).
  QPointer<QWidget> lastFocus;
  std::map<const TControl*, std::unique_ptr<Binding>> bindings;
  std::map<QObject*, Binding*> byObject;  // widgets that report focus/scroll events
  std::map<const TMenuItem*, QAction*> actions;

  void Build();
  void BuildMenu(QMenuBar* bar);
  Qt::WindowFlags WindowFlags() const;
  bool DialogKey(char key);
  void ApplyTabOrder();
  void SyncWindow();
  void SyncFrameTitle();
  // The window's title: the form's caption (the frame's with its
  // maximised child's).
  void SyncTitle();
  void SyncState();
  // A window of its own opens first at its designed place.
  void PlaceFirstTime();
  // An MDI child in its normal state lies inside the area.
  void KeepInArea();
  // A maximised window of its own takes the screen's available area when
  // the window system leaves its size as it was.
  void FillAvailableArea();
  // An MDI child's surface is as large as its shown controls reach: the
  // window scrolls it when smaller.
  void SyncExtent();
  void Sync(Binding& b);
  void Focus(Binding& b);
  void Detach();
  // The view whose window holds w (its form's window, not a window of its
  // own such as a message box); null if none.
  static QtFormView* Of(QWidget* w);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BuildControl(TControl& c);
  bool BuildContainer(TControl& c, Binding* bp, QWidget* parent);
  bool BuildPaintBox(TControl& c, Binding* bp, QWidget* parent);
  bool BuildGrid(TControl& c, Binding* bp, QWidget* parent);
  bool BuildList(TControl& c, Binding* bp, QWidget* parent);
  bool BuildTextField(TControl& c, Binding* bp, QWidget* parent);
  bool BuildButton(TControl& c, Binding* bp, QWidget* parent);
  bool BuildLabel(TControl& c, Binding* bp, QWidget* parent);
  QWidget* ContainerFor(TWinControl* p);
  void AddMenuItems(QMenu* menu, TMenuItem& item);
  void User(Binding* b, const std::function<void()>& fn) {
    if (host_.syncing_ > 0) return;
    host_.Guard(fn);
    if (b && modelAlive) Sync(*b);
  }
};

}  // namespace clt
