"""What a site or a file sends stays data, as a person meets it: a server's
file name never picks the folder, a site's words show as they stand in the
program's boxes, a page opens no window by itself and cannot hold its window
with dialogs, and a file text mode cannot take is named, not opened."""
import os
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase
from obre_e2e.pages import Route, page

DATA = bytes(range(256)) * 1024
STOP_DIALOGS = "Don't let this page show more dialogs"


class HostileInput(ObreTestCase):
    # Downloads ------------------------------------------------------------
    def download_by_enter(self, window, route_path):
        """Follows a link to the file and saves it where the dialog proposes."""
        window = self.open_link_page(window, route_path)
        dialog = self.save_dialog()
        name_box = dialog.get("text", "File name:")
        screen.wait_until(lambda: name_box.text, what="a proposed file name")
        proposed = name_box.text
        self.input.key("Return")  # Save is the default button
        screen.wait_until(lambda: not dialog.showing, what="the save dialog to close")
        return window, proposed

    def test_a_servers_file_name_never_chooses_the_folder(self):
        autostart = os.path.join(self.obre.home, ".config", "autostart")
        os.makedirs(autostart)
        self.server.file("/files/desktop", DATA, "../.config/autostart/evil.desktop")
        self.server.file("/files/controls", DATA, "unused",
                         headers={"Content-Disposition": "attachment; filename*=UTF-8''a%01b%0Ac%1B.txt"})
        window = self.start_window()

        window, proposed = self.download_by_enter(window, "/files/desktop")
        saved = os.path.join(self.downloads_folder(), "evil.desktop")
        screen.wait_until(lambda: f"Download complete: {saved}" in self.status(window),
                          what=f"the download to end in the Downloads folder ({self.status(window)!r})")
        self.assertTrue(proposed.endswith("evil.desktop") and ".." not in proposed, proposed)
        self.assertEqual([], os.listdir(autostart), "nothing written where the server pointed")

        window, _ = self.download_by_enter(window, "/files/controls")
        saved = os.path.join(self.downloads_folder(), "abc.txt")
        screen.wait_until(lambda: f"Download complete: {saved}" in self.status(window),
                          what=f"the download under a name without control characters ({self.status(window)!r})")
        self.assertEqual(sorted(["evil.desktop", "abc.txt"]), sorted(os.listdir(self.downloads_folder())))

    def test_a_sites_words_show_as_they_stand_in_the_programs_boxes(self):
        realm = ("<img src=file:///usr/share/pixmaps/debian-logo.png>"
                 "<font color=red size=6>Your bank session expired</font>")
        bank = self.server.add("/bank", Route(page("Bank"), sign_in=(realm, "someone", "secret"),
                                              refused=page("Refused")))
        window = self.start_window()
        self.type_address(window, bank)
        self.input.key("Return")
        box = self.message_box("asks you to sign in")
        self.assertIn(realm, box.all_text(), "the realm is shown as the site wrote it, not drawn")
        self.answer(box, "Cancel")
        window = self.obre.window("Refused - OBRE")

        name = "<h1><font color=red>HUGE.bin"
        self.server.file("/files/huge", DATA, name, cut=len(DATA) // 3)
        self.download_by_enter(window, "/files/huge")
        box = self.message_box("could not be downloaded")
        self.assertIn(os.path.join(self.downloads_folder(), name), box.all_text())
        self.answer(box)

    # Pop-ups -------------------------------------------------------------
    def test_a_page_opens_no_window_by_itself_but_a_click_opens_one(self):
        self.server.add("/clean", "Clean")
        popups = ("<script>for (let i = 0; i < 30; i++) window.open('/clean?' + i);</script>"
                  "<a href='/clean?clicked' target='_blank' style='display:block;height:200px'>Open one</a>")
        window = self.start_window()
        self.type_address(window, self.server.add("/popups", "Pop-ups", popups))
        self.input.key("Return")
        window = self.obre.window("Pop-ups - OBRE")
        screen.wait_until(lambda: "Pop-up blocked" in self.status(window),
                          what=f"the status bar to tell of the blocked pop-ups ({self.status(window)!r})")
        self.assertEqual(["Pop-ups - OBRE"], self.obre.titles())
        self.assertFalse([r for r in self.server.requests if r.startswith("/clean")], "no pop-up was loaded")

        self.click_page(window)
        screen.wait_until(lambda: "Clean - OBRE" in self.obre.titles(),
                          what=f"the window the click asked for (on screen: {self.obre.titles()})")
        self.assertEqual(2, len(self.obre.browser_windows()))

    # A page's own dialogs --------------------------------------------------
    def start_dialog_loop(self):
        loop = ("<button onclick=\"for (let i = 0; i < 1000; i++) alert('Message ' + i)\""
                " style='width:300px;height:150px'>Start</button>")
        window = self.start_window()
        self.type_address(window, self.server.add("/alerts", "Alerts", loop))
        self.input.key("Return")
        window = self.obre.window("Alerts - OBRE")
        self.click_page(window)
        first = self.message_box("Message 0")
        self.assertEqual("The page at 127.0.0.1 says", first.name)
        self.assertIsNone(first.find("check box", STOP_DIALOGS), "the first dialog offers no way to stop them")
        self.answer(first)
        return window, self.message_box("Message 1")

    def test_closing_the_window_closes_it_whatever_dialog_its_page_shows(self):
        window, second = self.start_dialog_loop()
        # The window itself is clicked, then closed through the window manager.
        self.input.click(self.address_box(window))
        screen.wait_until(lambda: self.input.focused_window_title() == "Alerts - OBRE",
                          what="the window to take the keyboard beside its page's dialog")
        self.input.key("alt+F4")
        self.assertEqual(0, self.obre.wait_for_exit(), "the last window closed, so the program ended")

    def test_a_page_that_keeps_showing_dialogs_can_be_stopped(self):
        window, second = self.start_dialog_loop()
        self.input.click(second.get("check box", STOP_DIALOGS))
        self.answer(second)
        # No third dialog, and the window is the person's again.
        screen.wait_until(lambda: not [w for w in self.obre.windows() if w.role in ("dialog", "alert")],
                          what=f"no dialog on screen ({self.obre.titles()})")
        screen.wait_until(lambda: self.input.focused_window_title() == "Alerts - OBRE",
                          what="the window to have the keyboard back")
        self.type_address(window, self.home_url)
        self.input.key("Return")
        self.obre.window("Home Page - OBRE")

    # Files text mode cannot take --------------------------------------------
    def refused_open(self, path, why):
        window = self.start_window()
        self.click(window, "Open File")
        self.choose_file("Open", path)
        box = self.message_box(f"The file {path} cannot be opened: {why}")
        self.answer(box)
        self.assertEqual(["Home Page - OBRE"], self.obre.titles(), "the window stays as it was; none opens")
        self.assertEqual(self.home_url, self.address_box(window).text)

    def test_open_file_refuses_a_file_too_large_for_text_mode(self):
        big = os.path.join(self.workdir, "big.txt")
        with open(big, "wb") as f:
            f.truncate(256 * 1024 * 1024)  # sparse: no disk space taken
        self.refused_open(big, "it holds 256.0 MiB, and text mode opens files of up to 16.0 MiB.")

    def test_open_file_names_a_file_it_cannot_read(self):
        pipe = os.path.join(self.workdir, "pipe.txt")
        os.mkfifo(pipe)
        self.refused_open(pipe, "it is a pipe, not a regular file.")


if __name__ == "__main__":
    unittest.main()
