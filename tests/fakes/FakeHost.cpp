/*
 * Input boxes answer in order from inputAnswers, and settings are kept in a map keyed
 * "section/key".
 */
#include "fakes/FakeHost.h"

#include <stdexcept>

namespace obre::fakes {

std::optional<std::string> FakeHost::InputBox(const std::string& prompt, const std::string& title, bool masked) {
    inputRequests.push_back({prompt, title, masked});
    // The request is recorded and the hook runs before the queue is checked, so even an unexpected
    // box is seen before it throws.
    if (whileInputOpen) whileInputOpen(inputRequests.back());
    if (inputAnswers.empty()) throw std::logic_error("unexpected input box: " + prompt);
    auto answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

std::optional<std::string> FakeHost::GetSetting(const std::string& section, const std::string& key) {
    const auto it = settings.find(section + "/" + key);
    if (it == settings.end()) return std::nullopt;
    return it->second;
}

}  // namespace obre::fakes
