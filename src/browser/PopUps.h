#pragma once
// Which new windows a page may open. A page opens one only when the person
// asked for it with a click or a key (the engine tells), as browsers do by
// default, and never more than a few a second: a script cannot fill the
// screen and the memory with windows.
#include <chrono>
#include <deque>

namespace obre::browser {

inline constexpr int kPopUpsPerSecond = 5;
inline constexpr const char* kPopUpBlocked = "Pop-up blocked";

class PopUps {
public:
    using Clock = std::chrono::steady_clock;
    // Whether a new window the page asks for at `now` may open; counts it if so.
    bool mayOpen(bool personAsked, Clock::time_point now);

private:
    std::deque<Clock::time_point> opened_;  // within the last second
};

}  // namespace obre::browser
