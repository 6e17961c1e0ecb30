// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11dpi.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// xcb allocates replies with malloc and leaves freeing them to the caller. A null reply is fine:
// unique_ptr does not call its deleter on null.
template<typename T> std::unique_ptr<T, decltype(&std::free)> owned(T *reply)
{
    return {reply, &std::free};
}

// Xft.dpi among the root window's resources, read as Qt reads it: a line "Xft.dpi:" and a positive number.
bool hasXftDpi(xcb_connection_t *connection, xcb_window_t root)
{
    // The length is counted in 4-byte units, so up to 4 MiB are read.
    const auto reply = owned(xcb_get_property_reply(connection,
        xcb_get_property(connection, false, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20), nullptr));
    if (!reply)
        return false;
    // The value has no terminating zero, so its length is passed along.
    const QByteArray resources(
        static_cast<const char *>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get()));
    const QByteArray name("Xft.dpi:");
    for (const QByteArray &line : resources.split('\n')) {
        // toInt() gives 0 for text that is not a whole number, so "Xft.dpi: 96" counts and an
        // empty value does not.
        if (line.startsWith(name) && line.mid(name.size()).trimmed().toInt() > 0)
            return true;
    }
    return false;
}

// A running settings manager is known by its owning the screen's selection, _XSETTINGS_S0 for
// screen 0.
bool hasSettingsManager(xcb_connection_t *connection, int screen)
{
    const QByteArray selection = "_XSETTINGS_S" + QByteArray::number(screen);
    // With true the atom is only looked up, not created; none means that nobody has used the name.
    const auto atom = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, true, selection.size(), selection.constData()), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const auto owner
        = owned(xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

xcb_screen_t *screenNumbered(xcb_connection_t *connection, int number)
{
    // Counts number down to 0 along the list; a number past its end gives null.
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem; xcb_screen_next(&it), --number) {
        if (number == 0)
            return it.data;
    }
    return nullptr;
}

} // namespace

void keepToTheDesktopsDpi()
{
    // Another platform, or a density that the user set for Qt, is left as it is.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((!platform.isEmpty() && !platform.startsWith("xcb")) || qEnvironmentVariableIsSet("QT_FONT_DPI"))
        return;
    int number = 0;
    // Fills in the screen number that DISPLAY names.
    xcb_connection_t *connection = xcb_connect(nullptr, &number);
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_t *screen = screenNumbered(connection, number);
        if (screen && !hasXftDpi(connection, screen->root) && !hasSettingsManager(connection, number))
            qputenv("QT_FONT_DPI", "96");
    }
    // xcb_connect() returns an object even when it fails, and that too must be released here.
    xcb_disconnect(connection);
}
