// The widget of a paint box (back-end internal).
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/Controls.h"
#include "platform/qt/QtCanvas.h"

namespace clt {

class QtWindowHost;

// A paint box: a retained image the model's canvas draws on, shown as is.
class PaintBoxWidget : public QWidget {
 public:
  PaintBoxWidget(QtWindowHost& host, TPaintBox& box, QWidget* parent);
  void Detach(bool modelAlive);
  // Keeps the image at the box's size; a new image is painted on next show.
  void EnsureImage();
  QImage& Image() { return image_; }
  // The window came to the front: its boxes draw again from the model at
  // their next paint, as an uncovered window does (the model may have
  // changed meanwhile, e.g. a new project).
  void Expose();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QtWindowHost& host_;
  TPaintBox& box_;
  QImage image_;
  QtCanvas canvas_;
  bool dirty_ = true;
  bool detached_ = false;
};

}  // namespace clt
