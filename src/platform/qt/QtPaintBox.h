// The widget of a paint box (back-end internal).
#pragma once

#include <functional>
#include <QImage>
#include <QWidget>

#include "platform/Controls.h"
#include "platform/qt/QtCanvas.h"

namespace clt {

class QtWindowHost;

// A paint box: a retained image the model's canvas draws on, shown as is.
// The image lives only while the box is on screen: made and drawn from the
// model at its first paint (or its first mouse event), given up when the box
// is hidden (its window hidden or minimised, its tab page left). Meanwhile
// the canvas draws nowhere: a window never shown, or shown behind a
// maximised one and never painted, costs no image.
class PaintBoxWidget : public QWidget {
 public:
  PaintBoxWidget(QtWindowHost& host, TPaintBox& box, QWidget* parent);
  void Detach(bool modelAlive);
  // Keeps the image, where there is one, at the box's size; a new image is
  // painted on next show.
  void EnsureImage();
  // The window came to the front: its boxes draw again from the model at
  // their next paint, as an uncovered window does (the model may have
  // changed meanwhile, e.g. a new project).
  void Expose();

 protected:
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void MakeImage();
  // The image made and showing the model.
  void Prepare();
  void DropImage();
  // A mouse event to the model's handler, in the model's terms.
  void ToModel(QMouseEvent* e, const std::function<void(TShiftState, int, int)>& handler);

  QtWindowHost& host_;
  TPaintBox& box_;
  QImage image_;
  QtCanvas canvas_{static_cast<QImage*>(nullptr)};
  bool dirty_ = true;
  bool detached_ = false;
};

}  // namespace clt
