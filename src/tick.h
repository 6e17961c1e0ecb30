// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

namespace tick {

using Source = std::function<std::uint32_t()>;

// Milliseconds since the system started, truncated to 32 bits (it wraps after about 49.7 days).
std::uint32_t count();

// The system's own count, whatever source is in use.
std::uint32_t systemCount();

// The count for a reading of a clock in seconds and nanoseconds: its whole milliseconds, truncated to 32 bits.
std::uint32_t fromClock(std::int64_t seconds, std::int64_t nanoseconds);

// Makes count() ask source instead of the system, and returns the source it replaced. For tests.
Source replaceSource(Source source);

} // namespace tick
