// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "dpi.h"

void TApplication::Initialize()
{
    dpi::becomeAware();
}

int TApplication::Run()
{
    const HWND window = m_mainForm->Handle();
    if (!window) {
        MessageBoxW(nullptr, m_mainForm->failure().data(), m_mainForm->caption().data(), MB_OK | MB_ICONERROR);
        m_mainForm.reset();
        return 1;
    }
    ShowWindow(window, SW_SHOWDEFAULT);
    UpdateWindow(window);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        handle(message);
    m_terminated = true;
    m_mainForm.reset();
    return int(message.wParam); // PostQuitMessage's, when the window closed
}

void TApplication::ProcessMessages()
{
    MSG message;
    while (!m_terminated && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            m_terminated = true;
        else
            handle(message);
    }
}

void TApplication::handle(const MSG &message)
{
    // A held key presses once: the dialog manager would turn each repeated Enter into another click.
    if (message.message == WM_KEYDOWN && (message.lParam & (1 << 30)))
        return;
    if (m_mainForm && m_mainForm->Handle() && IsDialogMessageW(m_mainForm->Handle(), const_cast<MSG *>(&message)))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}
