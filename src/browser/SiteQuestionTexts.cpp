/*
 * Builds the wording of the boxes a site makes the window show, joining fixed phrases with the
 * host, realm, site or reason it is given.
 */
#include "browser/SiteQuestionTexts.h"

namespace obre::browser::questions {

std::string signInPrompt(const platform::SignInRequest& request) {
    std::string prompt = request.proxy ? "The proxy " + request.host + " asks you to sign in"
                                       : "The site " + request.host + " asks you to sign in";
    // An empty realm adds nothing; site example.org with realm Admin reads: The site example.org
    // asks you to sign in to "Admin".
    if (!request.realm.empty()) prompt += " to \"" + request.realm + "\"";
    prompt += ".";
    return prompt;
}

std::string permissionName(platform::PagePermission what) {
    using P = platform::PagePermission;
    switch (what) {
    case P::Camera: return "your camera";
    case P::Microphone: return "your microphone";
    case P::CameraAndMicrophone: return "your camera and microphone";
    case P::Location: return "your location";
    case P::Notifications: return "notifications on your desktop";
    case P::Screen: return "what your screen shows";
    case P::MouseLock: return "your mouse pointer";
    }
    // Reached only by a value outside the listed cases, since every case above returns.
    return "something of yours";
}

std::string permissionQuestion(const std::string& site, platform::PagePermission what) {
    return "The site " + site + " asks to use " + permissionName(what) +
           ".\n\nAllow it? The answer holds for this window until it closes.";
}

std::string untrustedQuestion(const std::string& host, const std::string& reason) {
    return "Go on to " + host + " anyway?\n\nOBRE could not confirm that this site is " + host +
           ". Someone may be trying to pass themselves off as it, to read or change what you send and see.\n\n"
           "Reason: " + reason;
}

std::string pageDialogTitle(const std::string& site) {
    // An empty site names no speaker and gets the plain title.
    return site.empty() ? std::string("The page says") : "The page at " + site + " says";
}

}  // namespace obre::browser::questions
