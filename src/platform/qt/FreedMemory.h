#pragma once
// Gives the memory that closed windows freed back to the system. glibc keeps
// what the web engine's threads free in those threads' own arenas, so a
// program that once had ten windows open would hold their memory long after
// they closed. A moment after the last window of a burst has gone (its page
// and widgets deleted, the engine done with its own clean-up), the free
// pages are released.
#include <QTimer>

namespace obre::qt {

class FreedMemory {
public:
    FreedMemory();

    // A window has gone; the release waits until no other follows for a
    // moment.
    void windowClosed();

private:
    QTimer timer_;
};

}  // namespace obre::qt
