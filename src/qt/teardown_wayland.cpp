// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teardown.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#endif

#include <wayland-client.h>

// Works around a hang on closing in Qt's Wayland plug-in, 6.4 and 6.8 alike. Its event thread polls the
// connection after the main thread has prepared a read for it (wl_display_prepare_read) and woken it. When
// the application is destroyed right after such a wake-up, before the event thread has looked, the thread
// sees only "quit" and ends without reading or cancelling that read. libwayland then counts a reader
// that never comes, and the plug-in's second event thread, for frame callbacks, waits for it in
// wl_display_read_events for ever, while the main thread waits for that thread to end.
//
// A round trip of our own settles it: it reads only after every prepared reader has read or cancelled,
// so when it returns the event thread has taken up its read, and nothing is left to prepare another.
// It runs on a queue of its own, so that none of the plug-in's handlers runs this late.
//
// The event thread may still post to the main thread after that: the round trip's reply wakes it, and
// it asks for the events it read to be dispatched. The plug-in stops its threads only in ~QWaylandDisplay,
// when ~QGuiApplicationPrivate deletes the platform integration, but the application deletes its event
// dispatcher before, as one of its children in ~QObject. A post that has read the dispatcher from the
// main thread's data before ~QCoreApplication cleared it then wakes a dispatcher half destroyed, and
// crashes. Taken from the application, the dispatcher outlives it: such a post wakes a whole one, later
// posts find none, and by the time the application is gone the plug-in's threads have ended.

// The connection, through Qt's public native interface from 6.5 on; 6.4 has only the private one.
static wl_display *waylandDisplay()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    return static_cast<wl_display *>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
#else
    const auto *wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland ? wayland->display() : nullptr;
#endif
}

std::unique_ptr<QObject> settleWindowSystem()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    wl_display *display = waylandDisplay();
    if (!display)
        return nullptr;
    wl_event_queue *queue = wl_display_create_queue(display);
    wl_display_roundtrip_queue(display, queue);
    wl_event_queue_destroy(queue);

    QAbstractEventDispatcher *dispatcher = QCoreApplication::eventDispatcher();
    dispatcher->setParent(nullptr);
    return std::unique_ptr<QObject>(dispatcher);
}
