"""The editor's documents on the real binary: forwarded files, dropped files, closing the last one."""

import os
import subprocess
import time

from harness import DesktopTestCase, main, wait_for, write_png

EDITOR_TITLE = "Snapzel Image Editor"
DRAG_SOURCE = os.environ.get("SNAPZEL_DRAG_SOURCE", "")


class EditorDocuments(DesktopTestCase):
    def image(self, name, width=64, height=48):
        path = os.path.join(self.desktop.tmp, name)
        write_png(path, width, height, [(x * 4) << 16 | (y * 5) << 8 | 0x80 for y in range(height) for x in range(width)])
        return path

    def editor_window(self):
        return wait_for(lambda: self.desktop.visible_windows(EDITOR_TITLE), what="the editor")[0]

    def title(self, window):
        return self.desktop.run(["xdotool", "getwindowname", window], check=False).stdout.strip()

    def wait_title(self, window, expected):
        # A maximized document's caption is shown in the frame's title, as "- [caption]".
        wait_for(lambda: self.title(window) == expected, what=f"title {expected!r}, have {self.title(window)!r}")

    def message_boxes(self):
        return self.desktop.visible_windows("^Snapzel$")

    def test_second_start_with_a_file_opens_it_under_its_own_name(self):
        path = self.image("Shot Of Screen.PNG")
        self.folder.start()
        r = self.folder.second(path)
        self.assertEqual(r.returncode, 0)
        window = self.editor_window()
        self.wait_title(window, EDITOR_TITLE + " - [Shot Of Screen.PNG]")

    def test_dropping_an_image_and_a_text_file_opens_only_the_image(self):
        png = self.image("A.PNG")
        txt = os.path.join(self.desktop.tmp, "b.txt")
        with open(png, "rb") as src, open(txt, "wb") as dst:
            dst.write(src.read())  # an image in disguise: only the name decides
        self.folder.start("/show")
        window = self.editor_window()
        x, y, w, h = self.desktop.window_geometry(window)
        source = subprocess.Popen([DRAG_SOURCE, png, txt], env=self.desktop.env, stdout=subprocess.PIPE, text=True)
        self.addCleanup(lambda: source.poll() is None and source.kill())
        wait_for(lambda: self.desktop.visible_windows("Snapzel drag source"), what="the drag source")
        time.sleep(0.2)
        sx, sy, _, _ = self.desktop.window_geometry(self.desktop.visible_windows("Snapzel drag source")[0])
        xdo = ["xdotool"]
        self.desktop.run(xdo + ["mousemove", str(sx + 40), str(sy + 40), "mousedown", "1"])
        for step in range(1, 11):
            tx = sx + 40 + (x + w // 2 - sx - 40) * step // 10
            ty = sy + 40 + (y + h // 2 - sy - 40) * step // 10
            self.desktop.run(xdo + ["mousemove", str(tx), str(ty)])
            time.sleep(0.05)
        self.desktop.run(xdo + ["mouseup", "1"])
        self.assertEqual(source.communicate(timeout=10)[0].strip(), "dropped")
        self.wait_title(window, EDITOR_TITLE + " - [A.PNG]")
        time.sleep(0.5)  # a wrongly opened b.txt would show up by now
        self.assertEqual(self.title(window), EDITOR_TITLE + " - [A.PNG]")
        self.assertEqual(self.message_boxes(), [])

    def test_clipboard_image_saved_under_a_chosen_name_then_closes_without_a_question(self):
        png = self.image("clip.png", 120, 90)
        self.folder.start("/show")
        window = self.editor_window()
        self.desktop.spawn(["xclip", "-quiet", "-selection", "clipboard", "-t", "image/png", "-i", png])
        time.sleep(0.3)
        self.folder.second("/clipboard")
        self.wait_title(window, EDITOR_TITLE + " - [Image 1]")

        # Save of a never-saved image asks for the name, like Save As.
        self.desktop.run(["xdotool", "windowactivate", "--sync", window, "key", "ctrl+s"])
        dialog = wait_for(lambda: self.desktop.visible_windows("^Save As$"), what="the save dialog")[0]
        target = os.path.join(self.desktop.tmp, "Kept Shot.png")
        self.desktop.run(["xdotool", "windowactivate", "--sync", dialog, "key", "ctrl+a"])
        self.desktop.run(["xdotool", "type", "--delay", "5", target])
        self.desktop.run(["xdotool", "key", "Return"])
        wait_for(lambda: os.path.exists(target), what="the saved file")
        with open(target, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        self.wait_title(window, EDITOR_TITLE + " - [Kept Shot.png]")

        self.desktop.run(["xdotool", "windowactivate", "--sync", window, "key", "ctrl+w"])
        self.wait_title(window, EDITOR_TITLE)
        self.assertEqual(self.message_boxes(), [])

    def test_closing_the_last_document_returns_the_window_to_its_empty_state(self):
        path = self.image("one.png", 300, 200)
        self.folder.start("/show")
        window = self.editor_window()
        self.desktop.run(["xdotool", "mousemove", "0", "0"])
        time.sleep(0.3)
        area = self.desktop.window_geometry(window)
        empty = self.desktop.screenshot(*area)

        self.folder.second(path)
        self.wait_title(window, EDITOR_TITLE + " - [one.png]")
        time.sleep(0.2)
        self.assertNotEqual(self.desktop.screenshot(*area).pixels, empty.pixels)
        # The full-screen viewer is a document command: Ctrl+F opens it, any key closes it.
        self.desktop.run(["xdotool", "key", "--window", window, "ctrl+f"])
        wait_for(lambda: self.desktop.visible_windows("Snapzel Full-screen View"), what="the viewer")
        self.desktop.run(["xdotool", "key", "Escape"])
        wait_for(lambda: not self.desktop.visible_windows("Snapzel Full-screen View"), what="the viewer to close")

        # An unchanged file closes without a question; the tab strip and document commands go.
        self.desktop.run(["xdotool", "windowactivate", "--sync", window, "key", "ctrl+w"])
        self.wait_title(window, EDITOR_TITLE)
        time.sleep(0.3)
        after = self.desktop.screenshot(*area)
        if after.pixels != empty.pixels:
            empty.save_png(os.path.join(self.desktop.tmp, "empty.png"))
            after.save_png("/tmp/snapzel-editor-after-close.png")
        self.assertEqual(after.pixels, empty.pixels, "the window looks as it did before any document")
        self.desktop.run(["xdotool", "key", "--window", window, "ctrl+f"])
        time.sleep(0.5)
        self.assertEqual(self.desktop.visible_windows("Snapzel Full-screen View"), [])
        self.assertEqual(self.message_boxes(), [])


if __name__ == "__main__":
    main()
