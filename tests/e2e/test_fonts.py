"""Fonts and colours in text mode as a person uses them: the font dialog's
colour and effects reach the selected text, read back as a screen reader
reads the text's attributes."""
import os
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase
from obre_e2e.screen import Atspi

FONT_DIALOG = "Choose a font"


def attributes_at(box, offset):
    """The attributes of the run of text at offset: its attributes (colour as
    "fg-color" "r,g,b", "underline" "single") and where the run starts and ends."""
    attributes, start, end = Atspi.Text.get_attribute_run(box.accessible, offset, False)
    return attributes, start, end


class Fonts(ObreTestCase):
    def open_text(self, window, text):
        """Opens a file holding text in the window's text view."""
        path = os.path.join(self.workdir, "words.txt")
        with open(path, "w") as f:
            f.write(text + "\r\n")
        self.click(window, "Open File")
        self.choose_file("Open", path)
        box = window.get("text", "Text")
        screen.wait_until(lambda: box.text == text, what=f"the file's text ({box.text!r})")
        return box

    def select_first(self, box, count):
        """Selects the first characters of the box with the keyboard."""
        self.input.click(box)
        self.input.key("ctrl+Home")
        for _ in range(count):
            self.input.key("shift+Right")
        screen.wait_until(lambda: Atspi.Text.get_n_selections(box.accessible) == 1
                          and Atspi.Text.get_selection(box.accessible, 0).end_offset == count,
                          what=f"the first {count} characters selected")

    def tab_to(self, dialog, role, name):
        """Presses Tab until the control has the keyboard focus."""
        control = dialog.get(role, name)
        for _ in range(12):
            if control.focused:
                return control
            self.input.key("Tab")
        screen.wait_until(lambda: control.focused, timeout=2, what=f"{control} to take the keyboard with Tab")
        return control

    def font_dialog(self):
        dialog = self.obre.window(FONT_DIALOG)
        screen.wait_until(lambda: self.input.focused_window_title() == FONT_DIALOG,
                          what="the font dialog to take the keyboard")
        return dialog

    def choose_background(self, window, html_colour):
        """BG Colour: the colour typed into the colour dialog's HTML box."""
        self.click(window, "BG Colour")
        dialog = self.obre.window("Color")
        screen.wait_until(lambda: self.input.focused_window_title() == "Color",
                          what="the colour dialog to take the keyboard")
        self.type_into(dialog.get("text", "HTML:"), html_colour)
        self.input.click(self.button(dialog, "OK"))
        screen.wait_until(lambda: not dialog.showing, what="the colour dialog to close")

    def test_colour_and_underline_chosen_in_the_font_dialog_reach_the_selected_text(self):
        window = self.start_window()
        box = self.open_text(window, "alpha beta")
        self.select_first(box, 5)

        self.click(window, "Font")
        dialog = self.font_dialog()
        underline = self.tab_to(dialog, "check box", "Underline")
        self.input.key("space")
        screen.wait_until(lambda: underline.states().contains(Atspi.StateType.CHECKED), what="Underline checked")
        # A combo box tells its value as its name: the text's own black.
        colour = self.tab_to(dialog, "combo box", "Black")
        self.input.type("Red")
        screen.wait_until(lambda: colour.name == "Red", what=f"Red chosen ({colour.name!r})")
        self.input.click(self.button(dialog, "OK"))
        screen.wait_until(lambda: not dialog.showing, what="the font dialog to close")

        attributes, start, end = attributes_at(box, 0)
        self.assertEqual((0, 5), (start, end), f"one run over the selected word ({attributes})")
        self.assertEqual("255,0,0", attributes.get("fg-color"), attributes)
        self.assertEqual("single", attributes.get("underline"), attributes)
        rest, _, _ = attributes_at(box, 7)
        self.assertNotIn("underline", rest, "the word not selected keeps its look")
        self.assertNotEqual("255,0,0", rest.get("fg-color"))

    def test_font_after_a_background_colour_keeps_the_text_readable(self):
        window = self.start_window()
        box = self.open_text(window, "alpha beta")
        self.choose_background(window, "#000080")
        self.select_first(box, 5)

        self.click(window, "Font")
        dialog = self.font_dialog()
        self.assertIsNotNone(dialog.find("combo box", "Black"), "the colour shown is the text's, not the background's")
        self.input.click(self.button(dialog, "OK"))
        screen.wait_until(lambda: not dialog.showing, what="the font dialog to close")

        attributes, _, _ = attributes_at(box, 0)
        self.assertNotEqual("0,0,128", attributes.get("fg-color"), "the text took the background's colour")
        self.assertEqual("0,0,0", attributes.get("fg-color"), attributes)


if __name__ == "__main__":
    unittest.main()
