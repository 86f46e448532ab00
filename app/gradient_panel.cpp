/*
 * Paints a vertical three-colour gradient: start at the top, middle at half height and end at the
 * bottom, with the gradient stretched over the current height.
 */
#include "app/gradient_panel.h"

#include <QLinearGradient>
#include <QPainter>

namespace velmora {

GradientPanel::GradientPanel(const QColor& start, const QColor& middle, const QColor& end,
                             QWidget* parent)
    : QWidget(parent), start_(start), middle_(middle), end_(end) {
  // The fill covers the whole rectangle, so Qt need not clear the background before each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GradientPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0.0, start_);
  gradient.setColorAt(0.5, middle_);
  gradient.setColorAt(1.0, end_);
  painter.fillRect(rect(), gradient);
}

}  // namespace velmora
