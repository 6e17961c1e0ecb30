// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
        // A new picture holds the window's background colour, so what has not been drawn yet looks as it
        // did before. Opaque, it is copied to the screen without blending and nothing needs painting under it.
        m_picture = QImage(size(), QImage::Format_RGB32);
        m_picture.fill(palette().color(backgroundRole()));
        setAttribute(Qt::WA_OpaquePaintEvent);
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
