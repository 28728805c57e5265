// The window of a top-level form (back-end internal).
#pragma once

#include <functional>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

#include "platform/Controls.h"
#include "platform/qt/QtPlatform.h"

namespace clt {

// A top-level form: closing or Escape goes through the form's Close, so a
// modal run ends with Cancel and a modeless one hides.
class FormDialog : public QDialog {
 public:
  FormDialog(QtWindowHost& host, TForm& form, QWidget* parent, Qt::WindowFlags flags)
      : QDialog(parent, flags), host_(host), form_(form) {}
  void reject() override { host_.Guard([this] { form_.Close(); }); }
  // Enter and Esc that the focused widget left: the form's default and
  // cancel buttons first. Returns whether a button took the key.
  std::function<bool(char)> dialogKey;

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    reject();
  }
  void keyPressEvent(QKeyEvent* e) override {
    const int k = e->key();
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && dialogKey && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape)) {
      if (dialogKey(k == Qt::Key_Escape ? char(27) : char(13))) {
        e->accept();
        return;
      }
    }
    QDialog::keyPressEvent(e);
  }

 private:
  QtWindowHost& host_;
  TForm& form_;
};

}  // namespace clt
