#include "platform/qt/WebPage.h"

#include <QRandomGenerator>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace obre::qt {

namespace {

// Collects the markup of a document and what a person reads of it, and the
// same of the frames inside it that our frame script does not run in (a
// frame left empty and written into by its parent): those are reachable from
// here, being of the writer's origin. A frame that runs the frame script
// carries the tag on its window, in this script world only.
// What a person reads: the text as laid out (it follows text-transform and
// knows no markup or comments) without the characters that show nothing,
// the values of text fields, the content style sheets generate, and the same
// of every open shadow root at any depth with its markup.
const char* const kCollect = R"JS(
const unseen = /[\u00AD\u180E\u200B-\u200F\u2060-\u2064\uFEFF]/g;
const generated = (sheet, out) => {
  let rules = null;
  try { rules = sheet.cssRules; } catch (e) { return; }
  for (const rule of rules || []) {
    const content = rule.style ? rule.style.content : "";
    if (content && content !== "normal" && content !== "none") out.push(content);
    if (rule.cssRules) generated(rule, out);
    if (rule.styleSheet) generated(rule.styleSheet, out);
  }
};
const readable = (root, out) => {
  const text = root.nodeType === 9
    ? (root.body ? root.body.innerText : (root.documentElement ? root.documentElement.textContent : ""))
    : Array.from(root.childNodes, node => node.innerText !== undefined ? node.innerText : node.textContent).join("\n");
  out.push((text || "").replace(unseen, ""));
  for (const field of root.querySelectorAll("input, textarea")) {
    if (field.value) out.push(field.value.replace(unseen, ""));
  }
  for (const sheet of root.styleSheets || []) generated(sheet, out);
  for (const element of root.querySelectorAll("*")) {
    const inner = element.shadowRoot;
    if (!inner) continue;
    out.push(inner.innerHTML);
    readable(inner, out);
  }
};
const collect = (doc, out, watch) => {
  const root = doc.documentElement;
  out.push(root ? root.innerHTML : "");
  if (root) readable(doc, out);
  for (const element of doc.querySelectorAll("iframe, frame")) {
    let win = null, child = null;
    try { win = element.contentWindow; child = element.contentDocument; } catch (e) {}
    if (!child || !win || win[TAG]) continue;
    if (watch) watch(child);
    collect(child, out, watch);
  }
  return out;
};
)JS";

// Runs in every frame below the top document, in the application's script
// world, from the document's creation: page scripts cannot reach its
// variables, its observer or its listeners (registered before theirs). It
// reports what the frame shows shortly after each change and every second
// (a field's value or a style changes with no change of the markup), and
// the frame's end, told only by the engine (an event a page made up is
// no end).
const char* const kFrameScript = R"JS(
(() => {
  if (window === window.top || window[TAG]) return;
  window[TAG] = true;
  const log = console.debug.bind(console);
  const id = Array.from(crypto.getRandomValues(new Uint32Array(4)), n => n.toString(16)).join("");
  const observer = new MutationObserver(() => later());
  const watched = new WeakSet();
  const watch = doc => {
    if (watched.has(doc)) return;
    watched.add(doc);
    observer.observe(doc, {subtree: true, childList: true, characterData: true, attributes: true});
  };
  let due = false, gone = false;
  const send = () => {
    due = false;
    if (!gone) log(TAG + "+" + id + " " + collect(document, [], watch).join("\n"));
  };
  // Tasks the page cannot cancel.
  const after = (call, delay) => {
    if (self.scheduler && scheduler.postTask) scheduler.postTask(call, {delay});
    else setTimeout(call, delay);
  };
  // Changes come in bursts (a document being parsed, an animation): one
  // report for each burst.
  const later = () => {
    if (due || gone) return;
    due = true;
    after(send, 100);
  };
  const everySecond = () => { later(); after(everySecond, 1000); };
  watch(document);
  everySecond();
  addEventListener("pagehide", event => {
    if (!event.isTrusted) return;
    gone = true;
    log(TAG + "-" + id);
  }, true);
  addEventListener("pageshow", event => {
    if (event.isTrusted && event.persisted) { gone = false; later(); }
  }, true);
})();
)JS";

// Runs in the page's own script world of every frame before any of its
// scripts: a shadow root a script asks to be closed is made open, so that
// the page check reads it. The engine's own function stays out of the
// page's reach; a page that tests the mode sees "open".
const char* const kOpenShadowRoots = R"JS(
(() => {
  const attach = Element.prototype.attachShadow;
  if (!attach) return;
  Object.defineProperty(Element.prototype, "attachShadow", {
    value: function attachShadow(init) { return attach.call(this, Object.assign({}, init, {mode: "open"})); },
    writable: true, configurable: true, enumerable: true,
  });
})();
)JS";

QString withTag(const char* script, const QString& tag) {
    return QStringLiteral("const TAG = \"%1\";\n").arg(tag) + QString::fromUtf8(kCollect) + QString::fromUtf8(script);
}

}  // namespace

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
    auto* random = QRandomGenerator::system();
    for (int i = 0; i < 4; ++i) tag_ += QString::number(random->generate(), 16).rightJustified(8, QLatin1Char('0'));
    tag_.prepend(QStringLiteral("obre"));
}

void WebPage::guard() {
    if (guarded_) return;
    guarded_ = true;
    QWebEngineScript frames;
    frames.setName(QStringLiteral("obre-frames"));
    frames.setWorldId(QWebEngineScript::ApplicationWorld);
    frames.setInjectionPoint(QWebEngineScript::DocumentCreation);
    frames.setRunsOnSubFrames(true);
    frames.setSourceCode(QStringLiteral("{\n") + withTag(kFrameScript, tag_) + QStringLiteral("}\n"));
    scripts().insert(frames);
    QWebEngineScript shadows;
    shadows.setName(QStringLiteral("obre-shadow-roots"));
    shadows.setWorldId(QWebEngineScript::MainWorld);
    shadows.setInjectionPoint(QWebEngineScript::DocumentCreation);
    shadows.setRunsOnSubFrames(true);
    shadows.setSourceCode(QString::fromUtf8(kOpenShadowRoots));
    scripts().insert(shadows);
}

QString WebPage::sourceScript() const {
    // The parts go as UTF-8 bytes, which the engine hands to the interface
    // thread as they are (text it would turn into Qt strings there).
    return QStringLiteral("(() => {\n") + withTag("", tag_) +
           QStringLiteral("const guarded = %1;\n").arg(guarded_ ? QStringLiteral("true") : QStringLiteral("false")) +
           QStringLiteral(R"JS(
if (!document.documentElement) return [];
const utf8 = new TextEncoder();
const read = guarded ? collect(document, [], null) : [document.documentElement.innerHTML];
const parts = read.map(part => utf8.encode(part));
const all = new Uint8Array(parts.reduce((total, part) => total + part.length, 0));
let at = 0;
for (const part of parts) { all.set(part, at); at += part.length; }
window[TAG + "-answer"] = all;
return parts.map(part => part.length);
})())JS");
}

QString WebPage::sliceScript(qsizetype from, qsizetype to, bool last) const {
    return QStringLiteral(R"JS((() => {
const key = "%1-answer", all = window[key];
if (!all) return null;
const slice = all.slice(%2, %3);
if (%4) delete window[key];
return slice;
})())JS")
        .arg(tag_)
        .arg(from)
        .arg(to)
        .arg(last ? QStringLiteral("true") : QStringLiteral("false"));
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                       const QString& sourceID) {
    if (!message.startsWith(tag_)) {
        QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
        return;
    }
    const qsizetype kind = tag_.size();
    if (message.size() <= kind) return;
    if (message.at(kind) == QLatin1Char('-')) {
        emit frameGone(message.mid(kind + 1));
        return;
    }
    const qsizetype space = message.indexOf(QLatin1Char(' '), kind);
    if (message.at(kind) != QLatin1Char('+') || space < 0) return;
    emit frameShown(message.mid(kind + 1, space - kind - 1), message.mid(space + 1));
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType /*type*/, bool isMainFrame) {
    return !navigationHandler_ || !navigationHandler_(url, isMainFrame);
}

platform::PageDialogAnswer WebPage::dialog(platform::PageDialogKind kind, const QUrl& origin, const QString& text,
                                           const QString& proposed) {
    if (!dialogHandler_) return {};
    return dialogHandler_({kind, origin.host().toStdString(), text.toStdString(), proposed.toStdString()});
}

void WebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
    (void)dialog(platform::PageDialogKind::Alert, securityOrigin, msg);
}

bool WebPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) {
    return dialog(platform::PageDialogKind::Confirm, securityOrigin, msg).ok;
}

bool WebPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                               QString* result) {
    const auto answer = dialog(platform::PageDialogKind::Prompt, securityOrigin, msg, defaultValue);
    if (answer.ok && result) *result = QString::fromStdString(answer.text);
    return answer.ok;
}

}  // namespace obre::qt
