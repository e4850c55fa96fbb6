"""The content guard as a person meets it: a blocked typed address, and a
page that shows a blocked word."""
import socket
import time
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase
from obre_e2e.pages import Route, page
from obre_e2e.program import record


class Guard(ObreTestCase):
    def setUp(self):
        super().setUp()
        self.obre.write_system("psset1.dat", record("true"))

    def test_a_typed_address_with_a_blocked_word_is_refused(self):
        window = self.start_window()
        address = self.server.url("/naked")
        self.type_address(window, address)
        self.input.key("Return")
        box = self.message_box("Site Not Allowed!")
        self.assertEqual("Guardian", box.name)
        self.answer(box)
        self.assertTrue(self.obre.running())
        self.assertNotIn("/naked", self.server.requests)
        self.assertEqual(address, self.address_box(window).text)

    def test_a_page_with_a_blocked_word_ends_the_program(self):
        window = self.start_window()
        self.type_address(window, self.server.add("/story", "A Story", "<p>they were naked</p>"))
        self.input.key("Return")
        box = self.message_box("Site Not Allowed!")
        self.assertEqual("Guardian", box.name)
        # The page check goes on each second; the open box is not repeated.
        time.sleep(2.5)
        self.assertEqual(1, sum("Site Not Allowed!" in w.all_text() for w in self.obre.windows()))
        self.answer(box)
        self.obre.wait_for_exit()
        self.assertIsNone(self.obre.read_setting("end.dat"), "the windows' shutdown steps do not run")

    def test_an_unreachable_site_is_no_blocked_page(self):
        window = self.start_window()
        closed = socket.socket()
        closed.bind(("127.0.0.1", 0))
        address = f"http://127.0.0.1:{closed.getsockname()[1]}/nothing"
        closed.close()
        self.type_address(window, address)
        self.input.key("Return")
        # The engine's page saying so, titled with the host, is checked at
        # each tick like any page.
        screen.wait_until(lambda: "127.0.0.1 - OBRE" in self.obre.titles(), what="the failed load to end")
        time.sleep(3)
        self.assertNotIn("Guardian", self.obre.titles())
        self.assertTrue(self.obre.running())
        # A site's own error page is the site's content, and is checked.
        self.type_address(window, self.server.add("/gone", Route(page("Gone", "<p>they were naked</p>"), status=404)))
        self.input.key("Return")
        self.answer(self.message_box("Site Not Allowed!"))
        self.obre.wait_for_exit()

    def test_a_blocked_word_written_by_a_script_after_load_ends_the_program(self):
        # The script's own text must not hold the word: only what it writes does.
        script = "<script>setTimeout(() => document.body.append('na' + 'ked'), 1000)</script>"
        window = self.start_window()
        self.type_address(window, self.server.add("/late", "Late", "<p>clean at first</p>" + script))
        self.input.key("Return")
        box = self.message_box("Site Not Allowed!", timeout=5)
        self.answer(box)
        self.obre.wait_for_exit()


if __name__ == "__main__":
    unittest.main()
