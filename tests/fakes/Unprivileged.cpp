/*
 * Runs a test body in a forked child under another identity or a time limit, and turns the child's
 * exit status into a verdict for the parent. A child that changes identity drops its groups, then
 * its gid, then its uid, because setgid needs the privilege that setuid gives up. It exits with 3
 * if that fails, 1 on a recorded test failure and 0 otherwise. It uses _exit, so the parent's
 * handlers and static destructors do not run twice. childPassed counts only a normal exit with
 * status 0 as a pass.
 */
#include "fakes/Unprivileged.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace obre::fakes {

namespace {
constexpr uid_t kNobody = 65534;
}

namespace {
bool childPassed(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

bool runAsUser(unsigned uid, unsigned gid, const std::vector<unsigned>& groups, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        ADD_FAILURE() << "runAsUser needs root";
        return false;
    }
    // Flushing before fork keeps output buffered in the parent from being written a second time by
    // the child.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const std::vector<gid_t> list(groups.begin(), groups.end());
        if (::setgroups(list.size(), list.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    return childPassed(pid);
}

bool runWithin(unsigned seconds, const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::alarm(seconds);  // the default action ends the child
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    return childPassed(pid);
}

void lockAgainstUnprivileged(const std::filesystem::path& folder) {
    const bool root = ::geteuid() == 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // As root, files stay root's and readable by the body running under another uid, with
        // write bits for the owner only.
        if (entry.is_regular_file()) ::chmod(entry.path().c_str(), root ? 0644 : 0444);
    }
    ::chmod(folder.c_str(), root ? 0755 : 0555);
}

bool runUnprivileged(const std::function<void()>& body) {
    if (::geteuid() != 0) {
        const bool before = ::testing::Test::HasFailure();
        body();
        return before || !::testing::Test::HasFailure();
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    return childPassed(pid);
}

}  // namespace obre::fakes
