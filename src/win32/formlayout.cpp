// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "formlayout.h"

#include <windows.h>

#include <charconv>

namespace {

// The fields of one line, split at each tab.
std::vector<std::string_view> fields(std::string_view line)
{
    // Empty fields are kept: n tabs give n + 1 fields, and an empty line gives one empty field, so
    // the caller can always read f[0].
    std::vector<std::string_view> result;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        result.push_back(line.substr(start, tab == line.npos ? line.npos : tab - start));
        if (tab == line.npos)
            return result;
        start = tab + 1;
    }
}

bool number(std::string_view text, int &value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole field: "12" passes, while "12px" and an empty field do not.
    return error == std::errc() && end == text.data() + text.size();
}

// A form or component record (fields from the class on), or none if it is not one.
std::optional<TComponentLayout> component(const std::vector<std::string_view> &f, std::size_t count)
{
    // The exact count makes the indexing below valid: 8 fields reach f[7], the 11 of a component
    // reach f[10]. f[0] is the kind of record, which parse() has checked.
    if (f.size() != count)
        return std::nullopt;
    TComponentLayout c;
    c.className = f[1];
    c.name = f[2];
    if (!number(f[3], c.left) || !number(f[4], c.top) || !number(f[5], c.width) || !number(f[6], c.height))
        return std::nullopt;
    c.caption = f[7];
    if (count > 8) {
        c.accessibleName = f[8];
        c.accessibleDescription = f[9];
        c.onClick = f[10];
    }
    return c;
}

} // namespace

std::optional<TFormLayout> TFormLayout::parse(std::string_view text)
{
    // Records must come as one form, then any number of components, then one tab line, with
    // nothing after it. The views in the result point into text, which must outlive them.
    TFormLayout layout;
    bool haveForm = false;
    bool haveTabs = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == text.npos)
            return std::nullopt; // every record ends its line
        const std::vector<std::string_view> f = fields(text.substr(0, end));
        text.remove_prefix(end + 1);
        if (f[0] == "form" && !haveForm) {
            const auto form = component(f, 8);
            if (!form)
                return std::nullopt;
            layout.form = *form;
            haveForm = true;
        } else if (f[0] == "component" && haveForm && !haveTabs) {
            const auto c = component(f, 11);
            if (!c)
                return std::nullopt;
            layout.components.push_back(*c);
        } else if (f[0] == "tab" && haveForm && !haveTabs) {
            // A line with just "tab" is valid and gives an empty order.
            layout.tabOrder.assign(f.begin() + 1, f.end());
            haveTabs = true;
        } else {
            return std::nullopt;
        }
    }
    // A tab line is accepted only after the form, so this check covers a missing form too.
    if (!haveTabs)
        return std::nullopt;
    return layout;
}

std::optional<TFormLayout> TFormLayout::load()
{
    const HMODULE program = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(program, L"TFORM1", RT_RCDATA);
    const HGLOBAL loaded = found ? LoadResource(program, found) : nullptr;
    const void *bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return std::nullopt;
    // The size goes along because the resource's bytes need not end in a NUL.
    return parse({static_cast<const char *>(bytes), SizeofResource(program, found)});
}

std::vector<wchar_t> widen(std::string_view utf8)
{
    const int size = int(utf8.size());
    // Given an explicit length, Windows counts no terminator; the extra element, zero from the
    // start, is it. "OK" gives 3 elements, an empty text 1.
    std::vector<wchar_t> text(std::size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)) + 1);
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), int(text.size()));
    return text;
}
