#pragma once
// A program with one browser window, and the steps a person takes through the
// bookmark windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "bookmarks/CategoryFile.h"
#include "bookmarks/adder.h"
#include "bookmarks/adder2.h"
#include "bookmarks/create.h"
#include "bookmarks/main.h"
#include "bookmarks/searcher.h"
#include "fakes/TestProgram.h"

namespace obre::bookmarks::testing {

class BookmarkTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = &t.openWindow();
        t.host.messages.clear();
    }

    Program& program() { return *t.program; }
    template <typename F>
    F* loaded() {
        return program().loaded<F>();
    }
    // The loaded single window of a form class; a test that expects one and
    // finds none fails here rather than crashing.
    template <typename F>
    F& the() {
        if (auto* form = loaded<F>()) return *form;
        throw std::runtime_error("expected a loaded " + std::string(typeid(F).name()));
    }

    // The bookmark button of the browser window.
    main& openLauncher(browser::Form1* from = nullptr) {
        (from ? from : window)->Command1.click();
        return the<main>();
    }

    // Launcher boxes, "Edit/ create new catergory", the number of sites.
    create& toCreation(const std::string& category, const std::string& password, const std::string& number) {
        auto& launcher = openLauncher();
        launcher.Text1.setText(category);
        launcher.Text2.setText(password);
        launcher.Command2.click();
        auto& creation = the<create>();
        creation.no.setText(number);
        return creation;
    }

    // Enters the sites with "Next" and presses it once more to finish.
    static void enterSites(SiteEntry& entry, const std::vector<Site>& sites) {
        for (const auto& site : sites) {
            entry.us.setText(site.label);
            entry.res.setText(site.address);
            entry.Command1.click();
        }
        entry.Command1.click();
    }

    void createCategory(const std::string& category, const std::string& password, const std::vector<Site>& sites) {
        toCreation(category, password, std::to_string(sites.size())).Command1.click();
        enterSites(the<adder>(), sites);
    }

    void addSites(const std::string& category, const std::string& password, const std::vector<Site>& sites) {
        toCreation(category, password, std::to_string(sites.size())).add.click();
        enterSites(the<adder2>(), sites);
    }

    // A category file as it stands on disk.
    void writeCategory(const std::string& category, const std::string& contents) {
        t.writeApp(category + ".dat", contents);
    }
    std::string readCategory(const std::string& category) { return t.readApp(category + ".dat"); }

    // Every file of the program folder with its contents, to show that a
    // refused request wrote nothing.
    std::map<std::string, std::string> appFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(t.appDir.path())) {
            files[entry.path().filename().string()] = fakes::readFile(entry.path());
        }
        return files;
    }

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : t.host.messages) texts.push_back(m.text);
        return texts;
    }

    fakes::TestProgram t;
    browser::Form1* window = nullptr;
};

}  // namespace obre::bookmarks::testing
