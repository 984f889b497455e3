"""Scrolling capture of window controls: Tk canvases and text widgets, whose scroll bars are X
windows, a GTK text view through the accessibility tree and a terminal known by its window
class, scrolled by the wheel and stitched; plain grabs where nothing qualifies."""

import os
import struct
import subprocess
import time

from capture_support import client_origin, overlay_open, read_png, start_capturing, xdo
from harness import DesktopTestCase, main, wait_for

VIEW = 400
WIDTH = 160

# Every wheel event anywhere is written to the log with the canvas or text view after it.
LOG_WHEEL = r'''
set log [open {%(log)s} a]
bind all <Button-5> {+puts $::log "wheel %%W [%%W yview]"; flush $::log}
'''

# A canvas whose row y has a colour that encodes y; the wheel scrolls it by a set number of
# pixels (the canvas's own increment is 1, so its view stops exactly at the scroll region's end).
CANVAS = r'''
wm title . "%(title)s"
wm geometry . +60+40
canvas .c -width %(width)d -height %(view)d -highlightthickness 0 -borderwidth 0 \
  -yscrollincrement 1 -scrollregion {0 0 %(width)d %(rows)d} -yscrollcommand {.s set} \
  -background white
scrollbar .s -command {.c yview}
pack .s -side right -fill y
pack .c -side left
proc paint {from to} {
  for {set y $from} {$y < $to} {incr y} {
    set k [expr {$y %% 4000}]
    .c create rectangle 0 $y %(width)d [expr {$y + 1}] -width 0 \
      -fill [format #%%02x%%02x80 [expr {$k >> 8}] [expr {$k & 255}]]
  }
}
paint 0 %(rows)d
set rows %(rows)d
bind .c <Button-5> {.c yview scroll %(increment)d units; if {%(grow)d} grow}
proc grow {} {
  # An endless page: more rows below whatever is shown.
  set bottom [expr {int([lindex [.c yview] 1] * $::rows)}]
  if {$bottom + 1000 > $::rows} {
    paint $::rows [expr {$::rows + 1000}]
    set ::rows [expr {$::rows + 1000}]
    .c configure -scrollregion [list 0 0 %(width)d $::rows]
  }
}
'''

# A text widget with a solid 2-pixel border, numbered lines and optional blank lines.
TEXT = r'''
wm title . "%(title)s"
wm geometry . +60+40
text .t -width 30 -height 24 -borderwidth 2 -relief solid -highlightthickness 0 -font {Mono 10} \
  -yscrollcommand {.s set} -wrap none -insertofftime 250 -insertontime 250 -background white \
  -foreground black
scrollbar .s -command {.t yview}
pack .s -side right -fill y
pack .t -side left
for {set i 1} {$i <= 160} {incr i} {
  .t insert end "line $i [string repeat = [expr {$i %% 23}]]\n"
  if {$i == 60} { .t insert end [string repeat "\n" %(blank)d] }
}
.t mark set insert 3.2
%(focus)s
'''


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def row_colour(k):
    k %= 4000
    return ((k >> 8) << 16) | ((k & 255) << 8) | 0x80


class ScrollCapture(DesktopTestCase):
    settings = {"ScrollDelay": 30}

    def setUp(self):
        super().setUp()
        self.cf = start_capturing(self.desktop, **self.settings)
        self.addCleanup(self.cf.folder.stop)
        self.log = os.path.join(self.desktop.tmp, "wheel.log")
        open(self.log, "w").close()

    def tk(self, script, title):
        path = os.path.join(self.desktop.tmp, f"{title}.tcl")
        with open(path, "w") as f:
            f.write(script + LOG_WHEEL % {"log": self.log})
        proc = self.desktop.spawn(["wish", path])
        self.addCleanup(proc.kill)
        wait_for(lambda: self.desktop.visible_windows(title), what=f"the window {title}")
        time.sleep(0.4)
        return proc

    def canvas(self, increment, rows=4000, grow=False, title="Canvas"):
        return self.tk(CANVAS % {"title": title, "width": WIDTH, "view": VIEW, "increment": increment,
                                 "rows": rows, "grow": int(grow)}, title)

    def text(self, blank=0, focus=False, title="Text"):
        return self.tk(TEXT % {"title": title, "blank": blank, "focus": "focus .t" if focus else ""}, title)

    def wheel_events(self):
        with open(self.log) as f:
            return [line.split() for line in f if line.startswith("wheel")]

    def capture_control(self, x, y, count, timeout=60):
        """Window-control capture of what is under (x, y); the saved PNG's path."""
        self.cf.folder.second("/cw")
        wait_for(lambda: overlay_open(self.desktop), what="the overlay")
        xdo(self.desktop, "mousemove", x, y)
        wait_for(lambda: self.desktop.visible_windows("Window Control"), what="the magnifier")
        time.sleep(0.4)
        xdo(self.desktop, "click", 1)
        wait_for(lambda: len(self.cf.files()) >= count, timeout, what=f"{count} saved capture(s)")
        path = self.cf.files()[-1]
        wait_for(lambda: os.path.getsize(path) > 0, timeout, what="the file's content")
        time.sleep(0.2)
        return path

    def assert_canvas_rows(self, path, first=0, rows=None):
        w, h, pixels = read_png(path)
        self.assertEqual(w, WIDTH)
        rows = h if rows is None else rows
        for y in range(rows):
            for x in (0, WIDTH // 2, WIDTH - 1):
                if pixels[y * w + x] != row_colour(first + y):
                    self.fail(f"row {y} at x {x}: {pixels[y * w + x]:06x} instead of {row_colour(first + y):06x}")
        return h

    def test_canvas_every_row_once_at_small_and_large_steps(self):
        for n, increment in enumerate((37, 230)):
            with self.subTest(increment=increment):
                title = f"Canvas{increment}"
                proc = self.canvas(increment, title=title)
                x, y = client_origin(self.desktop, title)
                path = self.capture_control(x + WIDTH // 2, y + VIEW // 2, n + 1)
                self.assertEqual(self.assert_canvas_rows(path), 4000)
                # Tk's own view: the canvas was scrolled to its end, by the wheel alone.
                events = self.wheel_events()
                self.assertTrue(events)
                self.assertEqual(events[-1][-1], "1.0")
                proc.kill()
                open(self.log, "w").close()

    def test_text_border_once_and_blank_lines_passed(self):
        self.text(blank=80)
        x, y = client_origin(self.desktop, "Text")
        path = self.capture_control(x + 60, y + 100, 1)
        w, h, pixels = read_png(path)
        black_rows = [r for r in range(h) if all(pixels[r * w + c] == 0 for c in range(w))]
        self.assertEqual(black_rows, [0, 1, h - 2, h - 1])
        # The last line (160) came after 80 blank lines: the capture went on to the end.
        self.assertEqual(self.wheel_events()[-1][-1], "1.0")
        # 160 numbered lines, one line height apart, with 80 blank lines after line 60: no line
        # lost or repeated.
        tops = self.line_tops(pixels, w, h)
        self.assertEqual(len(tops), 160)
        pitch = tops[1] - tops[0]
        gaps = [b - a for a, b in zip(tops, tops[1:])]
        self.assertEqual(gaps, [pitch] * 59 + [81 * pitch] + [pitch] * 99)

    @staticmethod
    def line_tops(pixels, w, h):
        """The first rows of the runs of rows with ink inside the border."""
        def dark(v):
            return ((v >> 16) & 255) + ((v >> 8) & 255) + (v & 255) < 600
        tops, inside = [], False
        for r in range(2, h - 2):
            ink = any(dark(pixels[r * w + c]) for c in range(4, w - 4))
            if ink and not inside:
                tops.append(r)
            inside = ink
        return tops

    def test_blinking_caret_gives_the_image_without_focus(self):
        self.text(focus=False, title="Calm")
        x, y = client_origin(self.desktop, "Calm")
        calm = read_png(self.capture_control(x + 60, y + 100, 1))
        self.text(focus=True, title="Blink")
        x, y = client_origin(self.desktop, "Blink")
        blink = read_png(self.capture_control(x + 60, y + 100, 2))
        self.assertEqual(blink[:2], calm[:2])
        w, h = calm[:2]
        differ = [(i % w, i // w) for i in range(w * h) if calm[2][i] != blink[2][i]]
        # At most the caret itself (2 pixels wide, one line tall), where the insert mark is.
        if differ:
            xs = [p[0] for p in differ]
            ys = [p[1] for p in differ]
            self.assertLessEqual(max(xs) - min(xs), 2)
            self.assertLessEqual(max(ys) - min(ys), 20)

    def test_endless_canvas_stops_at_the_size_limit(self):
        self.canvas(230, rows=4000, grow=True, title="Endless")
        x, y = client_origin(self.desktop, "Endless")
        path = self.capture_control(x + WIDTH // 2, y + VIEW // 2, 1, timeout=240)
        self.assertEqual(png_size(path), (WIDTH, 65500))
        # The tray process lives on and answers.
        self.assertIsNone(self.cf.folder.first.poll())
        self.assertEqual(self.cf.folder.second("/show").returncode, 0)

    def test_escape_held_keeps_the_rows_so_far(self):
        self.canvas(37, title="Escape")
        x, y = client_origin(self.desktop, "Escape")
        self.cf.folder.second("/cw")
        wait_for(lambda: overlay_open(self.desktop), what="the overlay")
        xdo(self.desktop, "mousemove", x + WIDTH // 2, y + VIEW // 2)
        wait_for(lambda: self.desktop.visible_windows("Window Control"), what="the magnifier")
        time.sleep(0.4)
        xdo(self.desktop, "click", 1)
        wait_for(lambda: len(self.wheel_events()) >= 3, 20, what="scrolling")
        xdo(self.desktop, "keydown", "Escape")
        try:
            wait_for(lambda: len(self.cf.files()) >= 1, 20, what="the capture")
        finally:
            xdo(self.desktop, "keyup", "Escape")
        time.sleep(0.3)
        h = self.assert_canvas_rows(self.cf.files()[-1])
        self.assertGreaterEqual(h, VIEW)
        self.assertLess(h, 4000)

    def test_no_wheel_without_the_setting_or_for_a_button(self):
        title = "Buttons"
        self.tk(f'wm title . "{title}"\nwm geometry . 300x200+60+40\n'
                'button .b -text Press\nplace .b -x 40 -y 50 -width 120 -height 90\n', title)
        x, y = client_origin(self.desktop, title)
        path = self.capture_control(x + 100, y + 90, 1)
        self.assertEqual(read_png(path)[:2], (120, 90))
        self.assertEqual(self.wheel_events(), [])


# A GTK 3 text view of 300 numbered lines in a scrolled window; GTK exposes the scroll bar's
# value through the accessibility tree.
GTK_TEXT = r'''
import os, sys
os.environ["GTK_OVERLAY_SCROLLING"] = sys.argv[1]  # 0: classic scroll bars, 1: fading ones
import gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk
window = Gtk.Window(title=sys.argv[2])
window.set_default_size(300, 400)
window.move(60, 40)
pane = Gtk.ScrolledWindow()
pane.set_policy(Gtk.PolicyType.NEVER, Gtk.PolicyType.ALWAYS)
view = Gtk.TextView()
view.set_editable(False)
view.set_cursor_visible(False)
view.get_buffer().set_text("\n".join(f"row {i} " + "#" * (1 + i % 23) for i in range(1, 301)))
pane.add(view)
window.add(pane)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
'''

# The same in GTK 4, whose scroll bars are drawn inside the window as well.
GTK4_TEXT = r'''
import os, sys
os.environ["GTK_OVERLAY_SCROLLING"] = sys.argv[1]
os.environ["GSK_RENDERER"] = "cairo"
import gi
gi.require_version("Gtk", "4.0")
from gi.repository import GLib, Gtk
Gtk.init()
window = Gtk.Window(title=sys.argv[2])
window.set_default_size(300, 400)
pane = Gtk.ScrolledWindow()
pane.set_policy(Gtk.PolicyType.NEVER, Gtk.PolicyType.ALWAYS)
view = Gtk.TextView()
view.set_editable(False)
view.set_cursor_visible(False)
view.get_buffer().set_text("\n".join(f"row {i} " + "#" * (1 + i % 23) for i in range(1, 301)))
pane.set_child(view)
window.set_child(pane)
loop = GLib.MainLoop()
window.connect("close-request", lambda *_: loop.quit())
window.present()
loop.run()
'''


class AccessibleScrollCapture(DesktopTestCase):
    """A session with an accessibility bus, as desktops run one."""

    def setUp(self):
        super().setUp()
        bus = self.desktop.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                 stdout=subprocess.PIPE)
        self.desktop.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        self.desktop.run(["dbus-update-activation-environment", "DISPLAY", "XDG_RUNTIME_DIR", "HOME"])
        self.desktop.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                          "org.a11y.Bus.GetAddress"])
        self.cf = start_capturing(self.desktop, ScrollDelay=30)
        self.addCleanup(self.cf.folder.stop)

    def test_gtk_text_view_whole(self):
        cases = [(GTK_TEXT, "0"), (GTK_TEXT, "1"), (GTK4_TEXT, "0")]
        for n, (script, overlay) in enumerate(cases):
            with self.subTest(gtk=3 if script is GTK_TEXT else 4, overlay_scrolling=overlay):
                title = f"GtkText{n}"
                proc = self.desktop.spawn(["/usr/bin/python3", "-c", script, overlay, title])
                wait_for(lambda: self.desktop.visible_windows(title), what="the GTK window")
                time.sleep(1.0)
                x, y = client_origin(self.desktop, title)
                self.cf.folder.second("/cw")
                wait_for(lambda: overlay_open(self.desktop), what="the overlay")
                xdo(self.desktop, "mousemove", x + 100, y + 150)
                wait_for(lambda: self.desktop.visible_windows("Window Control"), what="the magnifier")
                time.sleep(0.6)
                xdo(self.desktop, "click", 1)
                w, h, pixels = self.cf.wait_file(n + 1, timeout=90)
                proc.kill()
                # 300 lines, one line height apart: nothing lost or repeated.
                tops = ScrollCapture.line_tops(pixels, w, h)
                self.assertEqual(len(tops), 300)
                pitch = tops[1] - tops[0]
                self.assertEqual([b - a for a, b in zip(tops, tops[1:])], [pitch] * 299)


class TerminalScrollCapture(DesktopTestCase):
    """A terminal without scroll-bar windows or an accessibility tree: found by its window class,
    the area being what the first wheel click changed."""

    def test_xterm_history_whole(self):
        cf = start_capturing(self.desktop, ScrollDelay=30)
        self.addCleanup(cf.folder.stop)
        lines = 400
        # Numbered lines of varying length, then the cursor hidden; the view is put back at the
        # top of the history, where the user starts the capture.
        text = os.path.join(self.desktop.tmp, "lines.txt")
        with open(text, "w") as f:
            f.writelines(f"{i} line {'=' * (i % 23 + 1)}\n" for i in range(1, lines + 1))
        term = self.desktop.spawn(["xterm", "+sb", "-T", "Term", "-geometry", "50x30+60+40", "-fa", "Mono",
                                   "-fs", "10", "-bg", "white", "-fg", "black", "-sl", "1000", "-xrm",
                                   "XTerm.vt100.translations: #override Shift<Key>Home: scroll-to(begin)",
                                   "-e", "sh", "-c", f"cat {text}; printf '\\033[?25l'; exec sleep 600"])
        self.addCleanup(term.kill)
        wait_for(lambda: self.desktop.visible_windows("Term"), what="the terminal")
        time.sleep(1.5)
        window = self.desktop.visible_windows("Term")[0]
        xdo(self.desktop, "windowactivate", "--sync", window)
        xdo(self.desktop, "key", "shift+Home")
        time.sleep(0.3)
        x, y = client_origin(self.desktop, "Term")
        cf.folder.second("/cw")
        wait_for(lambda: overlay_open(self.desktop), what="the overlay")
        xdo(self.desktop, "mousemove", x + 150, y + 150)
        wait_for(lambda: self.desktop.visible_windows("Window Control"), what="the magnifier")
        time.sleep(0.4)
        xdo(self.desktop, "click", 1)
        w, h, pixels = cf.wait_file(1, timeout=90)
        # Every line once, one line height apart, down to the last. The area starts at the first
        # line's ink, of which the first rows are not counted.
        tops = ScrollCapture.line_tops(pixels, w, h)
        self.assertEqual(len(tops), lines)
        pitch = tops[2] - tops[1]
        self.assertLessEqual(tops[1] - tops[0], pitch)
        self.assertEqual([b - a for a, b in zip(tops[1:], tops[2:])], [pitch] * (lines - 2))


class ScrollCaptureOff(ScrollCapture):
    settings = {"ScrollDelay": 30, "ScrollCapture": 0}

    def test_plain_grab_and_no_wheel(self):
        self.canvas(37)
        x, y = client_origin(self.desktop, "Canvas")
        path = self.capture_control(x + WIDTH // 2, y + VIEW // 2, 1)
        self.assertEqual(self.assert_canvas_rows(path), VIEW)
        self.assertEqual(self.wheel_events(), [])

    # The scrolling cases belong to the class above.
    test_canvas_every_row_once_at_small_and_large_steps = None
    test_text_border_once_and_blank_lines_passed = None
    test_blinking_caret_gives_the_image_without_focus = None
    test_endless_canvas_stops_at_the_size_limit = None
    test_escape_held_keeps_the_rows_so_far = None
    test_no_wheel_without_the_setting_or_for_a_button = None


if __name__ == "__main__":
    main()
