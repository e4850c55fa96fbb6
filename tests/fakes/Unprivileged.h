#pragma once
// Runs a test body as an ordinary user, so that folder permissions hold even
// when the tests run as root (as CI does). The body's EXPECT failures are
// reported by the child; the caller checks the returned verdict.
#include <functional>

namespace obre::fakes {

// True when the body ran without a test failure. Under root the body runs in
// a child process as the user "nobody"; otherwise it runs in this process.
bool runUnprivileged(const std::function<void()>& body);

}  // namespace obre::fakes
