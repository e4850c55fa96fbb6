"""The page tools a person expects of a browser: find in page, zoom, full
screen, and the sign in the address box for the connection a page came
over. None of them navigates or writes the history file."""
import os
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase
from obre_e2e.pages import page
from obre_e2e.program import version

WORD = "pelican"
FIVE_TIMES = " ".join(f"<p>A {WORD} number {n}.</p><p>filler</p>" for n in range(1, 6))
# The page tells the server its width in CSS pixels whenever it changes.
WIDTH_REPORT = ("<script>function report() { fetch('/width?' + window.innerWidth) }"
                "addEventListener('resize', report); report();</script>")
FULL_SCREEN_BUTTON = ("<button id='b' style='position:fixed;left:0;top:0;width:100%;height:100%'"
                      " onclick='document.documentElement.requestFullscreen()'>Full screen</button>")


class PageTools(ObreTestCase):
    def open_page(self, window, path, title, body):
        self.type_address(window, self.server.add(path, title, body))
        self.input.key("Return")
        return self.obre.window(f"{title} - OBRE")

    def label(self, window, name, timeout=screen.DEFAULT_TIMEOUT):
        return window.get("label", name, timeout)

    def widths(self):
        return [int(r.split("?")[1]) for r in self.server.requests if r.startswith("/width?")]

    def screen_size(self):
        return 1280, 1024

    # Find in page -------------------------------------------------------
    def test_find_counts_matches_and_steps_through_them(self):
        window = self.open_page(self.start_window(), "/words", "Words", FIVE_TIMES)
        history = self.obre.read_setting("history.txt")
        self.input.key("ctrl+f")
        box = window.get("text", "Find in page")
        screen.wait_until(lambda: box.focused, what="the find box to take the keyboard")
        self.input.type(WORD)
        self.label(window, "1 of 5")
        self.input.key("F3")
        self.label(window, "2 of 5")
        self.input.key("Return")
        self.label(window, "3 of 5")
        self.input.key("shift+F3")
        self.label(window, "2 of 5")
        self.input.type("x")
        self.label(window, "No matches")

        self.input.key("Escape")
        screen.wait_until(lambda: window.find("text", "Find in page") is None, what="the find bar to close")
        page_view = window.find(name="Page")
        screen.wait_until(lambda: page_view.focused or any(
            e.focused for e in page_view.descendants()), what="the page to have the keyboard again")
        self.assertEqual(["Words - OBRE"], self.obre.titles())
        self.assertEqual(history, self.obre.read_setting("history.txt"), "finding records nothing")
        self.assertEqual(1, self.server.requests.count("/words"), "finding loads nothing")

    def test_find_bar_buttons(self):
        window = self.open_page(self.start_window(), "/words", "Words", FIVE_TIMES)
        self.input.key("ctrl+f")
        box = window.get("text", "Find in page")
        self.type_into(box, WORD)
        self.label(window, "1 of 5")
        self.click(window, "Previous")
        self.label(window, "5 of 5")
        self.click(window, "Next")
        self.label(window, "1 of 5")
        self.click(window, "Close")
        screen.wait_until(lambda: window.find("text", "Find in page") is None, what="the find bar to close")

    # Zoom --------------------------------------------------------------
    def test_zoom_keys_scale_the_page_and_show_the_zoom(self):
        window = self.open_page(self.start_window(), "/measure", "Measure", WIDTH_REPORT)
        normal = screen.wait_until(lambda: self.widths() and self.widths()[-1], what="the page's width")
        self.assertIsNone(window.find(name="Zoom 110%"))

        self.input.key("ctrl+plus")
        self.label(window, "Zoom 110%")
        screen.wait_until(lambda: abs(self.widths()[-1] - normal / 1.1) <= 2,
                          what=f"the page to be 110% wide ({self.widths()} from {normal})")
        self.input.key("ctrl+equal")
        self.label(window, "Zoom 125%")
        self.input.key("ctrl+minus", "ctrl+minus", "ctrl+minus")
        self.label(window, "Zoom 90%")
        screen.wait_until(lambda: abs(self.widths()[-1] - normal / 0.9) <= 2,
                          what=f"the page to be 90% wide ({self.widths()} from {normal})")

        self.input.key("ctrl+0")
        screen.wait_until(lambda: self.widths()[-1] == normal, what="the page at its own size again")
        screen.wait_until(lambda: window.find(name="Zoom 90%") is None and window.find(name="Zoom 100%") is None,
                          what="the zoom text to go")
        # The other panels keep their texts.
        for text in ("OBRE " + version(), "Html Mode"):
            self.assertIsNotNone(window.find("label", text), text)

    def test_zoom_holds_for_the_next_page_of_the_window_only(self):
        self.start_windows(2)
        screen.wait_until(lambda: self.input.focused_window_title() == "Home Page - OBRE",
                          what="a window to take the keyboard")
        self.input.key("ctrl+plus", "ctrl+plus")
        zoomed = screen.wait_until(lambda: [w for w in self.obre.browser_windows() if w.find(name="Zoom 125%")],
                                   what="one window at 125%")
        self.assertEqual(1, len(zoomed), "the other window keeps its own zoom")
        first = self.open_page(zoomed[0], "/measure", "Measure", WIDTH_REPORT)
        self.label(first, "Zoom 125%")
        widths = screen.wait_until(lambda: self.widths(), what="the page's width")
        self.assertEqual(1, len([w for w in self.obre.browser_windows() if w.find(name="Zoom 125%")]))
        # The new page came at 125%: at its own size it is 1.25 times as wide.
        self.input.key("ctrl+0")
        screen.wait_until(lambda: len(self.widths()) > len(widths), what="the page at its own size")
        self.assertAlmostEqual(self.widths()[-1] / widths[0], 1.25, delta=0.02)

    # Full screen -------------------------------------------------------
    def covers_screen(self, window):
        x, y, width, height = window.extents()
        return (x, y, width, height) == (0, 0, *self.screen_size())

    def test_f11_toggles_full_screen(self):
        window = self.start_window()
        before = window.extents()
        self.assertFalse(self.covers_screen(window))
        self.input.key("F11")
        screen.wait_until(lambda: self.covers_screen(window), what=f"the window to cover the screen ({window.extents()})")
        self.input.key("F11")
        screen.wait_until(lambda: window.extents()[2:] == before[2:] and not self.covers_screen(window),
                          what=f"the window back at its size {before} ({window.extents()})")

    def test_a_page_asks_for_full_screen_and_escape_leaves_it(self):
        window = self.open_page(self.start_window(), "/full", "Full", FULL_SCREEN_BUTTON)
        before = window.extents()
        history = self.obre.read_setting("history.txt")
        page_view = window.get(name="Page")
        x, y, width, height = page_view.extents()
        self.input.click_at(x + width // 2, y + height // 2)
        screen.wait_until(lambda: self.covers_screen(window), what=f"the window to cover the screen ({window.extents()})")
        # The page alone fills it: no toolbar or status bar around it.
        screen.wait_until(lambda: self.covers_screen(page_view), what=f"the page to fill the screen ({page_view.extents()})")
        self.input.key("Escape")
        screen.wait_until(lambda: window.extents()[2:] == before[2:] and not self.covers_screen(window),
                          what=f"the window back at its size {before} ({window.extents()})")
        self.assertEqual(history, self.obre.read_setting("history.txt"))

    # The connection sign -----------------------------------------------
    def test_address_box_tells_a_plain_http_page_is_not_secure(self):
        window = self.start_window()
        box = self.address_box(window)
        screen.wait_until(lambda: box.accessible.get_description() == "Not secure",
                          what="the address box to say the page is not secure")
        self.assertIsNotNone(window.get("push button", "Not secure"))

        path = os.path.join(self.workdir, "local.html")
        with open(path, "w", encoding="utf-8") as f:
            f.write(page("Local Page", "<p>on this machine</p>"))
        self.type_address(window, path)
        self.input.key("Return")
        self.obre.window("Local Page - OBRE")
        screen.wait_until(lambda: box.accessible.get_description() == "",
                          what="a local page to carry no sign")
        self.assertIsNone(window.find("push button", "Not secure"))


if __name__ == "__main__":
    unittest.main()
