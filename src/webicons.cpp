// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Built into the web page only. A static QApplication registers the common style's standard icons, 0.39 MB
// of pictures for message boxes, file dialogs and item views, which the page does not have. Defined here,
// this registration is taken instead of the one that would pull the pictures into the link; should Qt ever
// need more of that resource, the link fails on a duplicate symbol rather than losing anything quietly.
int qInitResources_qstyle()
{
    return 1;
}
