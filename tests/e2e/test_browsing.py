"""Browsing as a person does it: the splash key, typing an address and
pressing Enter, Go, Home, New, the toolbar and its keys, a search, and
closing every window."""
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase
from obre_e2e.pages import Route, page
from obre_e2e.program import record


class Browsing(ObreTestCase):
    def test_splash_key_opens_that_many_windows(self):
        windows = self.start_windows(3)
        self.assertEqual(3, len(windows))
        screen.wait_until(lambda: self.obre.titles().count("Home Page - OBRE") == 3,
                          what="three windows on the homepage")
        self.assertNotIn("OBRE", self.obre.titles(), "the splash is gone")
        self.assertIn(b"***New Session***", self.obre.read_setting("history.txt"))

    def test_enter_in_the_address_box_opens_the_page(self):
        window = self.start_window()
        two = self.server.add("/two", "Second Page")
        self.type_address(window, two)
        self.input.key("Return")
        self.obre.window("Second Page - OBRE")
        self.assertIn(two.encode(), self.obre.read_setting("history.txt"))

    def test_go_home_and_new(self):
        window = self.start_window()
        two = self.server.add("/two", "Second Page")
        self.type_address(window, two)
        self.click(window, "Go")
        window = self.obre.window("Second Page - OBRE")

        self.click(window, "New")
        screen.wait_until(lambda: self.obre.titles().count("Second Page - OBRE") == 2,
                          what="a new window on the same page")

        self.click(window, "Home")
        screen.wait_until(lambda: sorted(self.obre.titles()) == ["Home Page - OBRE", "Second Page - OBRE"],
                          what=f"one window back home (on screen: {self.obre.titles()})")

    def test_toolbar_buttons_and_their_keys(self):
        window = self.start_window()
        self.type_address(window, self.server.add("/two", "Second Page"))
        self.input.key("Return")
        window = self.obre.window("Second Page - OBRE")

        self.click(window, "Back")
        window = self.obre.window("Home Page - OBRE")
        self.click(window, "Forward")
        window = self.obre.window("Second Page - OBRE")
        self.input.key("alt+Left")
        window = self.obre.window("Home Page - OBRE")
        self.input.key("alt+Right")
        window = self.obre.window("Second Page - OBRE")

        requests = self.server.requests.count("/two")
        self.input.key("F5")
        screen.wait_until(lambda: self.server.requests.count("/two") > requests, what="the page to be fetched again")
        requests = self.server.requests.count("/two")
        self.click(window, "Refresh")
        screen.wait_until(lambda: self.server.requests.count("/two") > requests, what="Refresh to fetch it again")

    def test_a_redirect_shows_where_it_led(self):
        window = self.start_window()
        target = self.server.add("/moved-here", "Moved Here")
        self.type_address(window, self.server.redirect("/old", target))
        self.input.key("Return")
        self.obre.window("Moved Here - OBRE")
        screen.wait_until(lambda: self.address_box(window).text == target, what="the final address in the box")

    def test_a_link_to_a_new_window_opens_one(self):
        link = "<a href='/popped' target='_blank' style='display:block;height:200px'>Open the pop-up</a>"
        self.server.add("/popped", "Popped Up")
        window = self.start_window()
        self.type_address(window, self.server.add("/links", "Links", link))
        self.input.key("Return")
        window = self.obre.window("Links - OBRE")
        x, y, _, _ = window.get("filler", "Page").extents()
        self.input.click_at(x + 60, y + 60)
        self.obre.window("Popped Up - OBRE")
        self.assertIn("Links - OBRE", self.obre.titles())

    def test_stop_ends_a_slow_load(self):
        window = self.start_window()
        self.server.add("/slow", Route(page("Slow Page"), delay=30))
        self.type_address(window, self.server.url("/slow"))
        self.input.key("Return")
        progress = window.get("progress bar", "Page loading progress")
        screen.wait_until(lambda: "/slow" in self.server.requests, what="the slow page to be asked for")
        self.input.key("Escape")
        screen.wait_until(lambda: not progress.showing, what="the progress bar to go away")
        self.assertNotIn("Slow Page - OBRE", self.obre.titles())

    def test_search_words_go_to_the_chosen_service(self):
        self.server.add("/search?q=red+apples", "Results")
        self.obre.write_setting("search.dat", record("1", self.server.url("/search?q="), ""))
        window = self.start_window()
        self.type_address(window, "red apples")
        self.input.key("Return")
        self.obre.window("Results - OBRE")
        self.assertIn("/search?q=red+apples", self.server.requests)

    def test_closing_every_window_ends_the_program(self):
        self.start_windows(2)
        screen.wait_until(lambda: self.obre.titles().count("Home Page - OBRE") == 2, what="two windows")
        self.input.key("ctrl+w")
        screen.wait_until(lambda: len(self.obre.browser_windows()) == 1, what="one window to close")
        # The last one through the window manager, as its close button does.
        self.input.key("alt+F4")
        self.assertEqual(0, self.obre.wait_for_exit())
        self.assertEqual(self.home_url.encode(), self.obre.read_setting("end.dat").rstrip(b"\r\n"))


if __name__ == "__main__":
    unittest.main()
