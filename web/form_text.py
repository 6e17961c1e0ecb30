#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes every string of a Qt Designer form into a text file: the characters the page's font must hold.

Usage: form_text.py FORM.ui OUTPUT.txt
"""

import sys
import xml.etree.ElementTree as ElementTree

form, output = sys.argv[1:]
with open(output, "w", encoding="utf-8") as text:
    text.write("".join(string.text or "" for string in ElementTree.parse(form).iter("string")))
