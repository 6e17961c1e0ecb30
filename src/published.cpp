// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "published.h"

TNotifyEvent TPublished::method(std::string_view name) const
{
    for (const Method &entry : methods) {
        if (entry.name == name)
            return entry.method;
    }
    return nullptr;
}
