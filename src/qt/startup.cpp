// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "unit1.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QIcon>

namespace {

// The sizes a window system shows a window's own icon at. The larger ones, for launchers and docks, come
// from the icon theme through the desktop entry; decoding them here would add about a seventh to start-up.
QIcon windowIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/darnovik-%1.png").arg(size), QSize(size, size));
    return icon;
}

// Screen readers should meet the main window as a window and the field as a picture, not as empty panes, and
// the field's notice as a notification, which they speak when it is shown.
QAccessibleInterface *accessibleWithRole(const QString &className, QObject *object)
{
    if (!object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TForm"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("TImage"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("TNotice"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

} // namespace

void initializeApplication()
{
    // Qt appends the display name to every window title unless the two are equal.
    QApplication::setApplicationDisplayName(QStringLiteral("Дарновик"));
    QGuiApplication::setDesktopFileName(QStringLiteral(DARNOVIK_APP_ID));
    QApplication::setWindowIcon(windowIcon());
    static const bool rolesInstalled = (QAccessible::installFactory(accessibleWithRole), true);
    Q_UNUSED(rolesInstalled);
}

std::unique_ptr<TForm1> startApplication()
{
    initializeApplication();

    auto window = std::make_unique<TForm1>();
    Form1 = window.get();
    window->show();
    return window;
}
