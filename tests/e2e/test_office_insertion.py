"""Captures inserted into LibreOffice documents: a text document, a spreadsheet and a
presentation, each new when none is open, checked through LibreOffice's own UNO bridge.

One LibreOffice (slow to start) serves the whole class, on the class's one desktop, listening
on a pipe of this run that snapzel's office helper is pointed at."""

import os
import shutil
import signal
import struct
import subprocess
import tempfile
import unittest
import zipfile

from harness import Desktop, ProgramFolder, main, wait_for

try:
    import uno
    from com.sun.star.connection import NoConnectException
except ImportError:
    uno = None

PIPE = "snapzel-e2e-office-%d" % os.getpid()
TEXT = "com.sun.star.text.TextDocument"
SHEET = "com.sun.star.sheet.SpreadsheetDocument"
SLIDES = "com.sun.star.presentation.PresentationDocument"
SERVICES = {1: TEXT, 2: SHEET, 3: SLIDES}


def connect():
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % PIPE)


def documents(desktop):
    found = []
    components = desktop.getComponents().createEnumeration()
    while components.hasMoreElements():
        found.append(components.nextElement())
    return found


def helper_running():
    """Our office helper is still at work (only these tests start it)."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if b"snapzel_office_insert.py" in f.read():
                    return True
        except OSError:
            pass
    return False


def pictures(doc):
    """The document's graphic objects, in every sheet or slide."""
    if doc.supportsService(TEXT):
        objects = doc.getGraphicObjects()
        return [objects.getByName(n) for n in objects.getElementNames()]
    pages = ([s.getDrawPage() for s in doc.getSheets()] if doc.supportsService(SHEET)
             else [doc.getDrawPages().getByIndex(i) for i in range(doc.getDrawPages().getCount())])
    return [page.getByIndex(i) for page in pages for i in range(page.getCount())
            if page.getByIndex(i).getShapeType() == "com.sun.star.drawing.GraphicObjectShape"]


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    return struct.unpack(">II", data[16:24])


@unittest.skipUnless(uno and shutil.which("soffice"), "LibreOffice with its Python bridge is not installed")
class OfficeInsertion(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop()
        cls.desktop.env["SNAPZEL_OFFICE_PIPE"] = PIPE
        profile = os.path.join(cls.desktop.tmp, "office-profile")
        cls.office = subprocess.Popen(
            ["soffice", "--nologo", "--nodefault", "--norestore", "-env:UserInstallation=file://" + profile,
             "--accept=pipe,name=%s;urp;" % PIPE],
            env=dict(cls.desktop.env, SAL_USE_VCLPLUGIN="gen"), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            cls.context = None

            def connected():
                try:
                    cls.context = connect()
                    return True
                except NoConnectException:
                    return False
            wait_for(connected, 120, interval=0.5, what="LibreOffice to listen")
            cls.lo = cls.context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop",
                                                                          cls.context)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        # LibreOffice and everything it started go with their process group.
        try:
            os.killpg(cls.office.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        cls.office.wait()
        cls.desktop.close()

    def setUp(self):
        for doc in documents(self.lo):
            doc.close(True)
        self.folder = ProgramFolder(self.desktop)
        self.addCleanup(self.folder.stop)

    def start(self, office_type):
        self.folder.write_settings({"Setting": {
            "FirstRun": "2110", "CaptureSound": "0", "CheckUpdate": "0", "SaveFormat": "3", "CaptureType2": "6",
            "UseAutoSave": "0", "ExternalProgramType": str(office_type)}})
        # The capture of the first start's own command line, saved into the temp folder.
        self.folder.start("/cf")

    def documents_of(self, office_type):
        return [d for d in documents(self.lo) if d.supportsService(SERVICES[office_type])]

    def wait_for_pictures(self, office_type, count):
        """The document once the helper has put the picture in and finished (sized, placed,
        selected and shown). The pictures' pixels are checked in the saved document
        (assert_embedded): a shape's graphic read over the bridge can come back empty while
        LibreOffice swaps it."""
        def inserted():
            docs = self.documents_of(office_type)
            return len(docs) == 1 and len(pictures(docs[0])) == count and not helper_running()
        wait_for(inserted, 60, interval=0.25, what=f"{count} picture(s) in the document")
        return self.documents_of(office_type)[0]

    def assert_embedded(self, doc, extension):
        """Saved after the capture files are gone, the document still holds the picture."""
        shutil.rmtree(os.path.join(self.folder.path, "temp"))
        saved = os.path.join(tempfile.mkdtemp(dir=self.desktop.tmp), "saved." + extension)
        doc.storeToURL(uno.systemPathToFileUrl(saved), ())
        with zipfile.ZipFile(saved) as z:
            stored = [n for n in z.namelist() if n.startswith("Pictures/")]
            self.assertTrue(stored)
            for name in stored:
                self.assertEqual(png_size(z.read(name)), (self.desktop.width, self.desktop.height))
            self.assertNotIn(b"file://", z.read("content.xml"))

    def assert_selected(self, doc, picture):
        selection = doc.getCurrentController().getSelection()
        self.assertEqual(selection.getCount(), 1)
        self.assertEqual(selection.getByIndex(0).getPropertyValue("Name"), picture.getPropertyValue("Name"))

    def test_text_document_new_then_the_open_one(self):
        self.start(1)
        doc = self.wait_for_pictures(1, 1)
        self.assertTrue(doc.getCurrentController().getFrame().getContainerWindow().isVisible())
        # The next capture goes into the open document, after the first picture.
        self.folder.second("/cf")
        doc = self.wait_for_pictures(1, 2)
        cursor = doc.getCurrentController().getViewCursor()
        for picture in pictures(doc):
            self.assertEqual(doc.getText().compareRegionStarts(picture.getAnchor(), cursor), 1)
        self.assert_embedded(doc, "odt")

    def test_spreadsheet_and_presentation_get_a_new_document(self):
        for office_type, extension in ((2, "ods"), (3, "odp")):
            with self.subTest(type=office_type):
                if office_type != 2:
                    self.folder.stop()
                    self.folder = ProgramFolder(self.desktop)
                    self.addCleanup(self.folder.stop)
                self.start(office_type)
                doc = self.wait_for_pictures(office_type, 1)
                picture = pictures(doc)[0]
                # The selected cell of a new workbook of one sheet is A1; a new presentation has
                # one slide, and the picture sits at its top-left corner.
                self.assertEqual((picture.Position.X, picture.Position.Y), (0, 0))
                if office_type == 2:
                    self.assertEqual(doc.getSheets().getCount(), 1)
                else:
                    self.assertEqual(doc.getDrawPages().getCount(), 1)
                self.assert_selected(doc, picture)
                self.assertTrue(doc.getCurrentController().getFrame().getContainerWindow().isVisible())
                self.assert_embedded(doc, extension)


if __name__ == "__main__":
    main()
