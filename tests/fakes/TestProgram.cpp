/*
 * Gives each test a Program on a FakeHost whose program and system folders are two fresh temporary
 * directories, plus helpers that write and read files in them byte for byte. Because appDir and
 * systemDir are declared before host and program, the folders exist before Program is built and
 * are removed only after it is destroyed.
 */
#include "fakes/TestProgram.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace obre::fakes {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "obre-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Owner rights are added first so that a folder made read-only, as lockAgainstUnprivileged
    // does, can still be emptied; errors land in ec, so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

TestProgram::TestProgram()
    : program(std::make_unique<Program>(host, Folders{settings::Folder(appDir.path()),
                                                       settings::Folder(systemDir.path())})) {
    host.downloads = (appDir.path() / "Downloads").string();
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file reads as an empty string.
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::filesystem::path& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

void TestProgram::writeApp(const std::string& name, const std::string& contents) const {
    writeFile(app(name), contents);
}
void TestProgram::writeSystem(const std::string& name, const std::string& contents) const {
    writeFile(system(name), contents);
}
std::string TestProgram::readApp(const std::string& name) const { return readFile(app(name)); }
std::string TestProgram::readSystem(const std::string& name) const { return readFile(system(name)); }

}  // namespace obre::fakes
