"""Every OBRE the tests start sees a system folder of its own at /etc/obre,
as root and as an ordinary user; the machine's own folder is never opened.
Where no private folder can be had, the tests stop at once and say why."""
import os
import shutil
import subprocess
import sys
import tempfile

LAUNCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "private_system_folder.sh")


class NoPrivateSystemFolder(RuntimeError):
    pass


def command(system_folder, program):
    """The command line that runs `program` with `system_folder` at /etc/obre."""
    return ["sh", LAUNCHER, system_folder, *program]


def remove(folder):
    """Removes a test's folder, with the work folder an overlay leaves
    without permissions."""
    for parent, folders, _ in os.walk(folder):
        for name in folders:
            path = os.path.join(parent, name)
            if not os.path.islink(path):
                os.chmod(path, 0o700)
    shutil.rmtree(folder, ignore_errors=True)


def check():
    """Raises NoPrivateSystemFolder, with the reason and how to grant what is
    missing, unless a program can be given a private /etc/obre here."""
    with tempfile.TemporaryDirectory(prefix="obre-isolation-") as scratch:
        folder = os.path.join(scratch, "system")
        os.mkdir(folder)
        result = subprocess.run(["sh", LAUNCHER, "--check", folder], capture_output=True, text=True, timeout=30)
        if result.returncode != 0:
            raise NoPrivateSystemFolder((result.stderr or result.stdout).strip()
                                        or f"the check ended with status {result.returncode}")


if __name__ == "__main__":
    try:
        check()
    except NoPrivateSystemFolder as error:
        print(f"The end-to-end tests cannot run here: {error}", file=sys.stderr)
        sys.exit(1)
    print("End-to-end tests: every program gets a private /etc/obre"
          + (" (as root: a mount namespace)" if os.geteuid() == 0
             else " (as an ordinary user: user and mount namespaces)"))
