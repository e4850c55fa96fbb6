"""The options dialog and the parental password, as a person sets them."""
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase
from obre_e2e.program import record


class Options(ObreTestCase):
    def open_options(self):
        window = self.start_window()
        self.click(window, "Options")
        return self.obre.window("Options")

    def retype(self, box, text):
        self.input.click(box)
        self.input.key("ctrl+a")
        self.input.type(text)

    def test_options_saved(self):
        options = self.open_options()
        new_home = self.server.add("/new-home", "New Home")
        self.retype(options.get("text", "Homepage"), new_home)
        self.input.click(options.get("radio button", "Yahoo"))
        self.input.click(options.get("radio button", "Launch Last Visited Page"))
        self.click(options, "Confirm")
        box = self.message_box("Options Saved!")
        self.assertEqual("Confirm", box.name)
        self.answer(box)
        self.assertEqual(record(new_home), self.obre.read_setting("data.dat"))
        self.assertTrue(self.obre.read_setting("search.dat").startswith(b"2\r\n\"https://search.yahoo.com/"))
        self.assertEqual(b"2\r\n", self.obre.read_setting("rm.dat"))

    def answer_password(self, prompt, password):
        box = self.message_box(prompt)
        field = box.get("password text", prompt)
        self.input.click(field)
        self.input.type(password)
        self.assertNotIn(password, field.text or "", "the entry is masked")
        self.input.key("Return")
        screen.wait_until(lambda: not box.showing, what=f"the box {prompt!r} to close")

    def test_parental_password_set_then_used(self):
        options = self.open_options()
        self.click(options, "Set Parental Options")
        self.answer_password("Enter New Password", "s3cret")
        self.answer_password("Reenter Password To Confirm.", "s3cret")
        self.answer(self.message_box("Password saved!"))
        self.assertNotIn(b"s3cret", self.obre.read_system("ps.dat"), "the password is not stored in the clear")
        self.assertIsNone(self.obre.read_system("psset1.dat"))

        self.input.click(options.get("check box", "Automatic Block"))
        self.click(options, "Set Parental Options")
        self.answer_password("Enter Password", "s3cret")
        self.answer(self.message_box("Parental options saved! Restart OBRE for change to take effect!"))
        self.assertEqual(record("true"), self.obre.read_system("psset1.dat"))

        # The dialog closed, a window opened now reads the new setting.
        self.input.key("alt+F4")
        screen.wait_until(lambda: not options.showing, what="the options dialog to close")
        window = self.obre.window("Home Page - OBRE")
        self.click(window, "New")
        screen.wait_until(lambda: self.obre.titles().count("Home Page - OBRE") == 2, what="a second window")
        self.type_address(self.obre.browser_windows()[-1], self.server.url("/nude"))
        self.input.key("Return")
        self.answer(self.message_box("Site Not Allowed!"))

    def test_a_wrong_password_changes_nothing(self):
        options = self.open_options()
        self.click(options, "Set Parental Options")
        self.answer_password("Enter New Password", "right")
        self.answer_password("Reenter Password To Confirm.", "right")
        self.answer(self.message_box("Password saved!"))
        self.input.click(options.get("check box", "Automatic Block"))
        self.click(options, "Set Parental Options")
        self.answer_password("Enter Password", "wrong")
        self.assertIsNone(self.obre.read_system("psset1.dat"))
        self.assertTrue(options.showing)


if __name__ == "__main__":
    unittest.main()
