// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas.h"

// How the field is laid onto the device pixels of a high-density screen, the same on every back end: the
// picture covers the device pixels between its rounded edges, and each of them shows the picture pixel
// under its centre, without blending.
namespace magnify {

// Where an edge at logical coordinate `logical` lies in device pixels at the scale numerator / denominator:
// the nearest device edge, a half rounded up. Each edge is rounded, not each size.
int deviceEdge(int logical, int numerator, int denominator);

// Which of `pictureLength` picture pixels covers the centre of device pixel i, when the picture is stretched
// over `deviceLength` device pixels; a centre on the line between two shows the latter.
int pixelUnder(int i, int deviceLength, int pictureLength);

// Writes into `out` the part of the picture magnified onto wholeWidth × wholeHeight device pixels that starts
// at device pixel (left, top) of the magnified picture and is out.width × out.height pixels large.
void magnify(const TSurface &picture, int wholeWidth, int wholeHeight, int left, int top, const TSurface &out);

} // namespace magnify
