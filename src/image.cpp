#include "image.h"

#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

TCanvas &TImage::canvas()
{
    if (!m_canvas) {
        // A new picture is transparent: what has not been drawn yet keeps showing the window's background.
        m_picture = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_picture.fill(Qt::transparent);
        m_canvas.emplace(m_picture, [this](const QRect &changed) { update(changed); });
    }
    return *m_canvas;
}

void TImage::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture, event->rect());
}
