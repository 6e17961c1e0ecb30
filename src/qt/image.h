// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas.h"
#include "fielddescription.h"
#include "notice.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

// The image control: owns a retained picture, created at the control's size the first time anything draws
// on it, and shows it unscaled at its top-left corner, on a high-density screen magnified without blending.
// Until then it shows the window's background. Its accessible description says in words what the picture
// shows.
class TImage : public QWidget
{
    Q_OBJECT

public:
    explicit TImage(QWidget *parent = nullptr);

    // The canvas of the picture; the first call creates the picture.
    TCanvas &canvas();
    // A copy of the retained picture as it is now; null before the first call to canvas(). A copy, since the
    // picture itself shares the canvas's pixels and would change under whoever kept it.
    QImage picture() const { return m_picture.copy(); }
    // Called once a click has been handled: what it drew, if anything, goes into the accessible description
    // and is announced to screen readers.
    void tellNews();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<std::uint32_t> m_pixels; // what the canvas draws on, and the picture shows without a copy
    QImage m_picture;
    std::optional<TCanvas> m_canvas;
    std::optional<FieldDescription> m_description; // made with the canvas, told of everything it draws
    TNotice *m_notice;
};
