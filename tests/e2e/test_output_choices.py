"""The output choices at start-up, on the real binary: the output type and the default image
format are selected from the settings file and written back."""

from harness import DesktopTestCase, main


class StartupSelection(DesktopTestCase):
    def test_first_start_writes_the_default_choices(self):
        self.folder.start()
        self.assertEqual(self.folder.setting("Setting", "CaptureType2"), "1")
        self.assertEqual(self.folder.setting("Setting", "SaveFormat"), "3")

    def test_stored_choices_are_kept_and_values_out_of_range_left_alone(self):
        self.folder.write_settings({"Setting": {"CaptureType2": "2", "SaveFormat": "7", "UseAutoSave": "1"}})
        self.folder.start()
        self.assertEqual(self.folder.setting("Setting", "CaptureType2"), "2")
        self.assertEqual(self.folder.setting("Setting", "SaveFormat"), "7")
        self.assertEqual(self.folder.setting("Setting", "UseAutoSave"), "1")


if __name__ == "__main__":
    main()
