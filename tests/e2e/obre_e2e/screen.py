"""The screen as the accessibility tree (AT-SPI) tells it."""
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

DEFAULT_TIMEOUT = 20.0


def wait_until(condition, timeout=DEFAULT_TIMEOUT, what="the condition", interval=0.1):
    """Polls `condition` until it returns something true, which is returned.
    `what` names what is awaited; a callable is asked only at the timeout,
    so the message tells how things stood then."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            result = condition()
            if result:
                return result
        except GLib.Error as error:  # an element went away while read
            last_error = error
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what() if callable(what) else what}"
                                 + (f" ({last_error})" if last_error else ""))
        time.sleep(interval)


class Element:
    """One accessible object: a window, a control, a label."""

    def __init__(self, accessible):
        self.accessible = accessible

    def __repr__(self):
        return f"<{self.role} {self.name!r}>"

    @property
    def name(self):
        return self.accessible.get_name() or ""

    @property
    def role(self):
        return self.accessible.get_role_name()

    def states(self):
        return self.accessible.get_state_set()

    @property
    def showing(self):
        return self.states().contains(Atspi.StateType.SHOWING)

    @property
    def focused(self):
        return self.states().contains(Atspi.StateType.FOCUSED)

    @property
    def active(self):
        return self.states().contains(Atspi.StateType.ACTIVE)

    @property
    def enabled(self):
        return self.states().contains(Atspi.StateType.ENABLED)

    def extents(self):
        r = self.accessible.get_extents(Atspi.CoordType.SCREEN)
        return r.x, r.y, r.width, r.height

    @property
    def text(self):
        """The text a text control holds."""
        if "Text" not in self.accessible.get_interfaces():
            return None
        return Atspi.Text.get_text(self.accessible, 0, -1)

    def children(self):
        result = []
        for i in range(self.accessible.get_child_count()):
            child = self.accessible.get_child_at_index(i)
            if child is not None:
                result.append(Element(child))
        return result

    def descendants(self):
        stack = list(reversed(self.children()))
        while stack:
            element = stack.pop()
            yield element
            stack.extend(reversed(element.children()))

    def find_all(self, role=None, name=None, showing=True):
        found = []
        for e in self.descendants():
            if role is not None and e.role != role:
                continue
            if name is not None and e.name != name:
                continue
            if showing and not e.showing:
                continue
            found.append(e)
        return found

    def find(self, role=None, name=None, showing=True):
        found = self.find_all(role, name, showing)
        return found[0] if found else None

    def get(self, role=None, name=None, timeout=DEFAULT_TIMEOUT):
        """Waits for a showing element of that role and name."""
        return wait_until(lambda: self.find(role, name), timeout, f"{role or 'element'} {name!r} in {self}")

    def all_text(self):
        """Every name and text shown inside, for messages and pages."""
        parts = []
        for e in [self, *self.descendants()]:
            if not e.showing:
                continue
            if e.name:
                parts.append(e.name)
            text = e.text
            if text:
                parts.append(text)
        return "\n".join(parts)


def application(pid):
    """The accessible application of the process, once it is published."""
    def find():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    # Read every property afresh: this process runs no event
                    # loop that would keep a cache current.
                    app.set_cache_mask(Atspi.Cache.NONE)
                    return Element(app)
            except GLib.Error:
                continue
        return None
    return find
