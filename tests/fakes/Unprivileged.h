#pragma once
// Runs a test body as an ordinary user, so that folder permissions hold even
// when the tests run as root (as CI does). The body's EXPECT failures are
// reported by the child; the caller checks the returned verdict.
#include <filesystem>
#include <functional>
#include <vector>

namespace obre::fakes {

// True when the body ran without a test failure. Under root the body runs in
// a child process as the user "nobody"; otherwise it runs in this process.
bool runUnprivileged(const std::function<void()>& body);

// Makes a folder and the files in it such that the body of runUnprivileged
// cannot write them, whoever runs the tests: as root they stay root's, mode
// 0755 and 0644 (the body runs as nobody); as an ordinary user, whose body
// runs as that user, they become read-only (0555 and 0444).
void lockAgainstUnprivileged(const std::filesystem::path& folder);

// Runs the body in a child process as the user `uid` with primary group `gid`
// and the supplementary groups given, none of which need a name. Needs root;
// returns true when the body ran without a test failure.
bool runAsUser(unsigned uid, unsigned gid, const std::vector<unsigned>& groups, const std::function<void()>& body);

// Runs the body in a child process that is killed after `seconds`: true when
// it ended in time without a test failure. Catches a body that hangs.
bool runWithin(unsigned seconds, const std::function<void()>& body);

}  // namespace obre::fakes
