// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowsystem.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QtMessageHandler qtHandler = nullptr;
QString platformTried;

// The platform Qt will ask for: its -platform option, else QT_QPA_PLATFORM, else its own default.
QString requestedPlatform(int argc, char *argv[])
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return QStringLiteral("\"%1\" (the -platform option)").arg(QString::fromLocal8Bit(argv[i + 1]));
    }
    if (const QString name = qEnvironmentVariable("QT_QPA_PLATFORM"); !name.isEmpty())
        return QStringLiteral("\"%1\" (QT_QPA_PLATFORM)").arg(name);
    return QStringLiteral("Qt's default: X11 (xcb), or Wayland in a Wayland session");
}

QString variable(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QStringLiteral("%1 is not set").arg(QLatin1String(name))
                           : QStringLiteral("%1=%2").arg(QLatin1String(name), value);
}

QString reason(const QString &qtMessage)
{
    QString text
        = QStringLiteral("darnovik: cannot open a window: no window system could be reached.\n"
                         "  Platform tried: %1\n"
                         "  Display: %2, %3\n"
                         "Start it from a desktop session, or set DISPLAY to a running X server, WAYLAND_DISPLAY to a "
                         "running Wayland compositor, or QT_QPA_PLATFORM to another platform.\n")
              .arg(platformTried, variable("DISPLAY"), variable("WAYLAND_DISPLAY"));
    // Qt's own message ends with the platforms that are installed, which is worth keeping.
    if (const qsizetype available = qtMessage.indexOf(QStringLiteral("Available platform plugins")); available >= 0)
        text += qtMessage.mid(available).trimmed() + u'\n';
    return text;
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt reports an unreachable window system with this fatal message and then aborts, dumping core.
    if (type == QtFatalMsg && message.contains(QStringLiteral("no Qt platform plugin could be initialized"))) {
        std::fputs(reason(message).toLocal8Bit().constData(), stderr);
        std::exit(EXIT_FAILURE);
    }
    qtHandler(type, context, message);
}

} // namespace

void failCleanlyWithoutWindowSystem(int argc, char *argv[])
{
    platformTried = requestedPlatform(argc, argv);
    qtHandler = qInstallMessageHandler(handleMessage);
}
