/*
 * Each closed window restarts one single-shot timer, so a burst of closings ends in a single trim
 * of free heap pages.
 */
#include "platform/qt/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace obre::qt {

namespace {
constexpr int kQuietMs = 1000;

void release() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}
}  // namespace

FreedMemory::FreedMemory() {
    timer_.setSingleShot(true);
    timer_.setInterval(kQuietMs);
    timer_.callOnTimeout(&release);
}

// Starting a running timer restarts its full second.
void FreedMemory::windowClosed() { timer_.start(); }

}  // namespace obre::qt
