"""The browser window as a person meets it: every control within reach and
in the Tab order, windows that can be told apart, typing that page events
leave alone, addresses the engine cannot take, and the end of the program."""
import time
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase

FIRST_ROW = ["Go", "New", "Home", "Access Ombrel's Bookmark", "Options", "About"]
BUTTONS = ["Back", "Forward", "Stop", "Refresh", *FIRST_ROW, "Open File", "Save File", "Text"]


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


class Window(ObreTestCase):
    def test_every_button_of_the_first_row_can_be_seen(self):
        window = self.start_window()
        for name in FIRST_ROW:
            with self.subTest(name):
                self.assertTrue(inside(self.button(window, name).extents(), window.extents()),
                                f"{name} lies within the window")

    def test_windows_opened_together_step_aside_and_the_last_has_the_keyboard(self):
        self.start_windows(3)
        windows = screen.wait_until(lambda: len(self.obre.browser_windows()) == 3 and self.obre.browser_windows())
        places = {w.extents()[:2] for w in windows}
        self.assertEqual(3, len(places), f"three different places: {places}")
        # Each window steps aside from the one before: the last one opened
        # lies furthest along, in front, with the keyboard.
        last = max(windows, key=lambda w: w.extents()[:2])
        screen.wait_until(lambda: last.active, what="the last window opened to be the active one")
        time.sleep(1)
        self.assertEqual([True], [w.active for w in windows if w.active], "one active window")
        self.assertTrue(last.active, "the last window opened keeps the keyboard")

    def test_tab_goes_through_every_control_in_reading_order(self):
        window = self.start_window()
        self.input.click(self.address_box(window))
        reached = []  # (name, x, y) of each control Tab gives the keyboard
        for _ in range(30):
            self.input.key("Tab")
            time.sleep(0.1)
            # The page's document keeps a focus of its own inside the page.
            controls = [e for e in window.descendants() if e.focused and e.role != "document web"]
            reached.append((controls[-1].name, *controls[-1].extents()[:2]) if controls else ("the page", 0, 0))
        names = [name for name, _, _ in reached]
        for name in BUTTONS + ["Page", "Address"]:
            self.assertIn(name, names)
        # One round, from the address box to the page: each control lies
        # right of the one before on the same row, or on a lower row.
        round_trip = [("Address", *self.address_box(window).extents()[:2])] + reached[:names.index("Page")]
        for (name_a, xa, ya), (name_b, xb, yb) in zip(round_trip, round_trip[1:]):
            same_row = abs(yb - ya) <= 8
            self.assertTrue((same_row and xb > xa) or yb > ya + 8, f"{name_b} comes after {name_a} in {names}")

    def test_focus_comes_back_after_a_message_box(self):
        self.obre.write_system("psset1.dat", b'"true"\r\n')
        window = self.start_window()
        self.type_address(window, "www.nude.com")
        self.input.key("Return")
        self.answer(self.message_box("Site Not Allowed!"))
        box = self.address_box(window)
        screen.wait_until(lambda: box.focused, what="the address box to have the keyboard again")
        self.input.type("x")
        screen.wait_until(lambda: box.text == "www.nude.comx", what="typing to go on in the address box")

    def test_page_events_leave_a_typed_address_alone(self):
        # The page goes on raising events (title changes) after it has loaded.
        ticker = "<script>let n = 0; setInterval(() => document.title = 'Ticker ' + (++n), 300)</script>"
        window = self.start_window()
        self.type_address(window, self.server.add("/ticker", "Ticker", ticker))
        self.input.key("Return")
        screen.wait_until(lambda: any(t.startswith("Ticker ") for t in self.obre.titles()), what="the ticking page")
        typed = self.server.url("/two")
        self.type_address(window, typed)
        time.sleep(1.5)
        self.assertEqual(typed, self.address_box(window).text)

    def test_an_address_the_engine_cannot_take_ends_its_load(self):
        window = self.start_window()
        for text in ("two words.com", "a..b", "javascript:alert(1).x"):
            with self.subTest(text):
                self.type_address(window, text)
                self.input.key("Return")
                progress = window.find_all("progress bar", "Page loading progress", showing=False)[0]
                screen.wait_until(lambda: not progress.showing, what="the progress bar to go away")
                self.assertTrue(self.address_box(window).showing)

    def test_new_refuses_an_address_holding_a_double_quote(self):
        window = self.start_window()
        self.server.add("/a", "Wrong Site")
        self.type_address(window, self.server.url('/a"b'))
        self.click(window, "New")
        self.answer(self.message_box('An address holding a double quote (") cannot be opened in a new window.'))
        time.sleep(1)
        self.assertEqual(["Home Page - OBRE"], self.obre.titles())
        self.assertNotIn("/a", self.server.requests)

    def test_the_program_ends_when_its_last_window_goes(self):
        window = self.start_window()
        self.click(window, "Options")
        options = self.obre.window("Options")
        # Where the dialog leaves the address box in sight.
        x, y, _, height = window.get("text", "Address").extents()
        self.input.click_at(x + 20, y + height // 2)
        self.input.key("ctrl+w")
        screen.wait_until(lambda: not self.obre.browser_windows(), what="the browser window to close")
        self.assertTrue(self.obre.running(), "the options dialog is still on screen")
        self.click(options, "Confirm")
        self.answer(self.message_box("Options Saved!"))
        self.obre.wait_for_exit()


if __name__ == "__main__":
    unittest.main()
