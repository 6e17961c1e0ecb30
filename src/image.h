// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas.h"

#include <QImage>
#include <QWidget>

#include <optional>

// The image control: owns a retained picture, created at the control's size the first time anything draws
// on it, and shows it unscaled at its top-left corner, on a high-density screen magnified without blending.
// Until then it shows the window's background.
class TImage : public QWidget
{
    Q_OBJECT

public:
    explicit TImage(QWidget *parent = nullptr);

    // The canvas of the picture; the first call creates the picture.
    TCanvas &canvas();
    // The retained picture; null before the first call to canvas().
    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    std::optional<TCanvas> m_canvas;
};
