/*
 * Rations a page's new windows by remembering when each allowed one opened during the last second.
 */
#include "browser/PopUps.h"

namespace obre::browser {

bool PopUps::mayOpen(bool personAsked, Clock::time_point now) {
    if (!personAsked) return false;
    while (!opened_.empty() && now - opened_.front() >= std::chrono::seconds(1)) opened_.pop_front();
    if (opened_.size() >= static_cast<std::size_t>(kPopUpsPerSecond)) return false;
    opened_.push_back(now);
    return true;
}

}  // namespace obre::browser
