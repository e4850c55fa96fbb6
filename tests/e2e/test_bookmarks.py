"""Bookmarks as a person uses them: a category created with its password and
sites, a site searched for by its label and launched in a new window."""
import unittest

from obre_e2e import screen
from obre_e2e.case import ObreTestCase
from obre_e2e.program import QUOTE, record


def category(count, password, *sites):
    """A category file: the header, then one line per site."""
    lines = [f"{count},{QUOTE}{password}{QUOTE}"]
    lines += [f"{QUOTE}{label}{QUOTE},{QUOTE}{address}{QUOTE}" for label, address in sites]
    return "".join(line + "\r\n" for line in lines).encode()


class Bookmarks(ObreTestCase):
    def open_launcher(self, name, password):
        """Opens the launcher from a browser window and fills in the category."""
        window = self.start_window()
        self.click(window, "Access Ombrel's Bookmark")
        launcher = self.obre.window("Launcher")
        self.type_into(launcher.get("text", "Category name"), name)
        self.type_into(launcher.get("password text", "Password"), password)
        return launcher

    def test_create_a_category_with_a_password_and_its_sites(self):
        maps = self.server.url("/maps")
        weather = self.server.url("/weather")
        launcher = self.open_launcher("travel", "s3cret")
        launcher.get("label", "Counter: 1")

        self.click(launcher, "Edit/ create new catergory")
        create = self.obre.window("Create Sites List")
        self.assertNotIn("Launcher", self.obre.titles())
        self.type_into(create.get("text", "Number of sites"), "2")
        self.click(create, "Create")

        adder = self.obre.window("Adding Sites")
        label, address, entered = (adder.get("text", name) for name in ("Site label", "Site URL", "Sites entered"))
        self.assertEqual("http://", address.text)
        self.assertEqual("0", entered.text)
        for count, (site_label, site_address) in enumerate([("maps", maps), ("weather", weather)], start=1):
            self.type_into(label, site_label)
            self.type_into(address, site_address)
            self.click(adder, "Next")
            screen.wait_until(lambda: entered.text == str(count), what=f"{count} sites entered ({entered.text!r})")
            self.assertEqual("", label.text)
            self.assertEqual("http://", address.text)
        self.click(adder, "Exit")

        self.answer(self.message_box("Done!"))
        screen.wait_until(lambda: "Adding Sites" not in self.obre.titles(), what="the entry window to go")
        header, *sites = self.obre.read_setting("travel.dat").decode().split("\r\n")
        self.assertEqual([f'"maps","{maps}"', f'"weather","{weather}"', ""], sites)
        count, password = header.split(",", 1)
        self.assertEqual("2", count)
        self.assertNotIn("s3cret", password, "the password is not kept in plain text")

        # The launcher, shown again as it was left, takes the new password.
        self.click(self.obre.window("Home Page - OBRE"), "Access Ombrel's Bookmark")
        self.click(self.obre.window("Launcher"), "Search For Bookmarks")
        self.obre.window("Searcher")

    def test_search_a_site_by_its_label_and_launch_it(self):
        maps = self.server.add("/maps", "Maps")
        weather = self.server.add("/weather", "Weather Today")
        self.obre.write_setting("travel.dat", category(2, "s3cret", ("maps", maps), ("weather", weather)))
        launcher = self.open_launcher("travel", "s3cret")

        self.click(launcher, "Search For Bookmarks")
        searcher = self.obre.window("Searcher")
        self.assertNotIn("Launcher", self.obre.titles())
        launch = self.button(searcher, "Launch")
        self.assertFalse(launch.enabled)
        search_box = searcher.get("text", "Website label")
        self.type_into(search_box, "Weather forecast")
        self.click(searcher, "Search")
        screen.wait_until(lambda: launch.enabled, what="Launch to be enabled by the search")
        self.assertEqual("weather forecast", search_box.text)

        self.click(searcher, "Launch")
        screen.wait_until(lambda: "Searcher" not in self.obre.titles(), what="the search window to go")
        screen.wait_until(lambda: "Weather Today - OBRE" in self.obre.titles(),
                          what=lambda: f"a window on the found site (on screen: {self.obre.titles()}, "
                                       f"pages asked for: {self.server.requests})")
        self.assertEqual(2, len(self.obre.browser_windows()))
        self.assertIn("/weather", self.server.requests)
        self.assertNotIn("/maps", self.server.requests)

    def test_a_category_named_after_a_program_file_is_refused(self):
        launcher = self.open_launcher("url", "pw")
        # An address on its way to a new window, as New leaves it.
        handed = record(self.server.url("/handed"))
        self.obre.write_setting("url.dat", handed)

        self.click(launcher, "Search For Bookmarks")
        refusal = self.message_box("url.dat, is one of the program's own files")
        self.assertIn("This category name cannot be used", refusal.all_text())
        self.answer(refusal)
        self.assertNotIn("Searcher", self.obre.titles())

        self.click(launcher, "Edit/ create new catergory")
        create = self.obre.window("Create Sites List")
        self.type_into(create.get("text", "Number of sites"), "1")
        self.click(create, "Create")
        self.answer(self.message_box("url.dat, is one of the program's own files"))
        self.assertNotIn("Adding Sites", self.obre.titles())
        self.assertEqual(handed, self.obre.read_setting("url.dat"))

    def test_a_label_with_capitals_is_found(self):
        sport = self.server.add("/sport", "Sport Pages")
        cafe = self.server.add("/cafe", "Cafe Pages")
        self.obre.write_setting("travel.dat", category(2, "pw", ("Café", cafe), ("Sport", sport)))
        launcher = self.open_launcher("travel", "pw")
        self.click(launcher, "Search For Bookmarks")
        searcher = self.obre.window("Searcher")
        launch = self.button(searcher, "Launch")
        search_box = searcher.get("text", "Website label")

        self.type_into(search_box, "SPORT results")
        self.input.key("Return")
        screen.wait_until(lambda: launch.enabled, what="Launch to be enabled by the search")
        self.assertEqual("sport results", search_box.text)
        self.click(searcher, "Launch")
        screen.wait_until(lambda: "Searcher" not in self.obre.titles(), what="the search window to go")
        screen.wait_until(lambda: "Sport Pages - OBRE" in self.obre.titles(),
                          what=lambda: f"a window on the sport site (on screen: {self.obre.titles()}, "
                                       f"pages asked for: {self.server.requests})")
        self.assertNotIn("/cafe", self.server.requests)

    def test_a_wrong_password_is_refused(self):
        self.obre.write_setting("travel.dat", category(0, "s3cret"))
        launcher = self.open_launcher("travel", "S3cret")

        self.click(launcher, "Search For Bookmarks")
        refusal = self.message_box("Invalid Password")
        self.assertEqual("OBRE", refusal.name)
        self.answer(refusal)
        self.assertIn("Launcher", self.obre.titles())
        self.assertNotIn("Searcher", self.obre.titles())


if __name__ == "__main__":
    unittest.main()
