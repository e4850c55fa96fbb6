#pragma once
// A program with the options dialog at hand, and the write faults its tests use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "fakes/TestProgram.h"
#include "fakes/Unprivileged.h"
#include "options/Form2.h"

namespace obre::options::testing {

class OptionsFixture : public ::testing::Test {
protected:
    // Opens the dialog as the Options button does.
    Form2& showOptions() {
        t.program->showOptions();
        auto* dialog = t.program->loaded<Form2>();
        if (!dialog) throw std::logic_error("the options dialog did not load");
        return *dialog;
    }
    std::size_t timesCreated(const std::string& formName) const {
        return static_cast<std::size_t>(std::count(t.host.created.begin(), t.host.created.end(), formName));
    }

    fakes::TestProgram t;
};

// Writes fail in a folder that is a regular file, whoever runs the tests.
inline void replaceFolderByFile(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    fakes::writeFile(folder, "not a folder");
}

}  // namespace obre::options::testing
