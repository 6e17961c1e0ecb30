// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program is built without exceptions. Where GCC's C++ library would throw one (memory exhausted, a
// length past a container's limits, an empty std::function called), the program ends at once instead, as
// with a failed check. Defined here, the library's own versions stay out of the executable, and with them
// the exception machinery, the terminate handler and its demangler: some 200 KB of the 260 KB a static
// link would bring.

#include <cstdlib>
#include <new>

namespace std {

[[noreturn]] void __throw_bad_alloc()
{
    std::abort();
}

[[noreturn]] void __throw_bad_array_new_length()
{
    std::abort();
}

[[noreturn]] void __throw_length_error(const char *)
{
    std::abort();
}

[[noreturn]] void __throw_out_of_range_fmt(const char *, ...)
{
    std::abort();
}

[[noreturn]] void __throw_bad_function_call()
{
    std::abort();
}

} // namespace std

// The replaceable allocation functions, with no exception to throw when memory runs out.
void *operator new(std::size_t size)
{
    if (void *memory = std::malloc(size ? size : 1))
        return memory;
    std::abort();
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}
