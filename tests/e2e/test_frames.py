"""The content guard and frames: a blocked word that a page shows through a
frame, from its own site or another, at any depth, or written there later,
ends the program as a word in the page itself does."""
import time
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase
from obre_e2e.pages import PageServer
from obre_e2e.program import record

# Written by a script after the load; the script's own text does not hold it.
LATE_WORD = "<script>setTimeout(() => document.body.append('na' + 'ked'), 1500)</script>"


class Frames(ObreTestCase):
    def setUp(self):
        super().setUp()
        self.obre.write_system("psset1.dat", record("true"))
        # Another site: another host name and port.
        self.other = PageServer()
        self.addCleanup(self.other.stop)

    def other_url(self, path, title, body):
        self.other.add(path, title, body)
        return f"http://localhost:{self.other.httpd.server_address[1]}{path}"

    @staticmethod
    def frame(url):
        return f"<iframe src='{url}' width='300' height='120'></iframe>"

    def visit(self, outer_body):
        window = self.start_window()
        self.type_address(window, self.server.add("/outer", "Outer Page", "<p>clean outside</p>" + outer_body))
        self.input.key("Return")
        return window

    def assert_ends_program(self, outer_body):
        self.visit(outer_body)
        box = self.message_box("Site Not Allowed!")
        self.assertEqual("Guardian", box.name)
        self.answer(box)
        self.obre.wait_for_exit()
        self.assertIsNone(self.obre.read_setting("end.dat"), "the windows' shutdown steps do not run")

    def test_a_blocked_word_in_a_frame_of_the_same_site_ends_the_program(self):
        inner = self.server.add("/inner", "Inner", "<p>they were naked</p>")
        self.assert_ends_program(self.frame(inner))

    def test_a_blocked_word_in_a_frame_of_another_site_ends_the_program(self):
        self.assert_ends_program(self.frame(self.other_url("/inner", "Inner", "<p>they were naked</p>")))

    def test_a_blocked_word_in_a_nested_frame_ends_the_program(self):
        deep = self.other_url("/deep", "Deep", "<p>they were naked</p>")
        middle = self.server.add("/middle", "Middle", "<p>clean middle</p>" + self.frame(deep))
        self.assert_ends_program(self.frame(middle))

    def test_a_blocked_word_written_by_a_frame_script_after_load_ends_the_program(self):
        self.assert_ends_program(self.frame(self.other_url("/inner", "Inner", "<p>clean at first</p>" + LATE_WORD)))

    def test_a_blocked_word_written_into_an_empty_frame_ends_the_program(self):
        # The page writes into a frame of its own that loads no address.
        script = ("<iframe id='empty'></iframe><script>setTimeout(() => "
                  "document.getElementById('empty').contentDocument.body.append('na' + 'ked'), 1500)</script>")
        self.assert_ends_program(script)

    def test_a_page_with_frames_and_no_blocked_word_loads_and_stays(self):
        deep = self.other_url("/deep", "Deep", "<p>clean deep</p>")
        middle = self.server.add("/middle", "Middle", "<p>clean middle</p>" + self.frame(deep))
        other = self.other_url("/other", "Other", "<p>clean other</p>")
        self.visit(self.frame(middle) + self.frame(other))
        screen.wait_until(lambda: "Outer Page - OBRE" in self.obre.titles(), what="the page to load")
        screen.wait_until(lambda: {"/middle"} <= set(self.server.requests) and
                          {"/deep", "/other"} <= set(self.other.requests), what="every frame to load")
        # Several checks go by, each second.
        time.sleep(4)
        self.assertTrue(self.obre.running())
        self.assertIn("Outer Page - OBRE", self.obre.titles())
        self.assertFalse(any("Site Not Allowed!" in w.all_text() for w in self.obre.windows()))


if __name__ == "__main__":
    unittest.main()
