"""Drives the real OBRE program the way a person uses it: a virtual X display
with a window manager, input through the X server only, the screen read
through the accessibility tree."""
