"""What a site asks of the person: signing in to a page, a page's wish to
show notifications, and a site whose certificate nobody vouches for."""
import os
import ssl
import subprocess
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase
from obre_e2e.pages import PageServer, Route, page
from obre_e2e.program import record

# The answer takes the page to one named after it: the window's title
# follows each page loaded.
ASK_NOTIFICATIONS = ("<script>Notification.requestPermission()"
                     ".then(answer => location.href = '/answer-' + answer)</script>")


class SiteQuestions(ObreTestCase):
    # One desktop for the module: every test is of this one class.
    def setUp(self):
        super().setUp()
        self.server.add("/notify", "Asking", ASK_NOTIFICATIONS)
        for answer in ("granted", "denied", "default"):
            self.server.add("/answer-" + answer, "Answer " + answer)
        self.secret = self.server.add("/secret", Route(page("Members Only", "<p>inside</p>"),
                                                       sign_in=("Club House", "alice", "s3cret pass"),
                                                       refused=page("Keep Out", "<p>sign in first</p>")))

    def sign_in_box(self, window, typed=None):
        self.type_address(window, typed or self.secret)
        self.input.key("Return")
        box = self.message_box("asks you to sign in")
        self.assertIn("127.0.0.1", box.all_text())
        self.assertIn("Club House", box.all_text())
        self.assertEqual("password text", box.get("password text", "Password:").role)
        return box

    def test_sign_in_the_right_name_and_password_open_the_page(self):
        window = self.start_window()
        box = self.sign_in_box(window)
        self.type_into(box.get("text", "User name:"), "alice")
        self.type_into(box.get("password text", "Password:"), "s3cret pass")
        self.input.key("Return")
        self.obre.window("Members Only - OBRE")
        log = os.path.join(self.workdir, "obre.log")
        for stored in [self.obre.read_setting("history.txt") or b""] + ([open(log, "rb").read()]
                                                                        if os.path.exists(log) else []):
            self.assertNotIn(b"s3cret", stored, "the password is kept nowhere")

    def test_sign_in_cancel_shows_the_sites_own_page_at_its_address(self):
        window = self.start_window()
        # Typed without its scheme: the box asks while the page loads.
        box = self.sign_in_box(window, self.secret.replace("http://", ""))
        self.answer(box, "Cancel")
        # The title of the page the site sent with its refusal, and its address.
        window = self.obre.window("Keep Out - OBRE")
        screen.wait_until(lambda: self.address_box(window).text == self.secret,
                          what=f"the page's address in the address box ({self.address_box(window).text!r})")

    def test_sign_in_again_after_a_wrong_password_keeps_the_name_and_says_why(self):
        window = self.start_window()
        box = self.sign_in_box(window)
        self.type_into(box.get("text", "User name:"), "alice")
        self.type_into(box.get("password text", "Password:"), "wrong")
        self.input.key("Return")
        screen.wait_until(lambda: not box.showing, what="the first box to close")
        again = self.message_box("The user name or password was not accepted")
        self.assertEqual("alice", again.get("text", "User name:").text)
        self.type_into(again.get("password text", "Password:"), "s3cret pass")
        self.input.key("Return")
        self.obre.window("Members Only - OBRE")

    # Permissions ----------------------------------------------------------
    def ask(self, window, answer):
        self.type_address(window, self.server.url("/notify"))
        self.input.key("Return")
        box = self.message_box("notifications")
        self.assertIn("127.0.0.1", box.all_text())
        self.answer(box, answer)

    def test_permission_no_denies(self):
        self.ask(self.start_window(), "No")
        self.obre.window("Answer denied - OBRE")

    def test_permission_yes_grants_for_that_window_only(self):
        self.ask(self.start_window(), "Yes")
        window = self.obre.window("Answer granted - OBRE")
        # A new window on the asking page is asked afresh.
        self.type_address(window, self.server.url("/notify"))
        self.click(window, "New")
        self.answer(self.message_box("notifications"), "No")
        screen.wait_until(lambda: sorted(self.obre.titles()) == ["Answer denied - OBRE", "Answer granted - OBRE"],
                          what=f"one window granted, one denied (on screen: {self.obre.titles()})")

    # A site of unconfirmed identity ----------------------------------------
    def serve_https(self):
        certificate, key = os.path.join(self.workdir, "cert.pem"), os.path.join(self.workdir, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
                        "-days", "1", "-keyout", key, "-out", certificate], check=True, capture_output=True)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(certificate, key)
        self.https = PageServer(context)
        self.addCleanup(self.https.stop)
        self.address = self.https.add("/bank", "Your Bank", "<p>balance: 100</p>")

    def open_it(self):
        self.serve_https()
        window = self.start_window()
        self.type_address(window, self.address)
        self.input.key("Return")
        return window

    def assert_explained(self):
        window = self.obre.window("Site identity not confirmed - OBRE")
        # The address box keeps the address of the site refused.
        self.assertEqual(self.address, self.address_box(window).text)
        self.assert_not_secure(window)
        self.assertNotIn("Your Bank - OBRE", self.obre.titles())
        self.assertNotIn("/bank", self.https.requests, "nothing was asked of the site")

    def test_untrusted_no_keeps_the_explanation_and_refresh_asks_again(self):
        self.open_it()
        box = self.message_box("Go on to 127.0.0.1 anyway?")
        self.answer(box, "No")
        self.assert_explained()
        self.input.key("F5")
        self.answer(self.message_box("Go on to 127.0.0.1 anyway?"), "No")
        self.assert_explained()

    def test_untrusted_yes_goes_on_to_the_page(self):
        self.open_it()
        box = self.message_box("Go on to 127.0.0.1 anyway?")
        self.answer(box, "Yes")
        window = self.obre.window("Your Bank - OBRE")
        self.assertIn("/bank", self.https.requests)
        self.assert_not_secure(window)
        # The engine lets the whole program go on to that site now: a new
        # window on it asks nothing, and says so too.
        self.click(window, "New")
        screen.wait_until(lambda: self.obre.titles().count("Your Bank - OBRE") == 2, what="a second window")
        self.assertFalse(any("anyway" in w.all_text() for w in self.obre.windows()))
        for window in self.obre.browser_windows():
            self.assert_not_secure(window)

    def assert_not_secure(self, window):
        box = self.address_box(window)
        screen.wait_until(lambda: box.accessible.get_description() == "Not secure",
                          what="the address box to say the connection is not secure")

    def test_untrusted_under_the_guard_the_site_is_never_opened(self):
        self.obre.write_system("psset1.dat", record("true"))
        self.open_it()
        self.assert_explained()
        self.assertFalse(any("anyway" in w.all_text() for w in self.obre.windows()), "no question is asked")


if __name__ == "__main__":
    unittest.main()
