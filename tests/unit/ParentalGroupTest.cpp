// The parental settings belong to a group: in a system folder owned by root
// and the group with mode 2775, members set and change them, other users read
// them and are told how to join when they try to save. Also the stored
// password's cost and the program ending while a password box is open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include "OptionsFixture.h"
#include "settings/Record.h"
#include "settings/StoredPassword.h"

namespace obre::options::testing {
namespace {

using ::testing::ElementsAre;

// Ids that need no name: the group of the parents, two members, an outsider.
constexpr unsigned kParents = 48201;
constexpr unsigned kMemberA = 48202;
constexpr unsigned kMemberB = 48203;
constexpr unsigned kOutsider = 48204;

const std::string kNotInGroup =
    "Only members of the group obre can change the parental settings. Nothing was saved.\n\n"
    "An administrator can add you to the group with:\nsudo usermod -aG obre USER\n"
    "Then log out and log in again.";

std::string quotedLine(const std::string& text) { return "\"" + text + "\"\r\n"; }

std::string storedPassword(const fakes::TestProgram& t) {
    return settings::FieldReader(t.readSystem("ps.dat")).next().value_or("<no field>");
}

class ParentalGroup : public OptionsFixture {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as other users";
        // The system folder as the install leaves it; the program folder
        // open to all, since each user's own files are not at stake here.
        ASSERT_EQ(::chown(t.systemDir.path().c_str(), 0, kParents), 0);
        ASSERT_EQ(::chmod(t.systemDir.path().c_str(), 02775), 0);
        ASSERT_EQ(::chmod(t.appDir.path().c_str(), 0777), 0);
    }
    bool asMember(unsigned uid, const std::function<void()>& body) {
        return fakes::runAsUser(uid, uid, {kParents}, body);
    }
    bool asOutsider(const std::function<void()>& body) { return fakes::runAsUser(kOutsider, kOutsider, {}, body); }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& request : t.host.inputRequests) out.push_back(request.prompt);
        return out;
    }
    static struct stat statOf(const std::filesystem::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st;
    }
};

TEST_F(ParentalGroup, OutsiderCannotPreemptThePasswordAndIsToldHowToJoin) {
    EXPECT_TRUE(asOutsider([&] {
        auto& d = showOptions();
        d.psset.click();
        EXPECT_TRUE(t.host.inputRequests.empty());
        EXPECT_THAT(t.host.messages, ElementsAre(fakes::Message{kNotInGroup, 16, "Password"}));
        // Nor can the files be made or changed any other way.
        const settings::Folder folder(t.systemDir.path(), settings::Sharing::Group);
        for (const char* name : {"ps.dat", "psset1.dat", "psset2.dat"}) {
            EXPECT_TRUE(folder.file(name).replace({"\"x\""}).denied()) << name;
            EXPECT_TRUE(folder.file(name).append("\"x\"").denied()) << name;
        }
    }));
    EXPECT_FALSE(std::filesystem::exists(t.system("ps.dat")));
    EXPECT_FALSE(std::filesystem::exists(t.system("psset1.dat")));

    // A member who comes later still sets the first password.
    EXPECT_TRUE(asMember(kMemberA, [&] {
        auto& d = showOptions();
        t.host.inputAnswers = {"s3cret", "s3cret"};
        d.psset.click();
        EXPECT_EQ(prompts(), (std::vector<std::string>{"Enter New Password", "Reenter Password To Confirm."}));
        EXPECT_THAT(t.host.messages, ElementsAre(fakes::Message{"Password saved!", 64, "Password"}));
    }));
    EXPECT_TRUE(settings::passwordMatches(storedPassword(t), "s3cret"));
    const auto st = statOf(t.system("ps.dat"));
    EXPECT_EQ(st.st_gid, kParents);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
}

TEST_F(ParentalGroup, EveryMemberChangesTheSettingsAnOutsiderOnlyReadsThem) {
    EXPECT_TRUE(asMember(kMemberA, [&] {
        auto& d = showOptions();
        t.host.inputAnswers = {"s3cret", "s3cret", "s3cret"};
        d.psset.click();
        d.autoblock.userClick();
        d.psset.click();
    }));
    EXPECT_EQ(t.readSystem("psset1.dat"), quotedLine("true"));

    // Another member, with the password, turns it off again.
    EXPECT_TRUE(asMember(kMemberB, [&] {
        auto& d = showOptions();
        EXPECT_TRUE(d.autoBlockOn);
        d.autoblock.userClick();
        d.autoblock.userClick();
        t.host.inputAnswers = {"s3cret"};
        d.psset.click();
        EXPECT_THAT(t.host.messages,
                    ElementsAre(fakes::Message{
                        "Parental options saved! Restart OBRE for change to take effect!", 64, "Password"}));
    }));
    EXPECT_EQ(t.readSystem("psset1.dat"), quotedLine("false"));
    for (const char* name : {"ps.dat", "psset1.dat", "psset2.dat"}) {
        const auto st = statOf(t.system(name));
        EXPECT_EQ(st.st_gid, kParents) << name;
        EXPECT_EQ(st.st_mode & 07777, 0664u) << name;
    }

    // The outsider, even knowing the password, reads and cannot change.
    const std::string before = t.readSystem("ps.dat") + t.readSystem("psset1.dat") + t.readSystem("psset2.dat");
    EXPECT_TRUE(asOutsider([&] {
        auto& d = showOptions();
        EXPECT_FALSE(d.autoBlockOn);
        d.autoblock.userClick();
        t.host.inputAnswers = {"s3cret"};
        d.psset.click();
        EXPECT_TRUE(t.host.inputRequests.empty());
        EXPECT_THAT(t.host.messages, ElementsAre(fakes::Message{kNotInGroup, 16, "Password"}));
    }));
    EXPECT_EQ(t.readSystem("ps.dat") + t.readSystem("psset1.dat") + t.readSystem("psset2.dat"), before);
}

// A stored hash that names a higher cost than OBRE writes matches nothing,
// even the right password, and costs no time.
TEST(StoredPasswordCost, HigherCostThanOursMatchesNothing) {
    ASSERT_GE(sodium_init(), 0);
    const auto hashWith = [](unsigned long long ops, std::size_t mem) {
        char out[crypto_pwhash_STRBYTES];
        EXPECT_EQ(crypto_pwhash_str(out, "s3cret", 6, ops, mem), 0);
        return std::string(out);
    };
    const std::string ours = settings::hashPassword("s3cret");
    EXPECT_TRUE(settings::withinStoredCost(ours));
    EXPECT_TRUE(settings::passwordMatches(ours, "s3cret"));
    const std::string cheaper = hashWith(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    EXPECT_TRUE(settings::passwordMatches(cheaper, "s3cret"));
    for (const auto& dearer : {hashWith(crypto_pwhash_OPSLIMIT_INTERACTIVE + 1, crypto_pwhash_MEMLIMIT_INTERACTIVE),
                               hashWith(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE * 2)}) {
        EXPECT_FALSE(settings::withinStoredCost(dearer)) << dearer;
        EXPECT_FALSE(settings::passwordMatches(dearer, "s3cret")) << dearer;
    }
    for (const char* odd : {"$argon2id$v=19$m=65536,t=2,p=4$c2FsdHNhbHRzYWx0c2FsdA$aGFzaA",
                            "$argon2id$v=19$m=99999999999999999999999,t=2,p=1$c2FsdA$aGFzaA",
                            "$argon2id$v=19$t=2,m=65536,p=1$c2FsdA$aGFzaA", "$argon2id$v=19$m=,t=2,p=1$c2FsdA$aGFzaA",
                            "$argon2id$v=19$m=65536,t=2,p=1"}) {
        EXPECT_FALSE(settings::withinStoredCost(odd)) << odd;
        EXPECT_FALSE(settings::passwordMatches(odd, "s3cret")) << odd;
    }
}

// A hash planted in ps.dat with a cost of hours and gigabytes: the click
// ends at once, asks once, writes nothing.
TEST_F(ParentalGroup, PlantedCostlyHashIsRefusedAtOnce) {
    t.writeSystem("ps.dat", quotedLine("$argon2id$v=19$m=4194304,t=4294967295,p=1$c2FsdHNhbHRzYWx0c2FsdA$"
                                       "aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g"));
    EXPECT_TRUE(fakes::runWithin(30, [&] {
        auto& d = showOptions();
        t.host.inputAnswers = {"anything"};
        d.psset.click();
        EXPECT_TRUE(t.host.messages.empty());
    }));
    EXPECT_FALSE(std::filesystem::exists(t.system("psset1.dat")));
}

// The program ends (a guarded page in another window) while a password box
// is open: the box comes back cancelled, as Qt's does, and nothing is written.
struct EndCase {
    const char* name;
    const char* storedPassword;  // nullptr: no password set yet
    const char* endsAt;
    std::vector<std::optional<std::string>> answers;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndDuringBox : public OptionsFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndDuringBox, NothingIsWritten) {
    const auto& c = GetParam();
    if (c.storedPassword) t.writeSystem("ps.dat", quotedLine(settings::hashPassword(c.storedPassword)));
    auto& d = showOptions();
    d.autoblock.userClick();
    for (const auto& answer : c.answers) t.host.inputAnswers.push_back(answer);
    t.host.whileInputOpen = [&](const fakes::InputRequest& request) {
        if (request.prompt == c.endsAt) t.program->endAtOnce();
    };
    d.psset.click();
    EXPECT_TRUE(t.host.messages.empty());
    if (c.storedPassword) {
        EXPECT_TRUE(settings::passwordMatches(storedPassword(t), c.storedPassword));
    } else {
        EXPECT_EQ(storedPassword(t), "mordaxe");
    }
    EXPECT_FALSE(std::filesystem::exists(t.system("psset1.dat")));
    EXPECT_FALSE(std::filesystem::exists(t.system("psset2.dat")));
}

INSTANTIATE_TEST_SUITE_P(
    Parental, EndDuringBox,
    ::testing::Values(EndCase{"at_the_new_password", nullptr, "Enter New Password", {std::nullopt, std::nullopt}},
                      EndCase{"at_the_second_box", nullptr, "Reenter Password To Confirm.", {"s3cret", std::nullopt}},
                      // An empty password, as an earlier end once stored.
                      EndCase{"at_the_password", "", "Enter Password", {std::nullopt}}),
    [](const ::testing::TestParamInfo<EndCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace obre::options::testing
