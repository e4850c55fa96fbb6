"""The shared fixture: one virtual desktop per test module, a fresh OBRE and
page server per test, screenshots and the program's output kept when a test
fails."""
import os
import shutil
import tempfile
import unittest

from . import isolation, screen
from .desktop import Desktop
from .keyboard import Input
from .pages import PageServer
from .program import Obre, record


class ObreTestCase(unittest.TestCase):
    desktop = None

    @classmethod
    def setUpClass(cls):
        # Stop at once, with the reason, where no program could get a
        # private system folder: never a run against the machine's own.
        isolation.check()
        cls.root = tempfile.mkdtemp(prefix="obre-e2e-")
        cls.desktop = Desktop(cls.root).start()
        cls.input = Input(cls.desktop.env)

    @classmethod
    def tearDownClass(cls):
        cls.desktop.stop()
        isolation.remove(cls.root)

    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix=self._testMethodName + "-", dir=self.root)
        self.server = PageServer()
        self.addCleanup(self.server.stop)
        self.home_url = self.server.add("/home", "Home Page", "<p>Welcome home</p>")
        self.obre = Obre(self.desktop, self.workdir)
        self.addCleanup(self._finish)
        # Start on a local page; history kept for good, so that it can be read.
        self.obre.write_setting("data.dat", self.home_url)
        self.obre.write_setting("startm.dat", record("2"))

    def _failed(self):
        result = self._outcome.result
        return any(test is self for test, _ in result.errors + result.failures)

    def _finish(self):
        if self._failed():
            artifacts = os.path.join(os.environ.get("OBRE_E2E_ARTIFACTS", self.root), self.id())
            os.makedirs(artifacts, exist_ok=True)
            self.desktop.screenshot(os.path.join(artifacts, "screen.png"))
            log = os.path.join(self.workdir, "obre.log")
            if os.path.exists(log):
                shutil.copy(log, artifacts)
                # Where only this output is kept (a CI run), the program's
                # last words are the first clue.
                with open(log, "rb") as output:
                    tail = output.read().decode(errors="replace").splitlines()[-30:]
                print("\nthe program's last output:\n" + "\n".join(tail))
            print(f"\nscreenshot and program output kept in {artifacts}")
        self.obre.stop()

    # A person's steps ----------------------------------------------------
    def start_windows(self, count=1):
        """Starts OBRE and answers the splash with the number key."""
        self.obre.start()
        splash = self.obre.window("OBRE")
        screen.wait_until(lambda: self.input.focused_window_title() == "OBRE", what="the splash to take the keyboard")
        self.input.key(str(count))
        screen.wait_until(lambda: len(self.obre.browser_windows()) >= count,
                          what=f"{count} browser windows (on screen: {self.obre.titles()})")
        return self.obre.browser_windows()

    def start_window(self):
        self.start_windows(1)
        return self.obre.window("Home Page - OBRE")

    # Files of the test's own ------------------------------------------------
    def write_file(self, name, content, mode=None, mtime=None):
        path = os.path.join(self.workdir, name)
        with open(path, "wb") as f:
            f.write(content)
        if mode is not None:
            os.chmod(path, mode)
        if mtime is not None:
            os.utime(path, (mtime, mtime))
        return path

    def read_file(self, path):
        with open(path, "rb") as f:
            return f.read()

    def open_file(self, window, path, text):
        """Opens a file with "Open File" and waits for its text in the text box."""
        self.click(window, "Open File")
        self.choose_file("Open", path)
        box = window.get("text", "Text")
        screen.wait_until(lambda: box.text.rstrip("\n") == text.rstrip("\n"),
                          what=f"the file's text {text!r} ({box.text!r})")
        return box

    def raise_window(self, window):
        """Clicks the window's title bar, as a person brings a window to the front."""
        x, y, _, _ = window.extents()
        self.input.click_at(x + 60, y - 8)
        screen.wait_until(lambda: self.input.focused_window_title() == window.name,
                          what=f"{window} to come to the front")

    def address_box(self, window):
        return window.get("text", "Address")

    def button(self, window, name):
        return window.get("push button", name)

    def click(self, window, name):
        """Clicks a button of the window, where a person can see it."""
        button = self.button(window, name)
        x, y, width, height = button.extents()
        wx, wy, wwidth, wheight = window.extents()
        centre = (x + width // 2, y + height // 2)
        if not (wx <= centre[0] < wx + wwidth and wy <= centre[1] < wy + wheight):
            raise AssertionError(f"{button} lies outside its window {window}: a person cannot click it")
        self.input.click(button)

    def type_address(self, window, text):
        """Clicks into the address box, selects what is there and types."""
        self.type_into(self.address_box(window), text)

    def message_box(self, text_part, timeout=screen.DEFAULT_TIMEOUT):
        """Waits for a message box showing that text."""
        def find():
            for w in self.obre.windows():
                if w.role in ("dialog", "alert") and text_part in w.all_text():
                    return w
            return None
        return screen.wait_until(find, timeout, f"a message box saying {text_part!r} (on screen: {self.obre.titles()})")

    def answer(self, box, button="OK"):
        self.input.click(self.button(box, button))
        screen.wait_until(lambda: not box.showing, what="the box to close")

    def choose_file(self, title, path):
        """Types a full path into the file dialog's file-name box and presses
        Enter."""
        dialog = self.obre.window(title)
        screen.wait_until(lambda: self.input.focused_window_title() == title,
                          what=f"the {title!r} dialog to take the keyboard")
        self.type_into(dialog.get("text", "File name:"), path)
        self.input.key("Return")
        screen.wait_until(lambda: not dialog.showing, what=f"the {title!r} dialog to close")

    def open_link_page(self, window, target, title="Files", attributes=""):
        """A page whose link fills its top, clicked where a person sees it."""
        link = f"<a href='{target}' {attributes} style='display:block;height:200px'>Get the file</a>"
        self.type_address(window, self.server.add("/" + title.lower(), title, link))
        self.input.key("Return")
        window = self.obre.window(f"{title} - OBRE")
        self.click_page(window)
        return window

    def click_page(self, window, x=60, y=60):
        """Clicks into the page, that far from its top left corner."""
        left, top, _, _ = window.get("filler", "Page").extents()
        self.input.click_at(left + x, top + y)

    def status(self, window):
        return window.get("frame", "Status").all_text()

    def save_dialog(self):
        dialog = self.obre.window("Save As")
        screen.wait_until(lambda: self.input.focused_window_title() == "Save As",
                          what="the save dialog to take the keyboard")
        return dialog

    def downloads_folder(self):
        return os.path.join(self.obre.home, "Downloads")

    def type_into(self, box, text):
        """Clicks into a text box, selects what is there and types. What a
        password box holds cannot be read back."""
        self.input.click(box)
        self.input.key("ctrl+a")
        self.input.type(text)
        if box.role != "password text":
            screen.wait_until(lambda: box.text == text, what=f"{box} to hold {text!r}")
