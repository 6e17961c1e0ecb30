// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms.h"

// Binds the form's component fields to objects the form owns and runs its handlers by name;
// loadLayout() must come first, as click() looks names up in the table it keeps.
void TForm::click(std::string_view handler)
{
    if (const TNotifyEvent method = m_published->method(handler))
        (this->*method)();
}

void TForm::loadLayout(const TPublished &published)
{
    m_published = &published;
    // Both vectors get their full size before addresses are taken: growing them later could move
    // the elements and leave the fields dangling.
    m_buttons.resize(published.buttons.size());
    m_images.resize(published.images.size());
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        this->*published.buttons[i].field = &m_buttons[i];
    for (std::size_t i = 0; i < m_images.size(); ++i)
        this->*published.images[i].field = &m_images[i];
}
