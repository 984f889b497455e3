"""The options dialog on the real binary: the About page of a first start and of "/about", the
doors that lead to its pages, and a language changed in it."""

import os
import time

from capture_support import xdo
from harness import STOCK_RC_XML, DesktopTestCase, ProgramFolder, main, wait_for
from test_tray_hotkeys import start_tray, tray_icon, tray_menu_open

SETUP = "^Setup$"


def setup_open(desktop):
    return desktop.visible_windows(SETUP)


class AboutPage(DesktopTestCase):
    first_start = True

    def test_very_first_start_shows_it_once_then_only_with_about(self):
        self.folder.start()
        wait_for(lambda: setup_open(self.desktop), what="the About page of the first start")
        self.assertEqual(self.folder.setting("Setting", "FirstRun"), "2110")
        self.folder.stop()

        self.folder.start()
        time.sleep(1.5)
        self.assertEqual(setup_open(self.desktop), [])
        self.folder.stop()

        self.folder.start("/ABOUT")
        wait_for(lambda: setup_open(self.desktop), what="the About page of /about")
        # Forwarded, "/about" is no switch.
        xdo(self.desktop, "key", "--window", setup_open(self.desktop)[0], "Escape")
        wait_for(lambda: not setup_open(self.desktop), what="the dialog to close")
        self.folder.second("/about")
        time.sleep(1.0)
        self.assertEqual(setup_open(self.desktop), [])


class LanguageChange(DesktopTestCase):
    def test_german_chosen_in_the_dialog_retitles_the_open_editor(self):
        self.folder.write_settings({"Setting": {"FirstRun": "2110", "Language2": "English", "CheckUpdate": "0"}})
        self.folder.start("/about")
        wait_for(lambda: setup_open(self.desktop), what="the About page")
        self.folder.second()  # shows the editor
        editor = wait_for(lambda: self.desktop.visible_windows("^Snapzel Image Editor$"), what="the editor")[0]
        dialog = setup_open(self.desktop)[0]
        xdo(self.desktop, "windowactivate", "--sync", dialog)
        xdo(self.desktop, "key", "g")  # the language list has the focus: German (Deutsch)
        xdo(self.desktop, "key", "Return")  # OK
        wait_for(lambda: self.folder.setting("Setting", "Language2") == "German", what="Language2=German")
        name = lambda: self.desktop.run(["xdotool", "getwindowname", editor]).stdout.strip()
        wait_for(lambda: name() == "Snapzel-Bildbearbeitung", what="the German editor title")
        self.assertEqual(setup_open(self.desktop), [])


class Doors(DesktopTestCase):
    desktop_args = {"tray_host": False}  # trayer, started by the test

    def test_auto_save_without_a_folder_opens_the_folder_field(self):
        shots = os.path.join(self.desktop.tmp, "shots")
        os.makedirs(shots)
        self.folder.write_settings({"Setting": {"FirstRun": "2110", "CheckUpdate": "0", "CaptureType2": "3",
                                                "UseAutoSave": "0", "AutoSaveFolder": ""}})
        self.folder.start()
        start_tray(self.desktop)
        _, x, y = tray_icon(self.desktop)
        xdo(self.desktop, "mousemove", x, y, "click", 3)
        wait_for(lambda: tray_menu_open(self.desktop), what="the tray menu")
        xdo(self.desktop, "key", "c")  # Screen &Capture
        wait_for(lambda: self.desktop.visible_windows("^mnuTrayCapture$"), what="the capture submenu")
        xdo(self.desktop, "key", "t")  # Output &Type
        wait_for(lambda: self.desktop.visible_windows("^mnuTraySettingCaptureType$"), what="the output submenu")
        xdo(self.desktop, "key", "a")  # &Auto Save As...
        dialog = wait_for(lambda: setup_open(self.desktop), what="the options dialog")[0]
        self.assertEqual(self.folder.setting("Setting", "UseAutoSave"), "1")
        # The focus is in the folder field: what is typed there is the folder OK stores.
        xdo(self.desktop, "windowactivate", "--sync", dialog)
        xdo(self.desktop, "type", "--delay", 20, shots)
        xdo(self.desktop, "key", "Return")
        wait_for(lambda: self.folder.setting("Setting", "AutoSaveFolder") == shots, what="the folder stored")
        self.assertEqual(self.folder.setting("Setting", "UseAutoSave"), "1")


class HotkeyConflict(DesktopTestCase):
    desktop_args = {"rc_xml": STOCK_RC_XML}  # openbox binds Print and Alt+Print itself

    def test_yes_in_the_report_opens_the_hotkey_page(self):
        self.folder.write_settings({"Setting": {"FirstRun": "2110", "CheckUpdate": "0"}})
        self.folder.start()
        box = wait_for(lambda: self.desktop.visible_windows("^Snapzel$"), what="the failure report")[0]
        xdo(self.desktop, "windowactivate", "--sync", box)
        xdo(self.desktop, "key", "Return")  # Yes
        wait_for(lambda: setup_open(self.desktop), what="the options dialog")
        # The report is answered and gone.
        self.assertEqual(self.desktop.visible_windows("^Snapzel$"), [])


if __name__ == "__main__":
    main()
