"""What a page can do besides showing itself, as a person meets it: files to
save, a page whose process has ended, and printing."""
import os
import re
import signal
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase
from obre_e2e.pages import Route, page
from obre_e2e.program import record

# Bytes of every value, so that any change on the way shows.
DATA = bytes(range(256)) * 4096


def descendants(pid):
    """Every process below pid, found through /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def renderers(pid):
    """The page processes (renderers) of the program started as pid."""
    found = []
    for child in descendants(pid):
        try:
            with open(f"/proc/{child}/cmdline", "rb") as f:
                # The engine writes its arguments over its own, as one line.
                arguments = f.read().replace(b"\0", b" ").split()
        except OSError:
            continue
        if b"--type=renderer" in arguments:
            found.append(child)
    return found


class PageTroubles(ObreTestCase):
    # Downloads ---------------------------------------------------------
    def test_a_link_to_a_file_is_saved_where_the_user_chooses(self):
        self.server.file("/files/report.bin", DATA, "report.bin")
        window = self.start_window()
        window = self.open_link_page(window, "/files/report.bin")
        dialog = self.save_dialog()
        name_box = dialog.get("text", "File name:")
        screen.wait_until(lambda: name_box.text.endswith("report.bin"),
                          what=f"the server's file name in the dialog ({name_box.text!r})")
        saved = os.path.join(self.workdir, "kept.bin")
        self.choose_file("Save As", saved)
        screen.wait_until(lambda: f"Download complete: {saved}" in self.status(window),
                          what=f"the status bar to say the download is complete ({self.status(window)!r})")
        with open(saved, "rb") as f:
            self.assertEqual(DATA, f.read())
        self.assertEqual("Files - OBRE", window.name, "the page stays on display")
        self.assertNotIn(b"report.bin", self.obre.read_setting("history.txt") or b"")

    def test_cancel_in_the_dialog_saves_nothing(self):
        self.server.file("/files/unwanted.bin", DATA, "unwanted.bin")
        window = self.start_window()
        self.open_link_page(window, "/files/unwanted.bin")
        dialog = self.save_dialog()
        self.input.key("Escape")
        screen.wait_until(lambda: not dialog.showing, what="the dialog to close")
        for folder in (self.downloads_folder(), self.workdir, self.obre.home):
            if os.path.isdir(folder):
                self.assertFalse([n for n in os.listdir(folder) if "unwanted" in n], f"nothing saved in {folder}")
        self.assertNotIn("Download complete", self.status(window))

    def test_esc_stops_the_page_but_leaves_a_download_running(self):
        # A quarter of the file each second: Esc comes well before the end.
        self.server.file("/files/slow.bin", DATA, "slow.bin", pace=(len(DATA) // 4, 1.0))
        window = self.start_window()
        window = self.open_link_page(window, "/files/slow.bin")
        self.save_dialog()
        saved = os.path.join(self.workdir, "slow.bin")
        self.choose_file("Save As", saved)
        screen.wait_until(lambda: [n for n in os.listdir(self.workdir) if n.startswith("slow.bin")],
                          what="the download under way")
        # Half an address typed, then Esc: the page stops, the download goes on.
        self.input.key("ctrl+l")
        self.input.type("half typed")
        self.input.key("Escape")
        screen.wait_until(lambda: f"Download complete: {saved}" in self.status(window), timeout=30,
                          what=f"the download to end ({self.status(window)!r})")
        with open(saved, "rb") as f:
            self.assertEqual(DATA, f.read())
        self.assertNotIn(b"half typed", self.obre.read_setting("history.txt") or b"")

    def test_a_file_whose_connection_breaks_off_is_reported_as_failed(self):
        # The header announces the whole file; a third comes, then the
        # connection closes, each time the engine asks again.
        self.server.file("/files/broken.bin", DATA, "broken.bin", cut=len(DATA) // 3)
        window = self.start_window()
        window = self.open_link_page(window, "/files/broken.bin")
        self.save_dialog()
        saved = os.path.join(self.workdir, "broken.bin")
        self.choose_file("Save As", saved)
        box = self.message_box(f"The file {saved} could not be downloaded")
        self.assertIn("the server sent less than it announced", box.all_text(), "the message names the reason")
        self.answer(box)
        screen.wait_until(lambda: f"Download failed: {saved}" in self.status(window),
                          what=f"the status bar to say the download failed ({self.status(window)!r})")
        screen.wait_until(lambda: not [n for n in os.listdir(self.workdir) if n.startswith("broken.bin")],
                          what=f"what was written to go (in the folder: {os.listdir(self.workdir)})")
        self.assertEqual("Files - OBRE", window.name, "the page stays on display")
        self.assertGreater(self.server.requests.count("/files/broken.bin"), 1, "the engine tried again first")

    def test_with_the_guard_on_a_file_at_a_blocked_address_is_refused(self):
        self.obre.write_system("psset1.dat", record("true"))
        self.server.file("/files/naked.bin", DATA, "naked.bin")
        # The page and its link hold no blocked word; the file's address does.
        self.server.redirect("/get", self.server.url("/files/naked.bin"))
        window = self.start_window()
        self.open_link_page(window, "/get")
        box = self.message_box("Site Not Allowed!")
        self.assertEqual("Guardian", box.name)
        self.answer(box)
        self.assertTrue(self.obre.running())
        self.assertNotIn("Save As", self.obre.titles())
        for folder in (self.downloads_folder(), self.workdir):
            if os.path.isdir(folder):
                self.assertFalse([n for n in os.listdir(folder) if "naked" in n], f"nothing saved in {folder}")

    # A page that stopped ----------------------------------------------
    def test_a_page_whose_process_was_killed_says_so_and_refresh_brings_it_back(self):
        window = self.start_window()
        address = self.server.add("/lively", "Lively Page", "<p>Still here</p>")
        self.type_address(window, address)
        self.input.key("Return")
        window = self.obre.window("Lively Page - OBRE")
        killed = screen.wait_until(lambda: renderers(self.obre.process.pid),
                                   what="the page's process")
        # One window, one page: every renderer there is stands for it.
        for pid in killed:
            os.kill(pid, signal.SIGKILL)
        window = self.obre.window("This page stopped working - OBRE")
        self.assertEqual(address, self.address_box(window).text, "the address box keeps the page's address")
        self.assertTrue(self.obre.running())
        requests = self.server.requests.count("/lively")
        self.input.key("F5")
        window = self.obre.window("Lively Page - OBRE")
        self.assertEqual(requests + 1, self.server.requests.count("/lively"), "Refresh loads the address again")
        self.assertEqual(address, self.address_box(window).text)
        self.assertTrue(set(renderers(self.obre.process.pid)) - set(killed), "a new process shows the page")
        # The page that said it stopped is not kept in the history: back is
        # the page before, forward the page again.
        self.input.key("alt+Left")
        window = self.obre.window("Home Page - OBRE")
        self.input.key("alt+Right")
        window = self.obre.window("Lively Page - OBRE")
        self.assertNotIn("This page stopped working - OBRE", self.obre.titles())
        # The program goes on: a new window on the address works.
        self.input.key("ctrl+n")
        screen.wait_until(lambda: self.obre.titles().count("Lively Page - OBRE") == 2,
                          what=f"a second window on the page (on screen: {self.obre.titles()})")

    # Printing ----------------------------------------------------------
    def print_dialog(self):
        dialog = self.obre.window("Print")
        screen.wait_until(lambda: self.input.focused_window_title() == "Print",
                          what="the print dialog to take the keyboard")
        return dialog

    def test_ctrl_p_prints_the_page_to_a_pdf_file(self):
        window = self.start_window()
        self.type_address(window, self.server.add("/letter", "Letter", "<h1>Dear reader</h1><p>Kind words.</p>"))
        self.input.key("Return")
        window = self.obre.window("Letter - OBRE")
        self.input.key("ctrl+p")
        dialog = self.print_dialog()
        # Without a printer the dialog offers a PDF file only.
        self.assertEqual("Print to File (PDF)", dialog.get("combo box").name)
        printed = os.path.join(self.workdir, "letter.pdf")
        self.type_into(dialog.get("text", "Output file:"), printed)
        self.click(dialog, "Print")
        screen.wait_until(lambda: not dialog.showing, what="the print dialog to close")
        screen.wait_until(lambda: "Printed" in window.get("frame", "Status").all_text(),
                          what="the status bar to say the page was printed")
        with open(printed, "rb") as f:
            pdf = f.read()
        self.assertTrue(pdf.startswith(b"%PDF"), pdf[:16])
        self.assertGreaterEqual(len(re.findall(rb"/Type\s*/Page\b", pdf)), 1, "the file holds a page")
        self.assertEqual(["Letter - OBRE"], self.obre.titles())

    def test_cancel_prints_nothing(self):
        window = self.start_window()
        self.input.key("ctrl+p")
        dialog = self.print_dialog()
        default = dialog.get("text", "Output file:").text
        self.click(dialog, "Cancel")
        screen.wait_until(lambda: not dialog.showing, what="the print dialog to close")
        self.assertFalse(os.path.exists(default), f"nothing written to {default}")
        self.assertNotIn("Printed", window.get("frame", "Status").all_text())


if __name__ == "__main__":
    unittest.main()
