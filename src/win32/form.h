// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bitbtn.h"
#include "image.h"
#include "published.h"

#include <windows.h>

#include <memory>
#include <vector>

// A top-level window of its own class, built from the layout the program carries (TFORM1): resizable and
// maximisable, its components in place whatever its size, on the system's button face colour. Closing it
// ends the program's message loop.
class TForm
{
public:
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;
    virtual ~TForm();

    // The window; null if it could not be made.
    HWND Handle() const { return m_handle; }
    // Why the window could not be made, NUL-terminated; empty if it was.
    const std::vector<wchar_t> &failure() const { return m_failure; }
    // The form's title, NUL-terminated.
    const std::vector<wchar_t> &caption() const { return m_caption; }

protected:
    TForm() = default;

    // Creates the window and the components the layout lists, puts each in the published field of its name,
    // and binds each button's click to the published handler its OnClick names. The window stays hidden.
    void loadLayout(const TPublished &published);

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool createComponent(const TComponentLayout &layout, const TPublished &published);
    void scaleTo(int dpi);
    void setIcons(int dpi);
    void fail(std::vector<wchar_t> why);
    TBitBtn *button(HWND handle) const;

    HWND m_handle = nullptr;
    HWND m_focus = nullptr; // the control that had the focus when the window was last active
    HFONT m_font = nullptr;
    HICON m_icons[2] = {nullptr, nullptr}; // small, big
    std::vector<wchar_t> m_caption;
    std::vector<wchar_t> m_failure;
    std::vector<std::unique_ptr<TBitBtn>> m_buttons;
    std::vector<std::unique_ptr<TImage>> m_images;
};
