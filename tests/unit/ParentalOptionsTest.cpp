// The "Parental Control" frame: switches, sites and the password flow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OptionsFixture.h"
#include "settings/Record.h"
#include "settings/StoredPassword.h"

namespace obre::options::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Matcher;

// Success text shown once the switch files are written; PasswordFlow and SwitchFiles rows compare
// against it exactly, so any change to the wording breaks every row that saves.
const std::string kSaved = "Parental options saved! Restart OBRE for change to take effect!";

// Wraps the text in double quotes and ends it with CRLF, the line form the settings files are
// compared in; quotedLine("true") gives "\"true\"\r\n", and psset1.dat must match that byte for
// byte.
std::string quotedLine(const std::string& text) { return "\"" + text + "\"\r\n"; }

// The first field of ps.dat, as the dialog reads it.
std::string storedPassword(const fakes::TestProgram& t) {
    // Only the first quoted field counts, so marker lines appended after it are ignored; when the
    // reader yields no field, the sentinel text is returned so a failed assertion shows it rather
    // than an empty string.
    return settings::FieldReader(t.readSystem("ps.dat")).next().value_or("<no field>");
}

// Matches text and style exactly and always requires the title "Password", which every message of
// the parental flow carries.
Matcher<const fakes::Message&> message(const std::string& text, int style) {
    return ::testing::AllOf(::testing::Field(&fakes::Message::text, text),
                            ::testing::Field(&fakes::Message::style, style),
                            ::testing::Field(&fakes::Message::title, "Password"));
}
// Like message, but the text only has to contain part, for messages that embed paths, reasons or
// setup commands that differ between runs.
Matcher<const fakes::Message&> messageContaining(const std::string& part, int style) {
    return ::testing::AllOf(::testing::Field(&fakes::Message::text, HasSubstr(part)),
                            ::testing::Field(&fakes::Message::style, style),
                            ::testing::Field(&fakes::Message::title, "Password"));
}

// Helpers shared by the parental tests; each test opens the dialog itself with showOptions after
// seeding the system folder.
class ParentalOptions : public OptionsFixture {
protected:
    void storePassword(const std::string& password) {
        // Seeds ps.dat with a hash line directly, so a test starts in the has-password state
        // without going through the new-password boxes.
        t.writeSystem("ps.dat", quotedLine(settings::hashPassword(password)));
    }
    // Prompts of every input box the host was asked to open, in order, so a whole flow can be
    // compared as one list such as {kNew, kAgain}.
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& request : t.host.inputRequests) out.push_back(request.prompt);
        return out;
    }
    // Whatever the prompt, each box of the password flow must hide what is typed and carry the
    // title Password.
    void expectEveryInputBoxMaskedAndTitled() const {
        for (const auto& request : t.host.inputRequests) {
            EXPECT_TRUE(request.masked) << request.prompt;
            EXPECT_EQ(request.title, "Password") << request.prompt;
        }
    }
};

// One row of the password flow: what ps.dat holds, what the user types over
// one or more clicks of "Set Parental Options", and what follows.
struct PasswordCase {
    const char* name;
    // Missing leaves ps.dat absent; Marker writes only the no-password marker; Hash writes a hash
    // of password; Plain writes password in the clear.
    enum class Stored { Missing, Marker, Hash, Plain } stored;
    std::string password;  // the password in ps.dat for Hash and Plain
    // Number of clicks on psset; the answers queue is shared across them, so a later click
    // consumes whatever the earlier ones left.
    int clicks;
    // One answer per box in the order the boxes open; std::nullopt makes that box come back
    // cancelled.
    std::vector<std::optional<std::string>> answers;
    std::vector<std::string> prompts;
    std::vector<Matcher<const fakes::Message&>> messages;
    // The password ps.dat then holds as a hash; nothing for the no-password state.
    std::optional<std::string> passwordAfter;
    // Expected existence of both psset1.dat and psset2.dat; the test checks the two files against
    // this one flag.
    bool parentalWritten;
};

// Lets gtest show a failing row by its name instead of its raw bytes.
void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }

class PasswordFlow : public ParentalOptions, public ::testing::WithParamInterface<PasswordCase> {};

const char* kNew = "Enter New Password";
const char* kAgain = "Reenter Password To Confirm.";
const char* kEnter = "Enter Password";

// Seeds ps.dat by kind, queues every answer up front, clicks, then checks prompts, masking,
// messages, what ps.dat holds and whether the switch files exist.
TEST_P(PasswordFlow, AsksWritesAndReports) {
    const auto& c = GetParam();
    using S = PasswordCase::Stored;
    // The Missing kind falls through all three branches, so the dialog opens with no ps.dat at
    // all.
    if (c.stored == S::Marker) t.writeSystem("ps.dat", quotedLine("mordaxe"));
    if (c.stored == S::Hash) storePassword(c.password);
    if (c.stored == S::Plain) t.writeSystem("ps.dat", quotedLine(c.password));
    auto& d = showOptions();
    for (const auto& answer : c.answers) t.host.inputAnswers.push_back(answer);

    for (int i = 0; i < c.clicks; ++i) d.psset.click();

    EXPECT_EQ(prompts(), c.prompts);
    expectEveryInputBoxMaskedAndTitled();
    EXPECT_THAT(t.host.messages, ElementsAreArray(c.messages));
    const std::string stored = storedPassword(t);
    if (c.passwordAfter) {
        // The first field must be a hash, not clear text, and must accept exactly the password:
        // the extra "x" check rules out a hash that matches anything.
        EXPECT_TRUE(settings::isPasswordHash(stored)) << stored;
        EXPECT_TRUE(settings::passwordMatches(stored, *c.passwordAfter));
        EXPECT_FALSE(settings::passwordMatches(stored, *c.passwordAfter + "x"));
    } else {
        // With no password kept, the first field must still be the marker, not an empty or partial
        // password.
        EXPECT_EQ(stored, "mordaxe");
    }
    EXPECT_EQ(std::filesystem::exists(t.system("psset1.dat")), c.parentalWritten);
    EXPECT_EQ(std::filesystem::exists(t.system("psset2.dat")), c.parentalWritten);
}

using S = PasswordCase::Stored;
// Rows trace like this: in mismatch_then_match the pairs one/two and ""/x mismatch, so two
// mismatch messages and three kNew/kAgain pairs appear before s3cret twice saves; in
// then_the_right_password the first click takes two answers to set the password and the second
// click asks kEnter and takes the third, writing the switch files.
INSTANTIATE_TEST_SUITE_P(
    Parental, PasswordFlow,
    ::testing::Values(
        PasswordCase{"first_use_creates_the_password_file", S::Missing, "", 1,
                     {"s3cret", "s3cret"}, {kNew, kAgain},
                     {message("Password saved!", 64)}, "s3cret", false},
        PasswordCase{"first_use_with_the_marker_file", S::Marker, "", 1,
                     {"s3cret", "s3cret"}, {kNew, kAgain},
                     {message("Password saved!", 64)}, "s3cret", false},
        PasswordCase{"mismatch_then_match", S::Missing, "", 1,
                     {"one", "two", "", "x", "s3cret", "s3cret"}, {kNew, kAgain, kNew, kAgain, kNew, kAgain},
                     {message("Password Not Match!", 16), message("Password Not Match!", 16),
                      message("Password saved!", 64)},
                     "s3cret", false},
        PasswordCase{"then_the_right_password_saves_the_switches", S::Missing, "", 2,
                     {"s3cret", "s3cret", "s3cret"}, {kNew, kAgain, kEnter},
                     {message("Password saved!", 64), message(kSaved, 64)}, "s3cret", true},
        PasswordCase{"cancel_on_the_first_box_ends_and_writes_nothing", S::Missing, "", 1,
                     {std::nullopt}, {kNew}, {}, std::nullopt, false},
        PasswordCase{"cancel_on_the_second_box_ends_and_writes_nothing", S::Marker, "", 1,
                     {"typed", std::nullopt}, {kNew, kAgain}, {}, std::nullopt, false},
        PasswordCase{"cancel_after_a_mismatch_ends_and_writes_nothing", S::Missing, "", 1,
                     {"one", "two", std::nullopt}, {kNew, kAgain, kNew},
                     {message("Password Not Match!", 16)}, std::nullopt, false},
        PasswordCase{"empty_new_password_is_refused", S::Missing, "", 2,
                     {"", "", "s3cret", "s3cret"}, {kNew, kAgain, kNew, kAgain},
                     {message("The parental password cannot be empty. Nothing was saved.", 16),
                      message("Password saved!", 64)},
                     "s3cret", false},
        PasswordCase{"right_password", S::Hash, "s3cret", 1,
                     {"s3cret"}, {kEnter}, {message(kSaved, 64)}, "s3cret", true},
        PasswordCase{"wrong_password_ends_silently", S::Hash, "s3cret", 1,
                     {"S3cret"}, {kEnter}, {}, "s3cret", false},
        PasswordCase{"cancel_is_a_wrong_password", S::Hash, "s3cret", 1,
                     {std::nullopt}, {kEnter}, {}, "s3cret", false},
        PasswordCase{"access_word_as_new_password_keeps_no_password", S::Missing, "", 2,
                     {"mordaxe", "mordaxe", "s3cret", "s3cret"}, {kNew, kAgain, kNew, kAgain},
                     {messageContaining("cannot be the parental password", 16), message("Password saved!", 64)},
                     "s3cret", false},
        PasswordCase{"legacy_plain_password_is_accepted_and_hashed", S::Plain, "old pass", 1,
                     {"old pass"}, {kEnter}, {message(kSaved, 64)}, "old pass", true}),
    [](const ::testing::TestParamInfo<PasswordCase>& row) { return std::string(row.param.name); });

// A wrong entry leaves the clear-text line in place and only appends the marker; the right entry
// rewrites ps.dat as a single hash line, with the clear text gone.
TEST_F(ParentalOptions, LegacyPasswordStaysInTheClearUntilItIsTypedRight) {
    t.writeSystem("ps.dat", quotedLine("old pass"));
    auto& d = showOptions();
    t.host.inputAnswers = {"wrong"};
    d.psset.click();
    EXPECT_EQ(t.readSystem("ps.dat"), quotedLine("old pass") + quotedLine("mordaxe"));

    t.host.inputAnswers = {"old pass"};
    d.psset.click();
    const std::string file = t.readSystem("ps.dat");
    EXPECT_EQ(file.find("old pass"), std::string::npos);
    // storedPassword reads only the first field, so equality with one quoted line of it also
    // proves no second line remains.
    EXPECT_EQ(file, quotedLine(storedPassword(t)));  // one line: the hash
}

// The first click gets "no", a wrong password, and the second "s3cret"; each appends one marker
// line, and the original hash line stays first and unchanged.
TEST_F(ParentalOptions, EachClickAppendsTheMarkerAndKeepsTheFirstLine) {
    storePassword("s3cret");
    const std::string before = t.readSystem("ps.dat");
    auto& d = showOptions();
    t.host.inputAnswers = {"no", "s3cret"};
    d.psset.click();
    d.psset.click();
    EXPECT_EQ(t.readSystem("ps.dat"), before + quotedLine("mordaxe") + quotedLine("mordaxe"));
}

TEST_F(ParentalOptions, NoPasswordMarkerIgnoresTheAccessWordSetting) {
    // The access word the address box reveals "HTML Format" with is a
    // setting; the marker in ps.dat is not.
    t.host.settings["Settings/AccessWord"] = "opensesame";
    // With the access word setting present, the marker alone in ps.dat still means no password, so
    // the click asks for a new one.
    t.writeSystem("ps.dat", quotedLine("mordaxe"));
    auto& d = showOptions();
    t.host.inputAnswers = {"s3cret", "s3cret"};
    d.psset.click();
    EXPECT_EQ(prompts(), (std::vector<std::string>{kNew, kAgain}));

    // A second program whose ps.dat holds the setting's value: that value counts as a stored
    // password, so exactly one kEnter box opens instead of the new-password pair.
    fakes::TestProgram other;
    other.host.settings["Settings/AccessWord"] = "opensesame";
    other.writeSystem("ps.dat", quotedLine("opensesame"));
    other.program->showOptions();
    other.host.inputAnswers = {"opensesame"};
    other.program->loaded<Form2>()->psset.click();
    ASSERT_EQ(other.host.inputRequests.size(), 1u);
    EXPECT_EQ(other.host.inputRequests[0].prompt, kEnter);
}

// With no setting, the marker typed in Text1 passes; once the setting holds a value, the marker no
// longer passes and only that value does.
TEST_F(ParentalOptions, AccessWordComesFromTheSettingsStore) {
    auto& window = t.openWindow();
    window.Text1.setText("mordaxe");
    window.go.click();
    EXPECT_TRUE(window.f.visible());

    fakes::TestProgram other;
    other.host.settings["Settings/AccessWord"] = "opensesame";
    auto& w = other.openWindow();
    w.Text1.setText("mordaxe");
    w.go.click();
    EXPECT_FALSE(w.f.visible());
    w.Text1.setText("opensesame");
    w.go.click();
    EXPECT_TRUE(w.f.visible());
}

// Switch files as a load leaves them and as the clicks change them.
struct SwitchCase {
    const char* name;
    // When true, the dialog must load both switches on, as autoBlockOn and manualBlockOn show.
    bool filesTrue;  // psset1.dat and psset2.dat hold "true" (with six sites) before the load
    int autoClicks;
    int manualClicks;
    bool autoChecked, manualChecked;
    // Exact content expected in psset1.dat after the save.
    std::string psset1;
    // The expected psset2.dat is built from this flag, the stored sites and the Text3 edit.
    bool manualWritten;  // psset2.dat holds "true" and the six boxes, else the single line "false"
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchFiles : public ParentalOptions, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchFiles, WrittenWithTheRightPassword) {
    const auto& c = GetParam();
    storePassword("s3cret");
    // Six sites, so each site box has a field; the expected file swaps index 2 for the Text3 edit,
    // since Text3 is the third site box.
    const std::vector<std::string> storedSites{"a.com", "b.net", "c.org", "d.sg", "www.e", "http://f"};
    if (c.filesTrue) {
        t.writeSystem("psset1.dat", quotedLine("true"));
        std::string manual = quotedLine("true");
        for (const auto& site : storedSites) manual += quotedLine(site);
        t.writeSystem("psset2.dat", manual);
    }
    auto& d = showOptions();
    EXPECT_EQ(d.autoBlockOn, c.filesTrue);
    EXPECT_EQ(d.manualBlockOn, c.filesTrue);
    // Checkbox values start at 0 even when the files loaded true; e.g. stored_true_untouched keeps
    // both files true with both values 0, one click each keeps them true with values 1, and two
    // clicks each turns both off.
    for (int i = 0; i < c.autoClicks; ++i) d.autoblock.userClick();
    for (int i = 0; i < c.manualClicks; ++i) d.maner.userClick();
    EXPECT_EQ(d.autoblock.value(), c.autoChecked ? 1 : 0);
    EXPECT_EQ(d.maner.value(), c.manualChecked ? 1 : 0);
    d.Text3.setText("http://edited.example.com/");

    t.host.inputAnswers = {"s3cret"};
    d.psset.click();
    EXPECT_THAT(t.host.messages, ::testing::ElementsAre(message(kSaved, 64)));
    EXPECT_EQ(t.readSystem("psset1.dat"), quotedLine(c.psset1));
    std::string manual = quotedLine(c.manualWritten ? "true" : "false");
    if (c.manualWritten) {
        for (std::size_t i = 0; i < storedSites.size(); ++i) {
            const std::string site = c.filesTrue ? storedSites[i] : "http://";
            manual += quotedLine(i == 2 ? "http://edited.example.com/" : site);
        }
    }
    EXPECT_EQ(t.readSystem("psset2.dat"), manual);
}

// stored_true_manual_off_only shows the switches are independent: two manual clicks turn off only
// psset2.dat while psset1.dat stays "true".
INSTANTIATE_TEST_SUITE_P(
    Parental, SwitchFiles,
    ::testing::Values(SwitchCase{"nothing_clicked", false, 0, 0, false, false, "false", false},
                      SwitchCase{"automatic_only", false, 1, 0, true, false, "true", false},
                      SwitchCase{"manual_only", false, 0, 1, false, true, "false", true},
                      SwitchCase{"both", false, 1, 1, true, true, "true", true},
                      SwitchCase{"both_clicked_twice", false, 2, 2, false, false, "false", false},
                      SwitchCase{"stored_true_untouched_stays_on", true, 0, 0, false, false, "true", true},
                      SwitchCase{"stored_true_clicked_once_stays_on", true, 1, 1, true, true, "true", true},
                      SwitchCase{"stored_true_clicked_twice_goes_off", true, 2, 2, false, false, "false", false},
                      SwitchCase{"stored_true_manual_off_only", true, 0, 2, false, false, "true", false}),
    [](const ::testing::TestParamInfo<SwitchCase>& row) { return std::string(row.param.name); });

TEST_F(ParentalOptions, MissingSiteFieldsLeaveTheirBoxesEmpty) {
    // First line true turns manual block on; only two site fields follow, for the first two boxes.
    t.writeSystem("psset2.dat", quotedLine("true") + quotedLine("a.com") + quotedLine("b.net"));
    auto& d = showOptions();
    EXPECT_TRUE(d.manualBlockOn);
    EXPECT_EQ(d.Text2.text(), "b.net");
    EXPECT_EQ(d.Text3.text(), "");
    EXPECT_EQ(d.Text6.text(), "");
}

// Site text is checked before the password box opens, so a double quote in Text4 stops the save
// with no prompt and no file written.
TEST_F(ParentalOptions, SiteHoldingADoubleQuoteIsRefusedBeforeThePassword) {
    storePassword("s3cret");
    auto& d = showOptions();
    d.maner.userClick();
    d.Text4.setText("http://bad\"site.com");
    d.psset.click();
    EXPECT_TRUE(t.host.inputRequests.empty());
    EXPECT_THAT(t.host.messages, ::testing::ElementsAre(messageContaining("Site 4 cannot contain a double quote", 16)));
    EXPECT_FALSE(std::filesystem::exists(t.system("psset1.dat")));
    EXPECT_FALSE(std::filesystem::exists(t.system("psset2.dat")));
}

// While manual block is off the sites are neither checked nor written, so the quote in Text4
// passes and psset2.dat holds only "false".
TEST_F(ParentalOptions, SitesAreNotCheckedWhileManualBlockIsOff) {
    storePassword("s3cret");
    auto& d = showOptions();
    d.Text4.setText("http://bad\"site.com");
    t.host.inputAnswers = {"s3cret"};
    d.psset.click();
    EXPECT_EQ(t.readSystem("psset2.dat"), quotedLine("false"));
}

// Write faults in the system folder: each is reported with the file and the
// reason, and no success message follows.
TEST_F(ParentalOptions, UnwritableSystemFolderAtFirstUseIsReportedBeforeAnyQuestion) {
    auto& d = showOptions();
    // Replaced after the dialog opens, so the fault is met at the click, on the first write to
    // ps.dat, before any box opens.
    replaceFolderByFile(t.systemDir.path());
    d.psset.click();
    EXPECT_TRUE(t.host.inputRequests.empty());
    ASSERT_EQ(t.host.messages.size(), 1u);
    EXPECT_THAT(t.host.messages[0],
                messageContaining("Could not write " + t.system("ps.dat").string() + ": Not a directory", 16));
    // Besides the reason, the message carries the commands that create the group and the folder
    // with mode 2775.
    EXPECT_THAT(t.host.messages[0].text, HasSubstr("sudo groupadd -f obre\nsudo install -d -o root -g obre -m 2775 " +
                                                   t.systemDir.path().string() + "/"));
}

// Directories where the two switch files should be make both replacements fail; both failures and
// the reason arrive in one message, with no success message.
TEST_F(ParentalOptions, SwitchFilesThatCannotBeReplacedAreReported) {
    storePassword("s3cret");
    std::filesystem::create_directory(t.system("psset1.dat"));
    std::filesystem::create_directory(t.system("psset2.dat"));
    auto& d = showOptions();
    t.host.inputAnswers = {"s3cret"};
    d.psset.click();
    ASSERT_EQ(t.host.messages.size(), 1u);
    EXPECT_THAT(t.host.messages[0], messageContaining("Could not write " + t.system("psset1.dat").string(), 16));
    EXPECT_THAT(t.host.messages[0].text, HasSubstr("Could not write " + t.system("psset2.dat").string()));
    EXPECT_THAT(t.host.messages[0].text, HasSubstr("Is a directory"));
}

TEST_F(ParentalOptions, ReadOnlySystemFolderKeepsTheNewPasswordUnsaved) {
    t.writeSystem("ps.dat", quotedLine("mordaxe"));
    auto& d = showOptions();
    // Locked only after the dialog has loaded, so the refusal comes from the click run
    // unprivileged, not from the load.
    fakes::lockAgainstUnprivileged(t.systemDir.path());
    EXPECT_TRUE(fakes::runUnprivileged([&] {
        d.psset.click();
        EXPECT_TRUE(t.host.inputRequests.empty());
        EXPECT_THAT(t.host.messages, ::testing::ElementsAre(message(notInGroupMessage(loginName()), 16)));
    }));
    // Not even the marker line is appended when the user is refused.
    EXPECT_EQ(t.readSystem("ps.dat"), quotedLine("mordaxe"));
}

}  // namespace
}  // namespace obre::options::testing
