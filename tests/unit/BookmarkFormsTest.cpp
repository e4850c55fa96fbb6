/*
 * Checks how every bookmark window is designed, by walking from the launcher through the creation,
 * entry and addition windows to the searcher. For each window it compares the caption and the
 * multiset of control names paired with their caption or initial text. It checks that every
 * control lies inside the window's design size and that no two controls overlap. It also checks a
 * few relative positions and enabled states that the design needs.
 */
#include "unit/BookmarkFixture.h"

#include <algorithm>

namespace obre::bookmarks::testing {
namespace {

// A control's caption, or a text box's initial text.
std::string shownText(const platform::Control& c) {
    // A control with a caption gives its caption, and a text box gives its text. Anything else,
    // such as a timer, gives "(no text)", so it can still be listed in a design.
    if (const auto* captioned = dynamic_cast<const platform::CaptionControl*>(&c)) return captioned->caption();
    if (const auto* box = dynamic_cast<const platform::TextBox*>(&c)) return box->text();
    return "(no text)";
}

using Design = std::vector<std::pair<std::string, std::string>>;  // control name, caption or text

// Both lists are sorted before they are compared, so the order of controls does not matter.
// Repeated names such as the two "name" labels must still appear as many times as in the design.
void expectDesign(const platform::Form& form, const std::string& caption, const Design& design) {
    SCOPED_TRACE(form.name());
    EXPECT_EQ(form.caption(), caption);
    Design actual;
    for (const auto* c : form.controls()) actual.emplace_back(c->name(), shownText(*c));
    // Takes the list by value so that it sorts a copy.
    auto sorted = [](Design d) {
        std::sort(d.begin(), d.end());
        return d;
    };
    EXPECT_EQ(sorted(actual), sorted(design));

    // Every control inside the window, none over another.
    const auto& controls = form.controls();
    // The right and bottom edges may touch the window's edge. Each pair of controls is checked
    // once, since j starts after i.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& r = controls[i]->rect();
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= form.designWidth() &&
                    r.top + r.height <= form.designHeight())
            << controls[i]->name() << " lies outside the window";
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const auto& o = controls[j]->rect();
            // Two rectangles are apart when one lies wholly to the left of, right of, above or
            // below the other, and shared edges count as apart. For example, a control at left 0
            // with width 10 and one at left 10 are apart, because 0+10 <= 10.
            const bool apart = r.left + r.width <= o.left || o.left + o.width <= r.left ||
                               r.top + r.height <= o.top || o.top + o.height <= r.top;
            EXPECT_TRUE(apart) << controls[i]->name() << " overlaps " << controls[j]->name();
        }
    }
}

using FormsTest = BookmarkTest;

TEST_F(FormsTest, EveryBookmarkWindowHasItsControlsAndTextsLaidOutApart) {
    auto& launcher = openLauncher();
    expectDesign(launcher, "Launcher",
                 {{"Label1", "Ombrel's Internet Bookmark"},
                  {"Label2", "By tarquen"},
                  {"name", "Catergory name:"},
                  {"Text1", "default"},
                  {"name", "Password:"},
                  {"Text2", ""},
                  {"Command1", "Search For Bookmarks"},
                  {"Command2", "Edit/ create new catergory"},
                  {"Command4", "Check For Updates (You must be online)"},
                  {"Label4", "Counter: 1"},
                  {"Label3", "Version 3.0"}});
    // The two buttons side by side, the update button below across both,
    // the counter left of the version on the bottom line.
    EXPECT_EQ(launcher.Command1.rect().top, launcher.Command2.rect().top);
    EXPECT_LT(launcher.Command1.rect().left, launcher.Command2.rect().left);
    EXPECT_GT(launcher.Command4.rect().top, launcher.Command1.rect().top);
    // The update button spans at least from the left edge of Command1 to the right edge of
    // Command2.
    EXPECT_GE(launcher.Command4.rect().width, launcher.Command2.rect().left + launcher.Command2.rect().width -
                                                  launcher.Command1.rect().left);
    EXPECT_EQ(launcher.Label4.rect().top, launcher.Label3.rect().top);
    EXPECT_LT(launcher.Label4.rect().left, launcher.Label3.rect().left);

    launcher.Command2.click();
    expectDesign(the<create>(), "Create Sites List",
                 {{"Label1", "Creation of Catergory"},
                  {"Label2", "Number of sites:"},
                  {"no", ""},
                  {"Command1", "Create"},
                  {"add", "Add on"}});

    // Create needs a valid count to open adder.
    the<create>().no.setText("1");
    the<create>().Command1.click();
    expectDesign(the<adder>(), "Adding Sites",
                 {{"Label1", "Site Label:"},
                  {"us", ""},
                  {"Label1", "Site URL:"},
                  {"res", "http://"},
                  {"Command1", "Next"},
                  {"qn", "0"}});
    // No control of adder lies above or to the left of qn.
    const auto& qn = the<adder>().qn.rect();
    for (const auto* c : the<adder>().controls()) {
        EXPECT_TRUE(c->rect().left >= qn.left && c->rect().top >= qn.top) << c->name() << " above or left of qn";
    }
    // Closes adder so that the creation window's "Add on" can be clicked next.
    program().closeRequested(the<adder>());

    // "Add on" needs an existing category with a readable header. The launcher's name box still
    // holds "default".
    writeCategory("default", "0,\"\"\r\n");
    the<create>().add.click();
    expectDesign(the<adder2>(), "Adding Sites",
                 {{"Label1", "Site Label:"},
                  {"us", ""},
                  {"Label1", "Site's URL:"},
                  {"res", "http://"},
                  {"Command1", "Next"},
                  {"qn", "0"}});

    // The searcher is shown directly, without a search, just to check its layout.
    auto& search = program().showSingle<searcher>();
    expectDesign(search, "Searcher",
                 {{"Label1", "Website containing Label:"},
                  {"lbls", ""},
                  {"ss", "Search"},
                  {"l", "Launch"},
                  {"launchTimer", "(no text)"}});
    // Launch and its timer both start disabled, before anything has been found.
    EXPECT_FALSE(search.l.enabled());
    EXPECT_FALSE(search.launchTimer.enabled());
}

}  // namespace
}  // namespace obre::bookmarks::testing
