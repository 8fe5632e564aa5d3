"""The real program under its own X server, driven as a person drives it.

Each session starts a private Xvfb (German keyboard map), a private D-Bus
session bus with the accessibility bus on it, and the real `tessaro` binary
with its own HOME, XDG folders and TMPDIR. Input goes in through XTEST
(`xdotool`): a press and its release are separate events with the pointer
moved between them. What the program shows is read through AT-SPI, from the
files it writes and from screenshots; nothing inside the program knows it is
being tested.

Every process started here runs in a process group of its own and is ended
by its PID when the session ends, also when a test fails. A failing test
leaves its screenshot and the program's output in the build folder.
"""

import atexit
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SKIP = 77  # ctest's skip code for this layer

TESSARO = os.environ.get("TESSARO_PROGRAM", "")
TESSARO_CLI = os.environ.get("TESSARO_CLI", "")
ARTIFACTS = os.environ.get("TESSARO_E2E_ARTIFACTS", tempfile.gettempdir())


def missing_tools():
    """What this machine lacks for the layer, or an empty list."""
    missing = []
    for tool in ("Xvfb", "xdotool", "setxkbmap", "xprop", "dbus-daemon", "import"):
        if not shutil.which(tool):
            missing.append(tool)
    if not os.path.exists(LAUNCHER):
        missing.append("at-spi-bus-launcher (at-spi2-core)")
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        missing.append("pyatspi (python3-pyatspi)")
    if not TESSARO or not os.access(TESSARO, os.X_OK):
        missing.append("the tessaro program (TESSARO_PROGRAM)")
    return missing


LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def main():
    """Runs the test module's cases; skips the whole file where a tool is missing."""
    missing = missing_tools()
    if missing:
        print("SKIPPED: missing " + ", ".join(missing))
        sys.exit(SKIP)
    result = unittest.main(exit=False, verbosity=2).result
    ran = result.testsRun - len(result.skipped)
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(0 if ran > 0 else SKIP)


def wait_until(predicate, timeout=15.0, what="the program's answer", interval=0.05):
    """Polls predicate until it returns something true; fails after timeout."""
    end = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = predicate()
            if value:
                return value
        except Exception as error:  # the tree changes while it is read
            last_error = error
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for %s%s" % (
                what, " (last error: %r)" % last_error if last_error else ""))
        time.sleep(interval)


class Desktop:
    """A private X server with a session bus and the accessibility bus on it.
    One per test process: the accessibility bindings stay with the bus they
    first met."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.procs = []
        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0",
                                 "%dx%dx24" % (width, height), "-nolisten", "tcp",
                                 "-noreset", "+extension", "XTEST"],
                                pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
        self.procs.append(xvfb)
        os.close(w)
        with os.fdopen(r) as display_pipe:
            number = display_pipe.readline().strip()
        if not number:
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "DBUS_", "AT_SPI", "WAYLAND"))}
        env.update({
            "DISPLAY": self.display,
            "LANG": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        self.env = env
        try:
            self._start_buses(env)
        except BaseException:
            self.close()
            raise

    def _start_buses(self, env):
        subprocess.run(["setxkbmap", "-display", self.display, "de"], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               start_new_session=True, text=True)
        self.procs.append(bus)
        address = bus.stdout.readline().strip()
        bus.stdout.close()
        if not address:
            raise RuntimeError("dbus-daemon did not start")
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.procs.append(subprocess.Popen([LAUNCHER, "--launch-immediately"], env=env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                           start_new_session=True))
        # This process reads the program through the same buses.
        os.environ["DISPLAY"] = self.display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        wait_until(self._a11y_bus_up, 10, "the accessibility bus")

    def _a11y_bus_up(self):
        out = subprocess.run(["xprop", "-display", self.display, "-root", "AT_SPI_BUS"],
                             capture_output=True, text=True, env=self.env).stdout
        return "unix:" in out

    def close(self):
        end_processes(self.procs)
        self.procs = []


_desktop = None


def desktop(width=1280, height=1024):
    global _desktop
    if _desktop is None:
        _desktop = Desktop(width, height)
        atexit.register(_desktop.close)
    return _desktop


def end_processes(procs):
    for proc in reversed(procs):
        if proc.poll() is None:
            try:
                os.killpg(proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                pass


class Session:
    """The program on the desktop, with a home of its own."""

    def __init__(self, test, args=(), home=None, start=True):
        self.test = test
        self.desk = desktop()
        self.display = self.desk.display
        self.procs = []
        self.logs = []
        self.own_home = home is None
        self.home = home or tempfile.mkdtemp(prefix="tessaro-e2e-")
        self.files = os.path.join(self.home, "Bilder")
        os.makedirs(self.files, exist_ok=True)
        env = dict(self.desk.env)
        for sub in ("tmp", "config", "data", "cache", "state", "runtime"):
            os.makedirs(os.path.join(self.home, sub), exist_ok=True)
        os.chmod(os.path.join(self.home, "runtime"), 0o700)
        env.update({
            "HOME": self.home,
            "TMPDIR": os.path.join(self.home, "tmp"),
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_STATE_HOME": os.path.join(self.home, "state"),
            "XDG_RUNTIME_DIR": os.path.join(self.home, "runtime"),
        })
        self.env = env
        self.program = None
        self._app = None
        if start:
            try:
                self.start_program(args)
            except BaseException:
                # Nobody else holds the session yet to end its processes.
                if hasattr(self.test, "leave_evidence"):
                    self.test.leave_evidence(self)
                self.close()
                raise

    # --- processes -----------------------------------------------------------
    def _spawn(self, argv, out=None):
        proc = subprocess.Popen(argv, env=self.env, stdout=out or subprocess.DEVNULL,
                                stderr=subprocess.STDOUT, start_new_session=True)
        self.procs.append(proc)
        return proc

    def start_program(self, args=(), wait=True):
        """Starts tessaro with args; waits for its main window."""
        path = os.path.join(self.home, "tessaro-%d.log" % len(self.logs))
        log = open(path, "w")
        self.logs.append(log)
        self.program = self._spawn([TESSARO] + list(args), out=log)
        self._app = None
        if wait:
            self.frame()
            self.focus_frame()
        return self.program

    def focus_frame(self):
        """Gives the main window the keyboard once the splash screen has gone,
        as a desktop does with a new window (this X server runs no window
        manager)."""
        import pyatspi
        wait_until(lambda: not any(
            top is not None and top.name.startswith("Tessaro ") and top.getState().contains(pyatspi.STATE_SHOWING)
            for top in self.app()), 20, "the splash screen to close")
        self._focus_main_window()

    def _focus_main_window(self):
        _, _, w, h = self.extents(self.frame())
        for wid in self.window_ids("Tessaro"):
            geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], env=self.env,
                                      capture_output=True, text=True, timeout=20).stdout
            values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
            if (int(values.get("WIDTH", 0)), int(values.get("HEIGHT", 0))) == (w, h):
                subprocess.run(["xdotool", "windowfocus", "--sync", wid], env=self.env, check=True, timeout=20)
                return
        raise AssertionError("no window of the frame's size")

    def _ensure_focus(self):
        """Where a closed window left the keyboard nowhere, it goes back to the
        main window, as a window manager gives it back."""
        focused = subprocess.run(["xdotool", "getwindowfocus"], env=self.env, capture_output=True, text=True,
                                 timeout=20).stdout.strip()
        visible = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid),
                                  "--name", "."], env=self.env, capture_output=True, text=True,
                                 timeout=20).stdout.split()
        if focused not in visible:
            self._focus_main_window()

    def window_ids(self, title):
        """The program's visible X windows of that title (Qt adds " — Tessaro" to some)."""
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid),
                              "--name", "."], env=self.env, capture_output=True, text=True,
                             timeout=20).stdout.split()
        found = []
        for wid in ids:
            name = subprocess.run(["xdotool", "getwindowname", wid], env=self.env, capture_output=True,
                                  text=True, timeout=20).stdout.strip()
            if name == title or name.startswith(title + " \u2014 "):
                found.append(wid)
        return found

    def move_window(self, title, x, y):
        """Moves a top-level window as a person does by its title bar."""
        ids = wait_until(lambda: self.window_ids(title), 10, "the window %r" % title)
        for wid in ids:
            subprocess.run(["xdotool", "windowmove", "--sync", wid, str(x), str(y)], env=self.env,
                           check=True, timeout=20)

    def run_program(self, args, timeout=20):
        """Runs a further start of tessaro to its end; returns its exit code."""
        proc = self._spawn([TESSARO] + list(args))
        return proc.wait(timeout)

    def close(self):
        end_processes(self.procs)
        self.procs = []
        for log in self.logs:
            log.close()
        if self.own_home:
            shutil.rmtree(self.home, ignore_errors=True)

    def keep_evidence(self, name):
        """Screenshot and program output beside the build, for a failed test."""
        folder = os.path.join(ARTIFACTS, name)
        os.makedirs(folder, exist_ok=True)
        try:
            self.screenshot(os.path.join(folder, "screen.png"))
        except Exception:
            pass
        for entry in os.listdir(self.home):
            if entry.endswith(".log"):
                shutil.copy(os.path.join(self.home, entry), folder)
        return folder

    # --- screen --------------------------------------------------------------
    def screenshot(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", path],
                       env=self.env, check=True, timeout=30)
        return path

    # --- input (XTEST) -------------------------------------------------------
    def _xdo(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True, timeout=20)

    def move(self, x, y):
        self._xdo("mousemove", "--sync", int(x), int(y))

    def press(self, button=1):
        self._xdo("mousedown", button)

    def release(self, button=1):
        self._xdo("mouseup", button)

    def click(self, x, y, button=1, hover=0.15, jitter=1, quick=False):
        """A person's click: the pointer comes to rest over the target, the
        button goes down, the hand moves a pixel (jitter), the button comes up.
        A quick click sends the three events at once, so that the release is
        waiting while the program still handles the press."""
        self.move(x - 3, y - 2)
        self.move(x, y)
        time.sleep(hover)
        if quick:
            self._xdo("mousedown", button, "mousemove", int(x + jitter), int(y), "mouseup", button)
            return
        self.press(button)
        if jitter:
            self.move(x + jitter, y)
        self.release(button)

    def double_click(self, x, y, button=1):
        self.move(x, y)
        self._xdo("click", "--repeat", 2, "--delay", 60, button)

    def drag(self, points, button=1, steps=4):
        """Press at the first point, move through the others, release at the last."""
        x0, y0 = points[0]
        self.move(x0, y0)
        self.press(button)
        for (xa, ya), (xb, yb) in zip(points, points[1:]):
            for k in range(1, steps + 1):
                self.move(xa + (xb - xa) * k / steps, ya + (yb - ya) * k / steps)
        self.release(button)

    def key(self, *keys):
        """Key combinations such as 'ctrl+s', 'Return', 'Escape'."""
        self._ensure_focus()
        self._xdo("key", "--delay", 40, *keys)

    def type(self, text):
        self._ensure_focus()
        self._xdo("type", "--delay", 30, text)

    # --- reading (AT-SPI) ----------------------------------------------------
    def app(self):
        import pyatspi
        if self._app is not None:
            return self._app

        def find_app():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.get_process_id() == self.program.pid:
                    return app
            return None
        self._app = wait_until(find_app, 20, "the program on the accessibility bus")
        # Read the tree as it is now, not as it was when first seen: without
        # an event loop here the bindings would keep windows long closed and
        # miss new ones (popup menus, dialogs).
        from gi.repository import Atspi
        self._app.set_cache_mask(Atspi.Cache.NONE)
        return self._app

    def frame(self):
        """The main window (waits for it)."""
        import pyatspi
        return self.find(role=pyatspi.ROLE_FRAME, name_start="Tessaro", timeout=30)

    def find_all(self, role=None, name=None, name_start=None, root=None, showing=True, depth=40):
        import pyatspi
        root = root or self.app()
        found = []
        stack = [(root, 0)]
        while stack:
            node, level = stack.pop()
            if node is None:
                continue
            try:
                states = node.getState()
                # Qt reports the focused document window as neither showing
                # nor visible: a window is looked into all the same.
                seen = states.contains(pyatspi.STATE_SHOWING) or states.contains(pyatspi.STATE_VISIBLE)
                if showing and node is not root and not seen and node.getRole() != pyatspi.ROLE_FRAME:
                    continue
                if (role is None or node.getRole() == role) and \
                        (name is None or node.name == name) and \
                        (name_start is None or (node.name or "").startswith(name_start)):
                    found.append(node)
                if level < depth:
                    for i in range(node.childCount - 1, -1, -1):
                        stack.append((node.getChildAtIndex(i), level + 1))
            except Exception:
                continue
        return found

    def find(self, role=None, name=None, name_start=None, root=None, timeout=15, showing=True):
        what = "%s named %r" % (role, name if name is not None else name_start)
        return wait_until(lambda: (self.find_all(role, name, name_start, root, showing) or [None])[0],
                          timeout, what, interval=0.1)

    def gone(self, role=None, name=None, timeout=15):
        wait_until(lambda: not self.find_all(role, name), timeout, "%r to close" % name, interval=0.1)

    @staticmethod
    def extents(node):
        import pyatspi
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def click_on(self, node, dx=None, dy=None, button=1):
        x, y, w, h = self.extents(node)
        self.click(x + (w // 2 if dx is None else dx), y + (h // 2 if dy is None else dy), button)

    def button(self, name, timeout=15):
        import pyatspi
        return self.find(role=pyatspi.ROLE_PUSH_BUTTON, name=name, timeout=timeout)

    def push(self, name):
        """Clicks the push or tool button of that name."""
        self.click_on(self.button_any(name))

    def button_any(self, name, timeout=15):
        import pyatspi
        roles = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
                 pyatspi.ROLE_RADIO_BUTTON)
        return wait_until(lambda: next((n for n in self.find_all(name=name) if n.getRole() in roles), None),
                          timeout, "a button named %r" % name, interval=0.1)

    def menu(self, *path):
        """Opens a menu path by clicks, e.g. menu('Bild', 'Invertieren')."""
        import pyatspi
        roles = (pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
                 pyatspi.ROLE_RADIO_MENU_ITEM)
        for caption in path:
            node = wait_until(lambda: next((n for n in self.find_all(name=caption) if n.getRole() in roles),
                                           None), 10, "menu entry %r" % caption, interval=0.1)
            self.click_on(node)

    def text_of(self, node):
        try:
            return node.queryText().getText(0, -1)
        except NotImplementedError:
            return node.name

    def status_texts(self):
        """What the frame's labels show (the status fields among them)."""
        import pyatspi
        return [n.name for n in self.find_all(role=pyatspi.ROLE_LABEL)]

    def dialog(self, title, timeout=15):
        """The window of that title (a top-level of the program, or a window inside it)."""
        import pyatspi

        def look():
            app = self.app()
            for i in range(app.childCount):
                top = app.getChildAtIndex(i)
                if top is not None and top.name == title and top.getState().contains(pyatspi.STATE_SHOWING):
                    return top
            for n in self.find_all(name=title):
                if n.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW,
                                   pyatspi.ROLE_ALERT, pyatspi.ROLE_FILE_CHOOSER):
                    return n
            return None
        return wait_until(look, timeout, "the window %r" % title, interval=0.1)

    def picture(self, caption):
        """The picture area of the document with that caption."""
        import pyatspi
        return self.find(role=pyatspi.ROLE_FILLER, name=caption)

    def fill_area(self):
        """Lays the documents side by side: one alone fills the frame's area."""
        self.push("Nebeneinander")

    def first_picture(self):
        """The untitled picture of the start, filling the frame's area: the
        screen position of its pixel (0, 0)."""
        self.fill_area()
        x, y, _, _ = self.extents(self.picture("Neu 1.bmp"))
        return x, y

    def filled_rectangle(self, colour, left, top, right, bottom, origin):
        """A rectangle drawn and filled with a palette colour, in picture
        coordinates from origin."""
        ox, oy = origin
        self.click_palette(colour, button=1)
        self.push("Rechteck oder Polygon")
        self.drag([(ox + left, oy + top), (ox + right, oy + bottom)])
        self.push("Fülleimer")
        self.click(ox + (left + right) // 2, oy + (top + bottom) // 2)

    def wait_checked(self, name, checked=True, timeout=10):
        import pyatspi
        return wait_until(lambda: self.button_any(name).getState().contains(pyatspi.STATE_CHECKED) == checked,
                          timeout, "%r to be %s" % (name, "checked" if checked else "unchecked"))

    def wait_status(self, predicate, timeout=10):
        """Waits until one of the status bar fields satisfies predicate."""
        return wait_until(lambda: next((t for t in self.status_texts() if predicate(t)), None),
                          timeout, "the status bar")

    def message_box(self, fragment, timeout=15):
        """The message window whose text holds fragment."""
        import pyatspi

        def look():
            for node in self.find_all(role=pyatspi.ROLE_LABEL):
                if fragment in (node.name or ""):
                    parent = node
                    while parent is not None and parent.getRole() not in (
                            pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT, pyatspi.ROLE_WINDOW, pyatspi.ROLE_FRAME):
                        parent = parent.parent
                    return parent, node.name
            return None
        return wait_until(look, timeout, "a message saying %r" % fragment, interval=0.1)

    def dialog_text(self, fragment, timeout=15):
        return self.message_box(fragment, timeout)[1]

    def answer(self, caption, fragment=None):
        """Clicks the button of that caption (in the message holding fragment)."""
        import pyatspi
        root = self.message_box(fragment)[0] if fragment else None
        self.click_on(self.find(role=pyatspi.ROLE_PUSH_BUTTON, name=caption, root=root))

    # --- the colour palette --------------------------------------------------
    def palette(self):
        return self.find(name_start="Linke Maustaste")

    def grab(self, x, y, w, h):
        """The screen's pixels in a rectangle, as rows of (r, g, b)."""
        raw = subprocess.run(["import", "-display", self.display, "-window", "root",
                              "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth", "8", "rgb:-"],
                             env=self.env, capture_output=True, check=True, timeout=30).stdout
        return [[tuple(raw[(j * w + i) * 3:(j * w + i) * 3 + 3]) for i in range(w)] for j in range(h)]

    def cell_of_colour(self, node, colour):
        """Screen position inside node of a patch (7 x 7) of exactly that colour."""
        x, y, w, h = self.extents(node)
        rows = self.grab(x, y, w, h)
        for j in range(3, h - 3):
            for i in range(3, w - 3):
                if all(rows[j + dj][i + di] == colour for dj in (-3, 0, 3) for di in (-3, 0, 3)):
                    return x + i, y + j
        raise AssertionError("nothing of colour %r in %r" % (colour, node.name))

    def click_colour_in(self, node, colour, button=1):
        x, y = self.cell_of_colour(node, colour)
        self.click(x, y, button)

    def palette_cell(self, colour):
        """Screen position of the middle of a palette cell of that colour."""
        return self.cell_of_colour(self.palette(), colour)

    def click_palette(self, colour, button=1):
        x, y = self.palette_cell(colour)
        self.click(x, y, button)

    # --- saving --------------------------------------------------------------
    def save_as(self, name, menu=None):
        """Saves the active picture under a new name through the file dialog:
        Ctrl+S for a new picture, or the menu path given."""
        path = self.path(name)
        if menu:
            self.menu(*menu)
        else:
            self.key("ctrl+s")
        dialog = self.dialog("Speichern unter")
        # The name field has the focus when the dialog opens.
        self.key("ctrl+a")
        self.type(path)
        self.key("Return")
        wait_until(lambda: os.path.exists(path) and not self.find_all(name="Speichern unter"), 20,
                   "the saved file %s" % path)
        del dialog
        return path

    # --- files ---------------------------------------------------------------
    def path(self, name):
        return os.path.join(self.files, name)

    @staticmethod
    def exists(path):
        return os.path.exists(path) and os.path.getsize(path) > 0

    def cli(self, *args):
        return subprocess.run([TESSARO_CLI] + [str(a) for a in args], capture_output=True, text=True,
                              check=True, timeout=120).stdout

    def pixels(self, path):
        """A saved picture as (width, height, rows of (r, g, b)), read through tessaro-cli."""
        bmp = os.path.join(self.home, "readback.bmp")
        self.cli("convert", path, bmp, "--format", "24")
        return read_bmp24(bmp)


def read_bmp24(path):
    """An uncompressed 24-bit Windows bitmap as (width, height, rows of (r, g, b)), top row first."""
    import struct
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    w, h = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    if bits != 24:
        raise ValueError("not a 24-bit bitmap: %d bits" % bits)
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(abs(h)):
        row_at = offset + (abs(h) - 1 - y if h > 0 else y) * stride
        raw = data[row_at:row_at + w * 3]
        rows.append([(raw[x * 3 + 2], raw[x * 3 + 1], raw[x * 3]) for x in range(w)])
    return w, abs(h), rows


class E2ETest(unittest.TestCase):
    """A test case whose session is ended however the test ends."""

    session_args = ()

    def start(self, args=None, **kw):
        s = Session(self, args if args is not None else self.session_args, **kw)
        self.addCleanup(self._finish, s)
        return s

    def leave_evidence(self, session):
        print("evidence kept in %s" % session.keep_evidence(self.id()))

    def _finish(self, session):
        outcome = getattr(self, "_outcome", None)
        failed = False
        if outcome is not None:
            result = getattr(outcome, "result", None)
            errors = list(getattr(result, "errors", [])) + list(getattr(result, "failures", []))
            failed = any(test is self for test, _ in errors) or not getattr(outcome, "success", True)
        if failed:
            folder = session.keep_evidence(self.id())
            print("evidence kept in %s" % folder)
        session.close()


def dump(node, depth=0, limit=12, out=None):
    """The accessible tree below node as indented lines (for writing tests)."""
    import pyatspi
    out = out if out is not None else []
    try:
        states = node.getState()
        showing = states.contains(pyatspi.STATE_SHOWING)
        out.append("%s%s %r%s" % ("  " * depth, node.getRoleName(), node.name, "" if showing else " (hidden)"))
        if depth < limit:
            for i in range(node.childCount):
                dump(node.getChildAtIndex(i), depth + 1, limit, out)
    except Exception as error:
        out.append("%s<%r>" % ("  " * depth, error))
    return out
