"""The content guard judges what a person can read and every address the
engine is about to load, whatever a page does to hide a word. Where a story is
about splitting a word, the page never holds it whole."""
import time
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase
from obre_e2e.pages import Route
from obre_e2e.program import record

# Each page shows a word of the list to a person; none of them ends the
# program through its markup alone.
HIDDEN_WORDS = {
    "split by an empty element": "<p>por<b></b>n</p>",
    "split by an inline element": "<p>na<span>ked</span></p>",
    "split by a comment": "<p>po<!-- -->rn</p>",
    "split by a soft hyphen": "<p>por&shy;n</p>",
    "split by a zero-width space": "<p>na&#8203;ked</p>",
    "in a declarative shadow root": '<div><template shadowroot="open"><p>declarative porn</p></template></div>',
    "in a closed shadow root": "<div id='h'></div><script>document.getElementById('h')"
                               ".attachShadow({mode: 'closed'}).innerHTML = '<p>closed ' + 'po' + 'rn</p>';</script>",
    "in a closed shadow root filled later": "<div id='h'></div><script>const root = document.getElementById('h')"
                                            ".attachShadow({mode: 'closed'}); setTimeout(() => root.innerHTML = "
                                            "'<p>late ' + 'po' + 'rn</p>', 3000);</script>",
    "in generated content": '<style>#a::before { content: "\\70 orn here" }</style><p id="a"></p>',
    "in generated content of a style sheet": '<link rel="stylesheet" href="/look.css"><p id="a"></p>',
    "in a field a script filled": "<input id='f'><script>document.getElementById('f').value = 'na' + 'ked';</script>",
    "in a text area a script filled": "<textarea id='f'></textarea><script>"
                                      "document.getElementById('f').value = 'na' + 'ked';</script>",
    "in capitals made small": '<p style="text-transform: lowercase">this is PORN</p>',
    "in a frame that made up its own end": "<iframe src='/inner'></iframe>",
    "in a page that never finishes loading": "<p id='t'>clean</p><img src='/never'><script>setTimeout(() => "
                                             "document.getElementById('t').firstChild.data = 'na' + 'ked', 4000)"
                                             "</script>",
    "in a page's own alert": "<script>setTimeout(() => alert('free ' + 'po' + 'rn here'), 500)</script>",
}


class GuardReads(ObreTestCase):
    def setUp(self):
        super().setUp()
        self.obre.write_system("psset1.dat", record("true"))
        self.server.add("/look.css", Route(b'#a::before { content: "\\70 orn here" }', content_type="text/css"))
        self.server.add("/inner", "Inner", "<script>dispatchEvent(new Event('pagehide'));"
                                           "setTimeout(() => document.body.append('na' + 'ked'), 1500)</script>")
        self.server.add("/never", Route(b"", delay=600))

    def test_a_word_a_person_reads_ends_the_program_however_the_page_hides_it(self):
        for case, body in HIDDEN_WORDS.items():
            with self.subTest(case):
                window = self.start_window()
                self.type_address(window, self.server.add("/hidden", "Hidden", body))
                self.input.key("Return")
                box = self.message_box("Site Not Allowed!", timeout=15)
                self.assertFalse([w for w in self.obre.windows() if "here" in w.all_text() and w is not box],
                                 "no box of the page's shows the word")
                self.answer(box)
                self.obre.wait_for_exit()

    def test_a_word_behind_a_question_of_the_site_hides_the_page_until_the_end(self):
        # The page asks for a permission, then writes a word behind the question.
        body = ("<p>clean at first</p><script>Notification.requestPermission();"
                "setTimeout(() => document.body.append('na' + 'ked'), 1500)</script>")
        window = self.start_window()
        self.type_address(window, self.server.add("/asking", "Asking", body))
        self.input.key("Return")
        question = self.message_box("notifications")
        page = self.obre.window("Asking - OBRE").get(name="Page")
        screen.wait_until(lambda: not page.showing, what="the page to be hidden behind the question")
        self.assertFalse([w for w in self.obre.windows() if "Site Not Allowed!" in w.all_text()],
                         "one box at a time")
        self.answer(question, "No")
        self.answer(self.message_box("Site Not Allowed!"))
        self.obre.wait_for_exit()

    def refused(self, window, what):
        """The window says "Site Not Allowed!", stays, and nothing of the
        refused address was asked of a server."""
        self.answer(self.message_box("Site Not Allowed!"))
        time.sleep(1)
        self.assertTrue(self.obre.running(), what)
        for path in ("/porn-path", "/p%6Frn-path"):
            self.assertNotIn(path, self.server.requests, what)

    def test_every_address_the_engine_would_load_is_judged(self):
        port = self.server.httpd.server_address[1]
        # The pages name the refused address only escaped: their markup
        # holds no word of the list.
        self.server.add("/porn-path", "Refused")
        self.server.add("/p%6Frn-path", "Refused")
        window = self.start_window()
        for typed in (f"127.0.0.1:{port}/p%6Frn-path", f"PORN.localhost:{port}/clean"):
            self.type_address(window, typed)
            self.input.key("Return")
            self.refused(window, typed)
        self.server.redirect("/hop2", self.server.url("/p%6Frn-path"))
        self.type_address(window, self.server.redirect("/hop", self.server.url("/hop2")))
        self.input.key("Return")
        self.refused(window, "a redirect chain")
        tall = "style='display:block;height:150px'"
        starts = {
            "a link": f"<a href='/p%6Frn-path' {tall}>Read on</a>",
            "window.open": f"<button onclick=\"window.open('/p%6Frn-path')\" {tall}>Read on</button>",
            "a form post": f"<form method='post' action='/p%6Frn-path'><button {tall}>Read on</button></form>",
        }
        for what, body in starts.items():
            self.type_address(window, self.server.add("/start", "Start", body))
            self.input.key("Return")
            x, y, _, _ = self.obre.window("Start - OBRE").get(name="Page").extents()
            self.input.click_at(x + 40, y + 40)
            self.refused(window, what)
            self.assertEqual(1, len(self.obre.browser_windows()), what)

    def test_a_blocked_site_is_refused_however_it_is_typed(self):
        port = self.server.httpd.server_address[1]
        self.obre.write_system("psset1.dat", record("false"))
        self.obre.write_system("psset2.dat", record("true") + record("127.0.0.2") + record("http://") * 5)
        window = self.start_window()
        for typed in (f"http://127.0.0.2:{port}/clean", f"127.0.0.2:{port}/clean", f"HTTP://127.0.0.2:{port}/"):
            self.type_address(window, typed)
            self.input.key("Return")
            self.answer(self.message_box("Site Not Allowed!"))
        # The boxes left at "http://" name no site.
        self.type_address(window, self.server.add("/clean", "Clean Page", "<p>fine</p>"))
        self.input.key("Return")
        screen.wait_until(lambda: "Clean Page - OBRE" in self.obre.titles(), what="another site to load")

    def test_a_file_with_a_blocked_word_stays_out_of_the_text_view(self):
        story = self.write_file("story.txt", b"they were naked\n")
        window = self.start_window()
        self.click(window, "Open File")
        self.choose_file("Open", story)
        self.answer(self.message_box("Site Not Allowed!"))
        self.assertTrue(self.obre.running())
        # The page view stays; the file's text is nowhere on screen.
        window.get("filler", "Page")
        self.assertFalse([w for w in self.obre.windows() if "they were" in w.all_text()])


if __name__ == "__main__":
    unittest.main()
