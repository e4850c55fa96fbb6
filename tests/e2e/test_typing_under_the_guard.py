"""With the automatic block on and a large page shown, what a person types in
the address box is acted on every time, and the window's own boxes stay one
at a time."""
import time
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase
from obre_e2e.pages import Route
from obre_e2e.program import record


def source_listing(lines):
    """A generated source listing of that many lines, each with its link
    (about 140 bytes a line)."""
    rows = "".join(f'<a href="#l{n}" id="l{n}">{n:6}</a>  int value_{n} = compute(value_{n - 1}, {n});'
                   f" // keeps the running total<br>\n" for n in range(1, lines + 1))
    return f"<pre>{rows}</pre>"


class TypingUnderTheGuard(ObreTestCase):
    def setUp(self):
        super().setUp()
        self.obre.write_system("psset1.dat", record("true"))

    def test_a_typed_address_loads_every_time_while_a_large_page_is_shown(self):
        listing = self.server.add("/listing", "Listing", source_listing(60000))
        window = self.start_window()
        for attempt in range(5):
            self.type_address(window, listing)
            self.input.key("Return")
            screen.wait_until(lambda: "Listing - OBRE" in self.obre.titles(), timeout=60,
                              what=f"the large page to show (attempt {attempt + 1})")
            time.sleep(6)
            short = self.server.add(f"/next{attempt}", f"Next {attempt}", "<p>a small page</p>")
            self.type_address(window, short)
            self.input.key("Return")
            screen.wait_until(lambda: f"Next {attempt} - OBRE" in self.obre.titles(), timeout=30,
                              what=f"the typed page to load (attempt {attempt + 1}, on screen: {self.obre.titles()})")
            self.assertIn(f"/next{attempt}", self.server.requests)
            self.assertEqual(short, self.address_box(window).text)

    def test_a_box_of_the_window_stays_the_only_one_while_the_page_check_would_have_fired(self):
        # The page writes a blocked word once the test lets it, while the
        # window asks about the text changed in its text view.
        script = ("<script>const ask = setInterval(async () => {"
                  " if ((await fetch('/go')).ok) { clearInterval(ask); document.body.append('na' + 'ked'); } }, 200)"
                  "</script>")
        late = self.server.add("/late", "Late", "<p>clean at first</p>" + script)
        window = self.start_window()
        self.type_address(window, late)
        self.input.key("Return")
        screen.wait_until(lambda: "Late - OBRE" in self.obre.titles(), what="the page to show")
        self.type_address(window, "still typing")
        self.click(window, "Text")
        text = window.get("text", "Text")
        screen.wait_until(lambda: "clean at first" in text.text, what="the page source in the text box")
        self.input.click(text)
        self.input.key("ctrl+End")
        self.input.type(" more")
        self.click(window, "Html")
        question = self.message_box("The text has been changed. Do you want to save it?")
        asked = self.server.requests.count("/go")
        self.server.add("/go", Route(b"now", content_type="text/plain"))
        screen.wait_until(lambda: self.server.requests.count("/go") > asked, what="the page to fetch its word")
        time.sleep(3)
        boxes = [w.name for w in self.obre.windows() if w.role in ("dialog", "alert")]
        self.assertEqual(["OBRE"], boxes, "one box at a time")
        self.assertEqual("still typing", self.address_box(window).text)
        self.answer(question, "Cancel")
        # What the page check found follows once the box has closed.
        guard = self.message_box("Site Not Allowed!")
        self.assertEqual("still typing", self.address_box(window).text)
        self.answer(guard)
        self.obre.wait_for_exit()

if __name__ == "__main__":
    unittest.main()
