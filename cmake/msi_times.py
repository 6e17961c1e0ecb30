#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gives an MSI's summary the time SOURCE_DATE_EPOCH for its creation and last save, which wixl stamps with
the time of the build, so that two builds of one commit give the same bytes. The summary stores each as a
FILETIME property (type VT_FILETIME, 0x40); the two that lie within a day of now are those.

Usage: msi_times.py FILE.msi
"""

import os
import struct
import sys
import time

VT_FILETIME = b"\x40\x00\x00\x00"
EPOCH_1601 = 11644473600  # seconds from FILETIME's origin to Unix's


def main():
    path = sys.argv[1]
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        return
    with open(path, "rb") as msi:
        data = bytearray(msi.read())
    stamp = struct.pack("<Q", (int(epoch) + EPOCH_1601) * 10_000_000)
    found = []
    at = data.find(VT_FILETIME)
    while at >= 0:
        (filetime,) = struct.unpack_from("<Q", data, at + 4)
        if abs(filetime / 10_000_000 - EPOCH_1601 - time.time()) < 86400:
            found.append(at + 4)
        at = data.find(VT_FILETIME, at + 1)
    if len(found) != 2:
        sys.exit("%s: %d times of the build found in the summary, not 2" % (path, len(found)))
    for at in found:
        data[at:at + 8] = stamp
    with open(path, "wb") as msi:
        msi.write(data)


if __name__ == "__main__":
    main()
