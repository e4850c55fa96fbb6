"""Text mode as a person uses it: the page's source in the text view and back,
a text file opened and saved through the file dialogs, the question before
edited text is replaced, and "HTML Format" with its backup."""
import os
import stat
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase

HOME_SOURCE = '<head><meta charset="utf-8"><title>Home Page</title></head><body><p>Welcome home</p></body>'
CHANGED = "The text has been changed. Do you want to save it?"
NOTES = b"Shopping list\r\nbread\r\n"
LONG_AGO = 946684800  # a modification time that tells whether a file was written again


class TextMode(ObreTestCase):
    def text_box(self, window):
        return window.get("text", "Text")

    def write_file(self, name, content, mode=None):
        return super().write_file(name, content, mode, mtime=LONG_AGO)

    def type_at_end(self, box, text):
        self.input.click(box)
        self.input.key("ctrl+End")
        self.input.type(text)
        screen.wait_until(lambda: box.text.endswith(text), what=f"{text!r} typed into the box ({box.text!r})")

    def save_as(self, path, replace):
        """Answers the Save dialog with a full path, and the question whether
        to replace the file when it exists."""
        dialog = self.obre.window("Save As")
        screen.wait_until(lambda: self.input.focused_window_title() == "Save As",
                          what="the Save dialog to take the keyboard")
        self.type_into(dialog.get("text", "File name:"), path)
        self.input.key("Return")
        if replace:
            self.answer(self.message_box("Do you want to replace it?"), "Yes")
        screen.wait_until(lambda: not dialog.showing, what="the Save dialog to close")

    def written_again(self, path):
        screen.wait_until(lambda: os.stat(path).st_mtime != LONG_AGO, what=f"{path} to be saved")
        return self.read_file(path)

    def question(self, answer):
        """Answers the question about the changed text."""
        box = self.message_box(CHANGED)
        self.assertEqual("OBRE", box.name)
        for button in ("Save", "Discard", "Cancel"):
            self.button(box, button)
        self.answer(box, answer)

    def no_question(self):
        self.assertFalse([w for w in self.obre.windows() if CHANGED in w.all_text()], "no question was asked")

    def mode_panel_shows(self, window, mode):
        window.get("frame", "Status").get("label", mode)

    def test_text_shows_the_page_source_and_html_returns_to_the_page(self):
        window = self.start_window()
        fetched = self.server.requests.count("/home")

        self.click(window, "Text")
        box = self.text_box(window)
        screen.wait_until(lambda: box.text == HOME_SOURCE, what=f"the page source in the text box ({box.text!r})")
        self.mode_panel_shows(window, "Text Mode")
        self.button(window, "Html")
        self.assertIsNone(window.find("filler", "Page"), "the page is hidden behind the text")

        self.click(window, "Html")
        screen.wait_until(lambda: not box.showing, what="the text box to hide")
        window.get("filler", "Page")
        self.mode_panel_shows(window, "Html Mode")
        self.button(window, "Text")
        self.assertEqual("Home Page - OBRE", window.name)
        self.assertEqual(fetched, self.server.requests.count("/home"), "back to the page without fetching it again")

    def test_open_a_text_file_edit_it_and_save_it_under_a_new_name(self):
        notes = os.path.join(self.workdir, "notes.txt")
        with open(notes, "wb") as f:
            f.write(b"Shopping list\r\nbread\r\n")
        window = self.start_window()

        self.click(window, "Open File")
        self.choose_file("Open", notes)
        box = self.text_box(window)
        screen.wait_until(lambda: box.text == "Shopping list\nbread", what=f"the file's text ({box.text!r})")
        self.assertEqual(" - OBRE", window.name)
        self.assertEqual(notes, self.address_box(window).text)
        self.mode_panel_shows(window, "Text Mode")
        self.button(window, "Html")

        self.input.click(box)
        self.input.key("ctrl+End")
        self.input.type(" and milk")
        screen.wait_until(lambda: box.text == "Shopping list\nbread and milk", what=f"the edit ({box.text!r})")

        saved = os.path.join(self.workdir, "list.txt")
        self.click(window, "Save File")
        self.choose_file("Save As", saved)
        screen.wait_until(lambda: os.path.exists(saved), what="the saved file")
        with open(saved, "rb") as f:
            self.assertEqual(b"Shopping list\r\nbread and milk\r\n", f.read())
        self.assertEqual(saved, self.address_box(window).text)
        with open(notes, "rb") as f:
            self.assertEqual(b"Shopping list\r\nbread\r\n", f.read(), "the opened file is left alone")

    def test_files_opened_and_saved_under_their_name_are_unchanged_but_for_the_edit(self):
        cases = [
            ("utf8.txt", "caf\u00e9\u00a0au lait\u2028second\u2029third\rfourth\r\nlast line\r\n".encode()),
            ("latin1.txt", b"caf\xe9\xa0cr\xe8me\r\nna\xefve\rlast line\r\n"),
        ]
        window = self.start_window()
        for name, content in cases:
            with self.subTest(name):
                path = self.write_file(name, content)
                self.click(window, "Open File")
                self.choose_file("Open", path)
                box = self.text_box(window)
                screen.wait_until(lambda: box.text.endswith("last line"), what=f"the file's text ({box.text!r})")
                self.input.click(box)
                self.input.key("ctrl+Home")
                self.input.type("Top ")
                screen.wait_until(lambda: box.text.startswith("Top caf"), what=f"the edit ({box.text!r})")

                self.click(window, "Save File")
                self.save_as(path, replace=True)
                self.assertEqual(b"Top " + content, self.written_again(path))
                self.assertEqual(path, self.address_box(window).text)

    def test_edited_text_is_asked_about_before_it_goes_and_loaded_text_is_not(self):
        notes = self.write_file("notes.txt", NOTES)
        window = self.start_window()

        # The page's source, loaded and not edited: no question.
        self.click(window, "Text")
        box = self.text_box(window)
        screen.wait_until(lambda: box.text == HOME_SOURCE, what=f"the page source in the text box ({box.text!r})")
        self.click(window, "Html")
        window.get("filler", "Page")
        self.no_question()
        # Edited: asked about; Discard goes on to the page.
        self.click(window, "Text")
        screen.wait_until(lambda: box.text == HOME_SOURCE, what=f"the page source in the text box ({box.text!r})")
        self.type_at_end(box, "<p>more</p>")
        self.click(window, "Html")
        self.question("Discard")
        window.get("filler", "Page")

        # A file, loaded and not edited: no question.
        self.open_file(window, notes, "Shopping list\nbread")
        self.click(window, "Open File")
        open_dialog = self.obre.window("Open")
        self.no_question()
        self.input.key("Escape")
        screen.wait_until(lambda: not open_dialog.showing, what="the Open dialog to close")

        # Cancel keeps the text and the view, whatever asked.
        self.type_at_end(box, " and milk")
        for button in ("Html", "Open File", "New"):
            with self.subTest(button):
                self.click(window, button)
                self.question("Cancel")
                self.assertEqual("Shopping list\nbread and milk", box.text)
                self.assertTrue(box.showing)
                self.button(window, "Html")
                self.assertEqual(" - OBRE", window.name)
                self.assertEqual(notes, self.address_box(window).text)

        # Discard goes on without saving: back in the text view the file
        # comes as it was.
        self.click(window, "Html")
        self.question("Discard")
        window.get("filler", "Page")
        self.button(window, "Text")
        self.click(window, "Text")
        screen.wait_until(lambda: box.text == "Shopping list\nbread", what=f"the file as it was ({box.text!r})")
        self.assertEqual(NOTES, self.read_file(notes))
        self.assertEqual(LONG_AGO, os.stat(notes).st_mtime)

    def test_save_answer_saves_and_the_action_goes_on(self):
        notes = self.write_file("notes.txt", NOTES)
        window = self.start_window()
        box = self.open_file(window, notes, "Shopping list\nbread")
        self.type_at_end(box, " and milk")

        self.click(window, "New")
        self.question("Save")
        self.save_as(notes, replace=True)
        self.assertEqual(b"Shopping list\r\nbread and milk\r\n", self.written_again(notes))
        self.obre.window("Untitled - OBRE")
        screen.wait_until(lambda: box.text == "", what=f"an empty text box ({box.text!r})")

        # A new text has no file yet: the Save dialog names it, then the
        # Open File action goes on.
        self.type_at_end(box, "fresh text")
        fresh = os.path.join(self.workdir, "fresh.txt")
        self.click(window, "Open File")
        self.question("Save")
        self.save_as(fresh, replace=False)
        self.choose_file("Open", notes)
        screen.wait_until(lambda: box.text == "Shopping list\nbread and milk", what=f"the opened file ({box.text!r})")
        self.assertEqual(b"fresh text\r\n", self.read_file(fresh))

    def test_closing_the_window_asks_about_edited_text(self):
        notes = self.write_file("notes.txt", NOTES)
        window = self.start_window()
        box = self.open_file(window, notes, "Shopping list\nbread")
        self.type_at_end(box, " and milk")

        self.input.key("alt+F4")
        self.question("Cancel")
        self.assertTrue(self.obre.running())
        self.assertTrue(window.showing)
        self.assertEqual("Shopping list\nbread and milk", box.text)

        self.input.key("alt+F4")
        self.question("Discard")
        self.assertEqual(0, self.obre.wait_for_exit())
        self.assertEqual(NOTES, self.read_file(notes))

    def test_saving_keeps_the_mode_and_owner_of_the_file(self):
        notes = self.write_file("notes.txt", NOTES, mode=0o640)
        owner = (4321, 4322) if os.geteuid() == 0 else (os.geteuid(), os.getegid())
        os.chown(notes, *owner)
        window = self.start_window()
        box = self.open_file(window, notes, "Shopping list\nbread")
        self.type_at_end(box, " and milk")

        self.click(window, "Save File")
        self.save_as(notes, replace=True)
        self.assertEqual(b"Shopping list\r\nbread and milk\r\n", self.written_again(notes))
        st = os.stat(notes)
        self.assertEqual(0o640, stat.S_IMODE(st.st_mode))
        self.assertEqual(owner, (st.st_uid, st.st_gid))

    def test_html_format_backs_up_the_text_in_the_program_folder(self):
        window = self.start_window()
        self.type_address(window, "mordaxe")
        self.input.key("Return")
        self.button(window, "HTML Format")

        self.click(window, "Text")
        box = self.text_box(window)
        screen.wait_until(lambda: box.text == HOME_SOURCE, what=f"the page source in the text box ({box.text!r})")
        self.click(window, "HTML Format")
        backup = os.path.join(self.obre.data_folder, "bkupHome Page.txt")
        message = self.message_box("Backup is created at")
        self.assertEqual("Backup", message.name)
        self.assertIn("Backup is created at " + backup, message.all_text())
        self.answer(message)

        self.assertEqual(HOME_SOURCE.encode() + b"\r\n", self.obre.read_setting("bkupHome Page.txt"))
        self.button(window, "Don't Format")
        self.assertEqual(HOME_SOURCE, box.text)


if __name__ == "__main__":
    unittest.main()
