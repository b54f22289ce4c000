#!/usr/bin/env python3
"""Watches an X display from the outside, for the start-up and idle measurements.

  x11_probe.py start [--settle SECONDS] -- COMMAND...
      Runs COMMAND in a session of its own and prints one line
      "map_ms=<ms> peak_kb=<kB>": the time from launch until its top-level window was
      mapped (the last map, if the program remaps its window while it sets up drawing),
      and the peak resident memory of all its processes, summed, once it settled.
  x11_probe.py click X Y
      Presses and releases the left mouse button at screen pixel (X, Y).

It talks to libX11 and libXtst through ctypes, so it needs nothing but Python and the X
libraries that any X client already has.
"""
import ctypes
import ctypes.util
import os
import select
import signal
import subprocess
import sys
import time

MAP_NOTIFY, UNMAP_NOTIFY, DESTROY_NOTIFY = 19, 18, 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


def xlib():
    lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    lib.XPending.argtypes = [ctypes.c_void_p]
    lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    lib.XConnectionNumber.argtypes = [ctypes.c_void_p]
    lib.XFlush.argtypes = [ctypes.c_void_p]
    return lib


def open_display(lib):
    display = lib.XOpenDisplay(None)
    if not display:
        sys.exit("x11_probe: cannot open the X display (is DISPLAY set?)")
    return display


def session_peak_kb(sid):
    """Sum of VmHWM over every process still in the session."""
    total = 0
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.getsid(int(entry)) != sid:
                continue
            with open(f"/proc/{entry}/status") as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        total += int(line.split()[1])
        except (OSError, ValueError):
            continue
    return total


def stop_session(child):
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(child.pid, sig)
            child.wait(timeout=5)
            return
        except ProcessLookupError:
            child.wait()
            return
        except subprocess.TimeoutExpired:
            continue


def start(argv):
    settle = 2.0
    if argv[:1] == ["--settle"]:
        settle, argv = float(argv[1]), argv[2:]
    if argv[:1] == ["--"]:
        argv = argv[1:]
    if not argv:
        sys.exit("usage: x11_probe.py start [--settle SECONDS] -- COMMAND...")
    lib = xlib()
    display = open_display(lib)
    lib.XSelectInput(display, lib.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    lib.XFlush(display)
    fd = lib.XConnectionNumber(display)
    event = (ctypes.c_long * 24)()  # an XEvent is a union of 24 longs
    window_of = lambda: event[5]  # XMapEvent/XUnmapEvent: the window follows type, serial, send_event, display, event

    launched = time.monotonic()
    child = subprocess.Popen(argv, start_new_session=True)
    mapped = {}  # window -> time it was mapped, for windows still mapped
    deadline = launched + 30
    while time.monotonic() < deadline and child.poll() is None:
        while lib.XPending(display):
            lib.XNextEvent(display, ctypes.byref(event))
            kind = event[0] & 0xFFFFFFFF
            if kind == MAP_NOTIFY:
                mapped[window_of()] = time.monotonic()
                deadline = min(deadline, time.monotonic() + settle)
            elif kind in (UNMAP_NOTIFY, DESTROY_NOTIFY):
                mapped.pop(window_of(), None)
        select.select([fd], [], [], 0.02)
    peak = session_peak_kb(child.pid)
    stop_session(child)
    if not mapped:
        sys.exit("x11_probe: the command mapped no window")
    print(f"map_ms={(max(mapped.values()) - launched) * 1000:.1f} peak_kb={peak}")


def click(x, y):
    lib = xlib()
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = open_display(lib)
    xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
    lib.XFlush(display)
    time.sleep(0.05)
    xtst.XTestFakeButtonEvent(display, 1, 1, 0)
    lib.XFlush(display)
    time.sleep(0.05)
    xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    lib.XFlush(display)


if __name__ == "__main__":
    if len(sys.argv) >= 2 and sys.argv[1] == "start":
        start(sys.argv[2:])
    elif len(sys.argv) == 4 and sys.argv[1] == "click":
        click(int(sys.argv[2]), int(sys.argv[3]))
    else:
        sys.exit(__doc__)
