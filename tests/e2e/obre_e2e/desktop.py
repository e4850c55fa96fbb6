"""A virtual desktop: Xvfb, a session bus (which starts the accessibility
bus on demand) and the Openbox window manager."""
import os
import shutil
import subprocess
import time


class Desktop:
    def __init__(self, workdir):
        self.workdir = workdir
        self.processes = []
        self.env = dict(os.environ)

    def start(self):
        read_end, write_end = os.pipe()
        xvfb = self._start(
            "xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as display_numbers:
            number = display_numbers.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        for name in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            self.env.pop(name, None)
        runtime = os.path.join(self.workdir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env["XDG_RUNTIME_DIR"] = runtime
        # The window manager and the buses keep their logs and caches here,
        # never in the home of whoever runs the tests.
        home = os.path.join(self.workdir, "desktop-home")
        os.makedirs(home, exist_ok=True)
        self.env["HOME"] = home
        for name, folder in (("XDG_CACHE_HOME", ".cache"), ("XDG_CONFIG_HOME", ".config"),
                             ("XDG_DATA_HOME", ".local/share")):
            self.env[name] = os.path.join(home, folder)

        bus = self._start("dbus", ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          stdout=subprocess.PIPE, env=self.env, text=True)
        self.processes.append(bus)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()

        # On a busy machine the window manager now and then never takes the
        # screen; a second one started in its place does.
        for attempt in range(2):
            wm = self._start("openbox", ["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL)
            if self._wait_for_window_manager():
                self.processes.append(wm)
                break
            wm.kill()
            wm.wait()
        else:
            raise RuntimeError("the window manager did not start: " + self._read_log("openbox"))
        # The accessibility client library reads these from the process.
        os.environ.update({k: self.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        return self

    def _start(self, name, command, **options):
        """Starts a process whose errors go to name.log in the work folder."""
        with open(os.path.join(self.workdir, name + ".log"), "wb") as log:
            return subprocess.Popen(command, stderr=log, **options)

    def _read_log(self, name):
        with open(os.path.join(self.workdir, name + ".log"), errors="replace") as log:
            return log.read()

    def _wait_for_window_manager(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                 capture_output=True, text=True).stdout
            if "window id" in out:
                return True
            time.sleep(0.05)
        return False

    def screenshot(self, path):
        subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", "root", path],
                       env=self.env, capture_output=True, timeout=20)

    def stop(self):
        for process in reversed(self.processes):
            process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()


def require(*commands):
    missing = [c for c in commands if shutil.which(c) is None]
    if missing:
        raise RuntimeError("missing commands: " + ", ".join(missing))
