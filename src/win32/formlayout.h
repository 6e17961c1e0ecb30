// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The form's layout as the build stores it in the program, the resource TFORM1 (res/form_resource.py
// describes its format). The texts are UTF-8 and point into the resource, which lasts as long as the
// program.
struct TComponentLayout
{
    std::string_view className;
    std::string_view name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string_view caption; // the form's title, for the form
    std::string_view accessibleName;
    std::string_view accessibleDescription;
    std::string_view onClick;
};

struct TFormLayout
{
    TComponentLayout form;
    std::vector<TComponentLayout> components;
    std::vector<std::string_view> tabOrder;

    // The layout in the text given, or none if the text is not one.
    static std::optional<TFormLayout> parse(std::string_view text);
    // The layout the program carries as TFORM1, or none if it has none or it is damaged.
    static std::optional<TFormLayout> load();
};

// A text of the layout as Windows takes it: UTF-16, NUL-terminated.
std::vector<wchar_t> widen(std::string_view utf8);
