"""The language of a first start follows the system locale; the editor speaks it."""

import os

from harness import DesktopTestCase, main, wait_for

ENGLISH_TITLE = "Snapzel Image Editor"
GERMAN_TITLE = "Snapzel-Bildbearbeitung"


class FirstStartLanguage(DesktopTestCase):
    first_start = True

    def start_under_locale(self, lang):
        for name in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
            self.desktop.env.pop(name, None)
        self.desktop.env["LANG"] = lang
        self.folder.start()
        self.folder.second()  # no arguments: shows the editor

    def test_german_locale_with_the_german_file_shows_german_texts(self):
        self.assertTrue(os.path.exists(os.path.join(self.folder.path, "language", "German.ini")))
        self.start_under_locale("de_DE.UTF-8")
        self.assertEqual(self.folder.setting("Setting", "Language2"), "German")
        wait_for(lambda: self.desktop.visible_windows(GERMAN_TITLE), what="the German editor title")
        self.assertEqual(self.desktop.visible_windows(ENGLISH_TITLE), [])

    def test_french_locale_without_a_french_file_shows_english_texts(self):
        self.assertFalse(os.path.exists(os.path.join(self.folder.path, "language", "French.ini")))
        self.start_under_locale("fr_FR.UTF-8")
        self.assertEqual(self.folder.setting("Setting", "Language2"), "French")
        wait_for(lambda: self.desktop.visible_windows(ENGLISH_TITLE), what="the English editor title")

    def test_a_later_start_keeps_the_stored_language(self):
        self.folder.write_settings({"Setting": {"FirstRun": "2110", "Language2": "german"}})
        self.start_under_locale("fr_FR.UTF-8")
        self.assertEqual(self.folder.setting("Setting", "Language2"), "german")
        wait_for(lambda: self.desktop.visible_windows(GERMAN_TITLE), what="the German editor title")


if __name__ == "__main__":
    main()
