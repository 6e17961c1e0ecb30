// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's handlers and its table of names, shared by every back end: each handler draws through
// the field's canvas alone.
#include "unit1.h"

#include "random.h"
#include "tick.h"

// Keeps one trial in the two globals X1 and Y1, which the handlers share. BitBtn1Click() reseeds,
// sets both and paints the opening picture; the four arrow handlers change one coordinate each and
// leave the canvas alone; BitBtn6Click() reads both to draw the result. The constructor passes the
// table from published() to loadLayout(), and a handler that draws needs the Image1 this binds.
TForm1 *Form1 = nullptr;
std::int32_t X1 = 0;
std::int32_t Y1 = 0;

namespace {

constexpr std::uint32_t fieldSize = 200;
constexpr TBox wholeField{0, 0, fieldSize, fieldSize};
constexpr TBox targetRing{80, 80, 120, 120};

// The 6 × 6 box of the start marker and the result disc around the object.
TBox objectBox()
{
    // Widened before the subtraction, as the position may stand at a 32-bit limit: X1 = 2147483647
    // gives a right edge of 2147483650, where 32-bit arithmetic would overflow.
    return {std::int64_t{X1} - 3, std::int64_t{Y1} - 3, std::int64_t{X1} + 3, std::int64_t{Y1} + 3};
}

// One step in 32-bit two's-complement arithmetic: past either limit the position wraps around.
std::int32_t stepped(std::int32_t coordinate, std::int32_t step)
{
    // Signed overflow is undefined, unsigned addition wraps: a step of -1 becomes 0xFFFFFFFF, so 0
    // goes to -1, and 2147483647 plus 1 goes to -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(coordinate) + static_cast<std::uint32_t>(step));
}

} // namespace

TForm1::TForm1()
{
    loadLayout(published());
}

TForm1::~TForm1()
{
    // Another window may have taken the global over; only this window's own pointer is cleared.
    if (Form1 == this)
        Form1 = nullptr;
}

const TPublished &TForm1::published()
{
    using Form = TForm1;
    // The casts turn TForm1's members into members of the base form, so the table fits TForm1
    // objects alone. It is static because the form may keep its address.
    static const TPublished::Button buttons[] = {
        {"BitBtn1", static_cast<TButtonField>(&Form::BitBtn1)},
        {"BitBtn2", static_cast<TButtonField>(&Form::BitBtn2)},
        {"BitBtn3", static_cast<TButtonField>(&Form::BitBtn3)},
        {"BitBtn4", static_cast<TButtonField>(&Form::BitBtn4)},
        {"BitBtn5", static_cast<TButtonField>(&Form::BitBtn5)},
        {"BitBtn6", static_cast<TButtonField>(&Form::BitBtn6)},
    };
    static const TPublished::Image images[] = {
        {"Image1", static_cast<TImageField>(&Form::Image1)},
    };
    static const TPublished::Method methods[] = {
        {"BitBtn1Click", static_cast<TNotifyEvent>(&Form::BitBtn1Click)},
        {"BitBtn2Click", static_cast<TNotifyEvent>(&Form::BitBtn2Click)},
        {"BitBtn3Click", static_cast<TNotifyEvent>(&Form::BitBtn3Click)},
        {"BitBtn4Click", static_cast<TNotifyEvent>(&Form::BitBtn4Click)},
        {"BitBtn5Click", static_cast<TNotifyEvent>(&Form::BitBtn5Click)},
        {"BitBtn6Click", static_cast<TNotifyEvent>(&Form::BitBtn6Click)},
    };
    static const TPublished table{buttons, images, methods};
    return table;
}

void TForm1::BitBtn1Click()
{
    TCanvas &canvas = Image1->canvas();
    canvas.brush = {clWhite, bsSolid};
    // Wipes the marker and discs of the previous trial.
    canvas.fillRect(wholeField);

    // The seed alone decides the start: two presses at the same count give the same one. X1 takes
    // the first output and Y1 the second, each 0 to 199; an output of 0x80000000 gives 100.
    rng::reseed(tick::count());
    X1 = static_cast<std::int32_t>(rng::below(fieldSize));
    Y1 = static_cast<std::int32_t>(rng::below(fieldSize));

    canvas.brush = {clRed, bsSolid};
    canvas.ellipse(objectBox());
    // The clear brush leaves the ring's inside unpainted, so a red marker there stays visible.
    canvas.brush = {clBlack, bsClear};
    canvas.ellipse(targetRing);
}

void TForm1::BitBtn2Click()
{
    Y1 = stepped(Y1, -1);
}

void TForm1::BitBtn3Click()
{
    Y1 = stepped(Y1, +1);
}

void TForm1::BitBtn4Click()
{
    X1 = stepped(X1, -1);
}

void TForm1::BitBtn5Click()
{
    X1 = stepped(X1, +1);
}

void TForm1::BitBtn6Click()
{
    TCanvas &canvas = Image1->canvas();
    // Set anew, since BitBtn1Click() leaves a clear brush behind. Nothing is erased, so the red
    // start marker stays for comparison.
    canvas.brush = {clBlack, bsSolid};
    canvas.ellipse(objectBox());
}
