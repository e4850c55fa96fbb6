"""Input through the X server only (XTest, by xdotool): what a person's
keyboard and mouse send."""
import subprocess
import time


class Input:
    def __init__(self, env):
        self.env = env

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True, timeout=30)

    def key(self, *keys):
        """Presses keys by X name, e.g. "Return", "Tab", "ctrl+a"."""
        for k in keys:
            self._xdotool("key", "--clearmodifiers", k)
            time.sleep(0.05)

    def type(self, text):
        self._xdotool("type", "--delay", "15", "--", text)

    def focused_window_title(self):
        """The title of the window that has the X keyboard focus."""
        out = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], env=self.env,
                             capture_output=True, text=True, timeout=30)
        return out.stdout.strip() if out.returncode == 0 else None

    def click_at(self, x, y, button=1):
        self._xdotool("mousemove", "--sync", str(x), str(y))
        self._xdotool("click", str(button))

    def move_to(self, x, y):
        self._xdotool("mousemove", "--sync", str(x), str(y))

    def wheel_with_ctrl(self, x, y, notches):
        """Turns the mouse wheel over (x, y) with Ctrl held: up for notches > 0."""
        self.move_to(x, y)
        self._xdotool("keydown", "ctrl")
        try:
            for _ in range(abs(notches)):
                self._xdotool("click", "4" if notches > 0 else "5")
                time.sleep(0.05)
        finally:
            self._xdotool("keyup", "ctrl")

    def click(self, element):
        """Clicks the middle of an accessible element."""
        x, y, width, height = element.extents()
        if width <= 0 or height <= 0:
            raise AssertionError(f"{element} has no place on screen to click")
        self.click_at(x + width // 2, y + height // 2)
