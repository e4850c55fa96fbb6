"""Text mode as a person uses it: the page's source in the text view and back,
a text file opened and saved through the file dialogs, and "HTML Format" with
its backup."""
import os
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase

HOME_SOURCE = '<head><meta charset="utf-8"><title>Home Page</title></head><body><p>Welcome home</p></body>'


class TextMode(ObreTestCase):
    def text_box(self, window):
        return window.get("text", "Text")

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
