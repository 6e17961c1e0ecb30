// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Qt 5 on X11 scales by the X screen's physical DPI where the desktop has chosen none, a fraction such as
// 1.04 under a server that reports 100 dpi; Qt 6 keeps to 96 dpi there. Where the X server holds no Xft.dpi
// resource and runs no settings manager (whose Xft/DPI Qt reads too), this has Qt 5 keep to 96 dpi as well.
// Call it before the QApplication is made.
void keepToTheDesktopsDpi();
