"""The window follows its page and reads well: the title and the address as
the page changes them, the keyboard on the page after Enter, a link's
address readable in the status bar, one zoom per window whatever the input,
signs that go with their page, a script closing the window it opened, the
options dialog, printing to a PDF file with its text, and local addresses
opened rather than searched."""
import os
import subprocess
import time
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase
from obre_e2e.pages import page

LATE_TITLE = "<p>title to come</p><script>setTimeout(() => document.title = 'Second Title', 2000)</script>"
MOVES = ("<button style='width:300px;height:150px' "
         "onclick=\"history.pushState({}, '', '/moved'); document.title = 'Moved'\">Move</button>")


class WindowFollows(ObreTestCase):
    def go_to(self, window, address, title):
        self.type_address(window, address)
        self.input.key("Return")
        return self.obre.window(f"{title} - OBRE")

    def page_has_keyboard(self, window):
        page_view = window.get(name="Page")
        return page_view.focused or any(e.focused for e in page_view.descendants())

    def status_text(self, window):
        return window.get("frame", "Status").find_all("label")[0]

    def test_title_and_address_follow_the_page_and_enter_gives_the_page_the_keyboard(self):
        window = self.start_window()
        late = self.server.add("/late", "First Title", LATE_TITLE)
        self.type_address(window, late)
        # Enter gives the page the keyboard: arrow and page keys pressed right
        # after it leave the address box (and its list of addresses) alone.
        self.input.key("Return", "Down", "Next", "Down")
        window = self.obre.window("First Title - OBRE")
        screen.wait_until(lambda: self.page_has_keyboard(window), what="the page to have the keyboard")
        self.assertEqual(late, self.address_box(window).text)
        # The title set two seconds later, as the window manager sees it.
        screen.wait_until(lambda: self.input.focused_window_title() == "Second Title - OBRE",
                          what=f"the window's title to follow ({self.input.focused_window_title()!r})")

        self.server.add("/moved", "Moved Here")
        window = self.go_to(window, self.server.add("/moving", "Moving", MOVES), "Moving")
        self.click_page(window)
        box = self.address_box(window)
        screen.wait_until(lambda: box.text == self.server.url("/moved"),
                          what=f"the address box to follow the page's history ({box.text!r})")
        screen.wait_until(lambda: self.input.focused_window_title() == "Moved - OBRE", what="the new title")
        # New opens where the page is now.
        self.input.key("ctrl+n")
        self.obre.window("Moved Here - OBRE")

    def test_a_hovered_link_reads_whole_in_the_status_bar_until_the_pointer_leaves(self):
        target = self.server.url("/a/rather/long/path/to/a/page/that/tells/where/it/goes.html")
        link = f"<a href='{target}' style='display:block;height:120px'>Hover me</a>"
        window = self.go_to(self.start_window(), self.server.add("/links", "Links", link), "Links")
        x, y, _, _ = window.get("filler", "Page").extents()
        self.input.move_to(x + 40, y + 40)
        label = screen.wait_until(lambda: (lambda l: l if l.name == target else None)(self.status_text(window)),
                                  what="the link's address in the status bar")
        self.assertGreater(label.extents()[2], 300, "the first panel takes the room the others leave")
        time.sleep(1.5)  # longer than the idle timer's tick
        self.assertEqual(target, self.status_text(window).name, "the address stays while the pointer does")
        self.input.move_to(x + 40, y + 300)
        screen.wait_until(lambda: self.status_text(window).name == "Done", what="Done once the pointer left")

    def test_ctrl_wheel_zooms_the_window_in_its_steps_in_the_first_window_and_on_another_site(self):
        window = self.start_window()
        x, y, w, h = window.get("filler", "Page").extents()
        self.input.wheel_with_ctrl(x + w // 2, y + h // 2, 1)
        window.get("label", "Zoom 110%")
        other = self.server.add("/other", "Other Site").replace("127.0.0.1", "localhost")
        window = self.go_to(window, other, "Other Site")
        self.input.wheel_with_ctrl(x + w // 2, y + h // 2, 1)
        window.get("label", "Zoom 125%")
        self.input.key("ctrl+minus")
        window.get("label", "Zoom 110%")

    def test_signs_go_with_their_page(self):
        window = self.start_window()
        words = "<p>pelican</p><p>pelican</p>"
        window = self.go_to(window, self.server.add("/words", "Words", words), "Words")
        self.input.key("ctrl+f")
        self.input.type("pelican")
        window.get("label", "1 of 2")
        window = self.go_to(window, self.server.add("/next", "Next Page"), "Next Page")
        screen.wait_until(lambda: window.find("label", "1 of 2") is None, what="the old count to go")

        box = self.address_box(window)
        screen.wait_until(lambda: box.accessible.get_description() == "Not secure", what="the http page's sign")
        self.type_address(window, "https://127.0.0.1:9/")
        self.input.key("Return")
        screen.wait_until(lambda: "Done" in self.status(window) or "Cannot" in self.status(window), timeout=30,
                          what="the failed load to end")
        screen.wait_until(lambda: box.accessible.get_description() == "",
                          what=f"no sign for the engine's error page ({box.accessible.get_description()!r})")
        self.assertIsNone(window.find("push button", "Secure connection"))

        window = self.go_to(window, self.home_url, "Home Page")
        screen.wait_until(lambda: box.accessible.get_description() == "Not secure", what="the http page's sign")
        notes = self.write_file("notes.txt", b"some notes\n")
        self.open_file(window, notes, "some notes")
        screen.wait_until(lambda: box.accessible.get_description() == "", what="no sign for a local file")

    def test_a_script_closes_the_window_it_opened(self):
        self.server.add("/closer", "Closer", "<button style='width:300px;height:150px' "
                                             "onclick='window.close()'>Close me</button>")
        opener = "<button style='width:300px;height:150px' onclick=\"window.open('/closer')\">Open</button>"
        window = self.go_to(self.start_window(), self.server.add("/opener", "Opener", opener), "Opener")
        self.click_page(window)
        closer = self.obre.window("Closer - OBRE")
        screen.wait_until(lambda: self.input.focused_window_title() == "Closer - OBRE", what="the new window")
        self.click_page(closer)
        screen.wait_until(lambda: self.obre.titles() == ["Opener - OBRE"],
                          what=f"the script's window to close (on screen: {self.obre.titles()})")

    def test_options_dialog_closes_with_esc_and_stays_above_the_browser_window(self):
        window = self.start_window()
        self.click(window, "Options")
        options = self.obre.window("Options")
        check = options.get("check box", "Automatic Block")
        frame = [e for e in options.descendants() if e.name == "Parental Control" and e.role != "label"][0]
        cx, cy, _, _ = check.extents()
        fx, fy, _, _ = frame.extents()
        self.assertGreaterEqual(cy - fy, 18, "the check box is clear of the frame's caption")
        self.assertGreaterEqual(cx - fx, 8, "and of its edge")

        self.raise_window(window)
        self.assertEqual("Options", self.topmost_title(), "the dialog stays above its browser window")
        self.raise_window(options)
        self.input.key("Escape")
        screen.wait_until(lambda: not options.showing, what="Esc to close the options dialog")

    def topmost_title(self):
        """The title of the window on top, as the window manager stacks them."""
        env = self.desktop.env
        stacking = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], env=env, capture_output=True,
                                  text=True).stdout.split("#", 1)[1].replace(",", " ").split()
        for window_id in reversed(stacking):
            name = subprocess.run(["xdotool", "getwindowname", str(int(window_id, 16))], env=env,
                                  capture_output=True, text=True).stdout.strip()
            if name in self.obre.titles():
                return name
        return None

    def test_print_to_pdf_keeps_the_text(self):
        words = "".join(f"<p>Line {n} of the letter, kind words for the reader.</p>" for n in range(200))
        window = self.go_to(self.start_window(), self.server.add("/letter", "Letter", words), "Letter")
        self.input.key("ctrl+p")
        dialog = self.obre.window("Print")
        screen.wait_until(lambda: self.input.focused_window_title() == "Print", what="the print dialog")
        printed = os.path.join(self.workdir, "letter.pdf")
        self.type_into(dialog.get("text", "Output file:"), printed)
        self.click(dialog, "Print")
        screen.wait_until(lambda: "Printed" in self.status(window), timeout=30, what="the print to end")
        text = subprocess.run(["pdftotext", printed, "-"], capture_output=True, text=True).stdout
        self.assertIn("Line 199 of the letter", text, "the page's words are text in the file")
        self.assertLess(os.path.getsize(printed), 500_000, "text, not page-size images")

    def test_a_local_address_is_opened_not_searched(self):
        window = self.start_window()
        self.server.add("/two", "Local Two")
        address = self.server.url("/two").replace("http://127.0.0.1", "localhost")
        self.go_to(window, address, "Local Two")
        self.assertIn("/two", self.server.requests)


if __name__ == "__main__":
    unittest.main()
