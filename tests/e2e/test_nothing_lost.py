"""Nothing a person typed, saved or is downloading is lost: every way out
asks, an RTF file is not overwritten with plain text, and downloads belong
to the program, shown in its Downloads window, going on when their window
closes."""
import os
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase

CHANGED = "The text has been changed. Do you want to save it?"
STILL_RUNNING = "Downloads are still running. Cancel them and quit?"
DATA = bytes(range(256)) * 4096  # 1 MiB
# A quarter of the file each second: four seconds for a whole download.
SLOW = (len(DATA) // 4, 1.0)
RTF = b"{\\rtf1\\ansi {\\b Dear} friend\\par}"


class NothingLost(ObreTestCase):
    def edited_text(self, window=None):
        """A window in the text view of a file, with a word typed."""
        window = window or self.start_window()
        box = self.open_file(window, self.write_file("notes.txt", b"Shopping list\r\n"), "Shopping list")
        self.input.click(box)
        self.input.key("ctrl+End")
        self.input.type(" abc")
        screen.wait_until(lambda: box.text.endswith("abc"), what="the typed word in the box")
        return window, box

    def question(self, text, answer):
        box = self.message_box(text)
        self.answer(box, answer)

    def downloads_window(self):
        return self.obre.window("Downloads")

    def download_lines(self):
        try:
            return [item.name for item in self.downloads_window().find_all("list item")]
        except AssertionError:
            return []

    def start_download(self, window, path, name):
        """Follows a link to a slow file and saves it where the test says."""
        window = self.open_link_page(window, path)
        self.save_dialog()
        saved = os.path.join(self.workdir, name)
        self.choose_file("Save As", saved)
        screen.wait_until(lambda: any(line.startswith(name) for line in self.download_lines()),
                          what=f"{name} in the Downloads window ({self.download_lines()})")
        return window, saved

    # Every way out asks --------------------------------------------------
    def test_ctrl_w_asks_about_changed_text_and_cancel_keeps_it(self):
        window, box = self.edited_text()
        self.input.key("ctrl+w")
        self.question(CHANGED, "Cancel")
        self.assertTrue(self.obre.running())
        self.assertTrue(window.showing)
        self.assertEqual("Shopping list abc", box.text)

    def test_the_update_check_asks_about_changed_text_and_cancel_keeps_everything(self):
        # The text tools cover the window buttons in the text view: the
        # launcher comes from the other window.
        first, top = self.start_windows(2)
        window, box = self.edited_text(top)
        self.raise_window(first)
        self.click(first, "Access Ombrel's Bookmark")
        launcher = self.obre.window("Launcher")
        self.click(launcher, "Check For Updates (You must be online)")
        self.answer(self.message_box("Current Version is 2.0"))
        self.question(CHANGED, "Cancel")
        self.assertTrue(self.obre.running())
        self.assertTrue(window.showing)
        self.assertEqual("Shopping list abc", box.text)

    # An RTF file keeps its formatting ------------------------------------------
    def test_an_rtf_file_opened_after_a_web_page_is_saved_under_a_plain_text_name(self):
        window = self.start_window()  # it has shown a web page
        rtf = self.write_file("doc.rtf", RTF)
        self.open_file(window, rtf, "Dear friend")
        self.click(window, "Save File")
        dialog = self.save_dialog()
        name_box = dialog.get("text", "File name:")
        screen.wait_until(lambda: name_box.text.endswith("doc.txt"),
                          what=f"the plain text name proposed ({name_box.text!r})")
        self.input.key("Return")
        screen.wait_until(lambda: not dialog.showing, what="the dialog to close")
        txt = os.path.join(self.workdir, "doc.txt")
        screen.wait_until(lambda: os.path.exists(txt), what="doc.txt to be written")
        self.assertEqual(b"Dear friend\r\n\r\n", self.read_file(txt))
        self.assertEqual(RTF, self.read_file(rtf), "the RTF file keeps its formatting")

    # Downloads belong to the program --------------------------------------------
    def test_a_download_goes_on_when_its_window_closes(self):
        self.server.file("/files/slow.bin", DATA, "slow.bin", pace=SLOW)
        window, saved = self.start_download(self.start_window(), "/files/slow.bin", "slow.bin")
        self.input.click(self.address_box(window))
        self.input.key("ctrl+w")
        screen.wait_until(lambda: not window.showing, what="the window to close")
        self.assertTrue(self.obre.running(), "the Downloads window keeps the program")
        screen.wait_until(lambda: any(line.startswith("slow.bin") and "done" in line for line in self.download_lines()),
                          timeout=30, what=f"the download to finish ({self.download_lines()})")
        self.assertEqual(DATA, self.read_file(saved))

    def test_a_link_to_a_file_in_a_new_window_leaves_no_empty_window(self):
        self.server.file("/files/report.bin", DATA, "report.bin")
        window = self.start_window()
        self.open_link_page(window, "/files/report.bin", attributes="target='_blank'")
        self.save_dialog()
        saved = os.path.join(self.workdir, "report.bin")
        self.choose_file("Save As", saved)
        screen.wait_until(lambda: os.path.exists(saved) and self.read_file(saved) == DATA,
                          what="the file to be saved")
        screen.wait_until(lambda: self.obre.browser_windows() and
                          [w.name for w in self.obre.browser_windows()] == ["Files - OBRE"],
                          what=f"no empty window (on screen: {self.obre.titles()})")
        self.assertIsNone(self.obre.read_setting("end.dat"), "the window that went ran no closing steps")

    def test_two_downloads_show_their_own_progress_in_the_downloads_window(self):
        # Twelve seconds each: the second starts well before the first ends.
        self.server.file("/files/one.bin", DATA * 3, "one.bin", pace=SLOW)
        self.server.file("/files/two.bin", DATA * 3, "two.bin", pace=SLOW)
        window = self.start_window()
        window, _ = self.start_download(window, "/files/one.bin", "one.bin")
        window, _ = self.start_download(window, "/files/two.bin", "two.bin")
        lines = screen.wait_until(lambda: (lambda ls: ls if len(ls) == 2 and all("%" in l for l in ls) else None)(
            self.download_lines()), what=f"two lines with their progress ({self.download_lines()})")
        self.assertTrue(lines[0].startswith("one.bin") and lines[1].startswith("two.bin"), lines)
        # The window's own bar is for its page: it does not follow a download.
        self.assertIsNone(window.find("progress bar", "Page loading progress"))
        screen.wait_until(lambda: sum("done" in l for l in self.download_lines()) == 2, timeout=40,
                          what=f"both downloads to finish ({self.download_lines()})")

    def test_quitting_with_a_download_running_asks_and_cancel_keeps_both(self):
        self.server.file("/files/slow.bin", DATA * 2, "slow.bin", pace=SLOW)
        window, saved = self.start_download(self.start_window(), "/files/slow.bin", "slow.bin")
        self.input.click(self.address_box(window))
        self.input.key("ctrl+w")
        screen.wait_until(lambda: not window.showing, what="the browser window to close")
        downloads = self.downloads_window()
        self.input.click(downloads.get("list", "Downloads"))
        self.input.key("alt+F4")
        self.question(STILL_RUNNING, "Cancel")
        self.assertTrue(self.obre.running())
        self.assertTrue(downloads.showing)
        screen.wait_until(lambda: any("done" in line for line in self.download_lines()), timeout=40,
                          what=f"the download to finish ({self.download_lines()})")
        self.assertEqual(DATA * 2, self.read_file(saved))

        # Now nothing runs: closing the last window ends the program unasked.
        self.input.click(downloads.get("list", "Downloads"))
        self.input.key("alt+F4")
        self.assertEqual(0, self.obre.wait_for_exit())


if __name__ == "__main__":
    unittest.main()
