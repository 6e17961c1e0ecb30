#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running program's accessibility tree through AT-SPI, as a screen reader does, and checks the
names, roles and descriptions it announces. Needs a session bus: run it under dbus-run-session.

Usage: dbus-run-session -- atspi_tree.py PROGRAM
"""

import os
import sys

import pyatspi

from xsession import Session, fail, poll

EXPECTED = [  # (role, name, description), in the window's order
    ("frame", "Дарновик", ""),
    ("image", "Поле", "Мишень в центре поля, красная отметка — начальное положение объекта, чёрные кружки — где он оказался"),
    ("push button", "Управляемый объект и мишень", ""),
    ("push button", "Вверх", "Сдвинуть объект на один пиксель вверх"),
    ("push button", "Вниз", "Сдвинуть объект на один пиксель вниз"),
    ("push button", "Влево", "Сдвинуть объект на один пиксель влево"),
    ("push button", "Вправо", "Сдвинуть объект на один пиксель вправо"),
    ("push button", "Результат", ""),
]


def application(name):
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.name == name:
            return candidate
    return None


def walk(node, depth=0):
    yield depth, node
    for child in node:
        yield from walk(child, depth + 1)


def main():
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        fail("no session bus; run this under dbus-run-session")
    # Qt joins the accessibility bus when a screen reader says so, or when told to always.
    environment = {"DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"],
                   "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
    with Session(sys.argv[1:], environment=environment) as session:
        app = poll(lambda: application("darnovik"), "the program on the accessibility bus", session.timeout)
        frame = poll(lambda: app.childCount and app[0], "its window on the accessibility bus", session.timeout)
        found = []
        for depth, node in walk(frame):
            entry = (node.getRoleName(), node.name, node.description)
            found.append(entry)
            print("  " * depth + "%s %r%s" % (entry[0], entry[1], " — " + entry[2] if entry[2] else ""))
        if found != EXPECTED:
            fail("the tree differs from what it should announce")
        session.close()


if __name__ == "__main__":
    main()
