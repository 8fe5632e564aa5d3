#!/usr/bin/env python3
"""Starts a program on an X display and prints the milliseconds until a
viewable top-level window whose name matches a pattern appears.

    window_probe.py [--memory SECONDS] PATTERN -- PROGRAM [ARGS...]

With --memory it waits SECONDS more once the window is there and prints,
after the milliseconds, the program's resident size then and its peak
resident size so far (VmRSS and VmHWM, in kB).

PATTERN is a Python regular expression matched against the window names of
the root's children and grandchildren (window managers reparent). The
program is killed once the window is seen (or after 60 s: prints "timeout").
Talks to Xlib through ctypes. It waits for the X server's notices of
windows created, mapped, reparented or renamed and reads the tree only
then: a probe that polled would take a processor from the program it
measures (a start that decodes a picture on a second thread beside the
window, say) and from the X server."""
import ctypes
import ctypes.util
import re
import select
import subprocess
import sys
import time

xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                            ctypes.POINTER(ctypes.c_uint)]
xlib.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
xlib.XFree.argtypes = [ctypes.c_void_p]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
xlib.XPending.argtypes = [ctypes.c_void_p]
xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
SUBSTRUCTURE_NOTIFY, PROPERTY_CHANGE = 1 << 19, 1 << 22
CREATE_NOTIFY = 16


class XCreateWindowEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", ctypes.c_ulong), ("window", ctypes.c_ulong)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("create", XCreateWindowEvent), ("pad", ctypes.c_long * 24)]


xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
IS_VIEWABLE = 2
# Windows come and go while the tree is read: their errors are no failures.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
xlib.XSetErrorHandler.argtypes = [ERROR_HANDLER.__class__]
xlib.XSetErrorHandler(ERROR_HANDLER)


def children(display, window):
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    kids, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not xlib.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(kids),
                           ctypes.byref(count)):
        return []
    result = [kids[i] for i in range(count.value)]
    if kids:
        xlib.XFree(kids)
    return result


def viewable_names(display):
    names = []
    for top in children(display, xlib.XDefaultRootWindow(display)):
        for w in [top] + children(display, top):
            attrs = XWindowAttributes()
            if not xlib.XGetWindowAttributes(display, w, ctypes.byref(attrs)) or attrs.map_state != IS_VIEWABLE:
                continue
            name = ctypes.c_char_p()
            if xlib.XFetchName(display, w, ctypes.byref(name)) and name.value is not None:
                names.append(name.value.decode("utf-8", "replace"))
                xlib.XFree(name)
    return names


def resident_kb(pid):
    sizes = {}
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                sizes[key] = int(value.split()[0])
    return sizes.get("VmRSS", 0), sizes.get("VmHWM", 0)


def main():
    args = sys.argv[1:]
    settle = None
    if len(args) >= 2 and args[0] == "--memory":
        settle = float(args[1])
        args = args[2:]
    if len(args) < 3 or args[1] != "--":
        sys.exit(__doc__)
    pattern = re.compile(args[0])
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("no X display")
    # Top-level windows created, mapped or reparented; the new ones are
    # watched for a change of name.
    xlib.XSelectInput(display, xlib.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY)
    xlib.XFlush(display)
    connection = xlib.XConnectionNumber(display)
    event = XEvent()
    start = time.perf_counter()
    program = subprocess.Popen(args[2:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.perf_counter() - start < 60:
            if any(pattern.search(n) for n in viewable_names(display)):
                ms = "%.0f" % ((time.perf_counter() - start) * 1000)
                if settle is None:
                    print(ms)
                else:
                    time.sleep(settle)
                    print(ms, *resident_kb(program.pid))
                return
            while not xlib.XPending(display):
                select.select([connection], [], [], 0.5)
            while xlib.XPending(display):
                xlib.XNextEvent(display, ctypes.byref(event))
                if event.type == CREATE_NOTIFY:
                    xlib.XSelectInput(display, event.create.window, PROPERTY_CHANGE | SUBSTRUCTURE_NOTIFY)
            xlib.XFlush(display)
        print("timeout")
    finally:
        program.kill()
        program.wait()


main()
