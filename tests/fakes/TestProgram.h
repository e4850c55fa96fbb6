#pragma once
// A program on a fake host with fresh temporary program and system folders.
#include <filesystem>
#include <memory>
#include <string>

#include "browser/Form1.h"
#include "program/Program.h"
#include "fakes/FakeHost.h"

namespace obre::fakes {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct TestProgram {
    TempDir appDir;
    TempDir systemDir;
    FakeHost host;
    std::unique_ptr<Program> program;

    TestProgram();
    std::filesystem::path app(const std::string& name) const { return appDir.path() / name; }
    std::filesystem::path system(const std::string& name) const { return systemDir.path() / name; }

    // Writes a file in the program folder as it stands (lines end with CR LF
    // unless the text says otherwise).
    void writeApp(const std::string& name, const std::string& contents) const;
    void writeSystem(const std::string& name, const std::string& contents) const;
    std::string readApp(const std::string& name) const;
    std::string readSystem(const std::string& name) const;
    bool appExists(const std::string& name) const { return std::filesystem::exists(app(name)); }

    browser::Form1& openWindow() { return program->openBrowserWindow(); }
    static FakeWebBrowser& web(browser::Form1& w) { return static_cast<FakeWebBrowser&>(w.web); }
    static FakeRichTextBox& text2(browser::Form1& w) { return static_cast<FakeRichTextBox&>(w.Text2); }
    static FakeCommonDialog& cd(browser::Form1& w) { return static_cast<FakeCommonDialog&>(w.cd); }
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& contents);

}  // namespace obre::fakes
