#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints which cursor the mouse shows now (the X server's serial of its image) and its height in pixels,
from its top to its bottom ink."""

from Xlib import display

screen = display.Display()
screen.xfixes_query_version()
image = screen.xfixes_get_cursor_image(screen.screen().root)
inked = [y for y in range(image.height)
         if any(image.cursor_image[y * image.width + x] >> 24 for x in range(image.width))]
print(image.cursor_serial, inked[-1] - inked[0] + 1 if inked else 0)
