// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The components a form is made of, on Windows' own windows, buttons and GDI.
#include "application.h"
#include "bitbtn.h"
#include "form.h"
#include "image.h"
