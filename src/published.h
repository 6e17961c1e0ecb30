// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

class TForm;
class TBitBtn;
class TImage;

// A click handler of a form. No handler reads the click's sender, so none is passed.
using TNotifyEvent = void (TForm::*)();
// A form's field that holds a button, or an image control.
using TButtonField = TBitBtn *TForm::*;
using TImageField = TImage *TForm::*;

// What a form class publishes by name, for its layout to be bound to: the fields that hold the layout's
// components and the handlers that its click bindings name. The names are the form file's. Every back end
// binds through this table, so a form class needs nothing of any toolkit to be bound.
struct TPublished
{
    struct Button
    {
        std::string_view name;
        TButtonField field;
    };
    struct Image
    {
        std::string_view name;
        TImageField field;
    };
    struct Method
    {
        std::string_view name;
        TNotifyEvent method;
    };

    std::span<const Button> buttons;
    std::span<const Image> images;
    std::span<const Method> methods;

    // The handler of that name, or null if the form has none.
    TNotifyEvent method(std::string_view name) const;
};
