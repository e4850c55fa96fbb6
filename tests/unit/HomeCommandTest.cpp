// The Home button: the homepage from data.dat, without guard, history or
// change of view.
#include <gtest/gtest.h>

#include "BrowserWindowFixture.h"

namespace obre::browser {
namespace {

using HomeCommand = BrowserWindowTest;

TEST_F(HomeCommand, OpensTheHomepageOfDataDatUnguardedAndUnrecorded) {
    autoBlockOn();
    auto& w = open();
    // The options dialog has since saved a homepage that holds a keyword.
    t.writeApp("data.dat", "\"http://www.sextant.example/\"\r\n");
    w.so.click();
    w.home.click();
    EXPECT_EQ(web(w).navigated.back(), "http://www.sextant.example/");
    EXPECT_EQ(w.Text1.text(), "http://www.sextant.example/");
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(t.appExists("history.txt"));
    EXPECT_EQ(w.Text1.items().size(), 1u);
    EXPECT_FALSE(w.pageViewShown());  // the view stays as it was

    // The window's start page is that homepage from now on.
    std::filesystem::remove(t.app("data.dat"));
    w.home.click();
    EXPECT_EQ(web(w).navigated.back(), "http://www.sextant.example/");
}

TEST_F(HomeCommand, UnreadableHomepageFileOpensTheWindowsStartPage) {
    auto& w = open();
    const std::string startPage = web(w).navigated.front();
    std::filesystem::remove(t.app("data.dat"));
    w.Text1.setText("elsewhere.org");
    w.home.click();
    EXPECT_EQ(web(w).navigated.back(), startPage);
    EXPECT_EQ(w.Text1.text(), startPage);
}

}  // namespace
}  // namespace obre::browser
