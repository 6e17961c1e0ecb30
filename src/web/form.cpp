// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms.h"

void TForm::click(std::string_view handler)
{
    if (const TNotifyEvent method = m_published->method(handler))
        (this->*method)();
}

void TForm::loadLayout(const TPublished &published)
{
    m_published = &published;
    for (const TPublished::Button &button : published.buttons)
        this->*button.field = m_buttons.emplace_back(std::make_unique<TBitBtn>()).get();
    for (const TPublished::Image &image : published.images)
        this->*image.field = m_images.emplace_back(std::make_unique<TImage>()).get();
}
