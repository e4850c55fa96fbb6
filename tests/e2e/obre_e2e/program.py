"""OBRE started as a person starts it: the executable in a program folder of
its own, on the virtual desktop, with its own home and system folders."""
import os
import shutil
import signal
import subprocess

from . import isolation, screen

QUOTE = '"'


def version():
    """The version the program says it is: the first line of obre --version."""
    out = subprocess.run([os.environ["OBRE_EXECUTABLE"], "--version"], capture_output=True, text=True,
                         timeout=30).stdout
    return out.split()[1]


def record(*fields):
    """Quoted-field record lines, as OBRE writes its settings files."""
    return "".join(QUOTE + f + QUOTE + "\r\n" for f in fields).encode()


class Obre:
    def __init__(self, desktop, workdir):
        self.desktop = desktop
        self.workdir = workdir
        self.program_folder = os.path.join(workdir, "program")
        self.home = os.path.join(workdir, "home")
        self.system_folder = os.path.join(workdir, "system")
        for folder in (self.program_folder, self.home, self.system_folder):
            os.makedirs(folder, exist_ok=True)
        self.executable = os.path.join(self.program_folder, "obre")
        shutil.copy2(os.environ["OBRE_EXECUTABLE"], self.executable)
        # A portable copy run by its owner keeps its files beside it; root's
        # go to the per-user data folder.
        self.is_root = os.geteuid() == 0
        self.data_folder = (os.path.join(self.home, ".local", "share", "OBRE", "OBRE") if self.is_root
                            else self.program_folder)
        os.makedirs(self.data_folder, exist_ok=True)
        self.process = None
        self.log_path = os.path.join(workdir, "obre.log")

    # Files ---------------------------------------------------------------
    def write_setting(self, name, content):
        with open(os.path.join(self.data_folder, name), "wb") as f:
            f.write(content if isinstance(content, bytes) else record(content))

    def write_system(self, name, content):
        with open(os.path.join(self.system_folder, name), "wb") as f:
            f.write(content if isinstance(content, bytes) else record(content))

    def read_setting(self, name):
        path = os.path.join(self.data_folder, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def read_system(self, name):
        path = os.path.join(self.system_folder, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    # Process -------------------------------------------------------------
    def start(self):
        env = dict(self.desktop.env)
        env.update({
            "HOME": self.home,
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            # Only the local pages are reachable: anything else goes to a
            # port where nothing listens.
            "QTWEBENGINE_CHROMIUM_FLAGS": "--disable-gpu --disable-background-networking "
                                          "--proxy-server=http://127.0.0.1:9",
        })
        if self.is_root:
            # Qt WebEngine runs as root only without its sandbox.
            env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        # The machine-wide parental folder is the test's own.
        command = isolation.command(self.system_folder, [self.executable])
        log = open(self.log_path, "ab")
        self.process = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT,
                                        cwd=self.home, start_new_session=True)
        log.close()
        find = screen.application(self.process.pid)

        def found_or_ended():
            if self.process.poll() is not None:
                with open(self.log_path, "rb") as output:
                    raise AssertionError(f"OBRE ended at its start (status {self.process.returncode}): "
                                         + output.read().decode(errors="replace")[-2000:])
            return find()
        self.app = screen.wait_until(found_or_ended, what="OBRE on the accessibility bus")
        return self

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_for_exit(self, timeout=20):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"OBRE is still running {timeout} s later")

    def stop(self):
        if self.running():
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait(timeout=10)

    # What is on screen ---------------------------------------------------
    def windows(self):
        """The program's top-level windows that are on screen."""
        return [w for w in self.app.children() if w.showing]

    def window(self, title, timeout=screen.DEFAULT_TIMEOUT):
        """Waits for a window with that title."""
        return screen.wait_until(lambda: next((w for w in self.windows() if w.name == title), None),
                                 timeout, f"a window titled {title!r} (on screen: {self.titles()})")

    def titles(self):
        try:
            return [w.name for w in self.windows()]
        except Exception:  # the program has gone
            return []

    def browser_windows(self):
        return [w for w in self.windows() if w.name.endswith(" - OBRE")]
