# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""tests/window.tsv, the window every back end must show, as the Python tests read it."""

import collections
import os

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "window.tsv")
COLUMNS = ["name", "class", "left", "top", "width", "height", "tab order", "caption", "accessible name",
           "accessible description", "click handler"]
Row = collections.namedtuple("Row", "name cls left top width height tab_order caption accessible_name "
                                    "accessible_description handler")


def window(path=TABLE):
    """The window's row and its components' rows, in the table's order. A field written "-" reads as None;
    places, sizes and tab order as numbers."""
    rows = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if line.startswith("# name\t") and line[2:].split("\t") != COLUMNS:
                raise ValueError("%s:%d: the columns are not %s" % (path, number, COLUMNS))
            if not line or line.startswith("#"):
                continue
            fields = [None if field == "-" else field for field in line.split("\t")]
            if len(fields) != len(COLUMNS):
                raise ValueError("%s:%d: %d fields, not %d" % (path, number, len(fields), len(COLUMNS)))
            for n in range(2, 7):
                fields[n] = None if fields[n] is None else int(fields[n])
            rows.append(Row(*fields))
    return rows[0], rows[1:]


def tab_order(components):
    """The components that take the focus, in the order Tab moves through them."""
    return sorted((c for c in components if c.tab_order is not None), key=lambda c: c.tab_order)
