#pragma once
// A program with fresh folders and helpers to set up the files a browser
// window reads, for tests of the window's handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/TestProgram.h"

namespace obre::fakes {
inline void PrintTo(const Message& m, std::ostream* out) {
    *out << "{\"" << m.text << "\", " << m.style << ", \"" << m.title << "\"}";
}
}  // namespace obre::fakes

namespace obre::browser {

class BrowserWindowTest : public ::testing::Test {
protected:
    static constexpr const char* kPrefix = "http://search.test/search?hl=en&q=";
    static constexpr const char* kSuffix = "&btnG=Google+Search";

    // The parental files, as the parental options write them.
    void autoBlockOn() { t.writeSystem("psset1.dat", "\"true\"\r\n"); }
    void manualBlockOn(const std::vector<std::string>& sites) {
        std::string contents = "\"true\"\r\n";
        for (const auto& site : sites) contents += "\"" + site + "\"\r\n";
        t.writeSystem("psset2.dat", contents);
    }
    // A chosen search engine, as the options dialog writes it.
    void searchEngineChosen() { t.writeApp("search.dat", std::string("1\r\n\"") + kPrefix + "\"\r\n\"" + kSuffix + "\"\r\n"); }

    Form1& open() { return t.program->openBrowserWindow(); }

    static fakes::FakeWebBrowser& web(Form1& w) { return fakes::TestProgram::web(w); }
    static fakes::FakeRichTextBox& text2(Form1& w) { return fakes::TestProgram::text2(w); }
    std::string history() const { return t.readApp("history.txt"); }
    const std::vector<fakes::Message>& messages() const { return t.host.messages; }

    // Presses a key of the window's keyboard use, e.g. "Ctrl+W".
    static void press(Form1& w, const std::string& keys) {
        const auto& all = w.shortcuts();
        const auto it = std::find_if(all.begin(), all.end(), [&](const auto& s) { return s.keys == keys; });
        ASSERT_NE(it, all.end()) << keys;
        it->action();
    }

    static fakes::Message blocked() { return {"Site Not Allowed!", platform::vbCritical, "Guardian"}; }

    fakes::TestProgram t;
};

}  // namespace obre::browser
