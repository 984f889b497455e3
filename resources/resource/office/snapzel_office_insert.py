#!/usr/bin/python3
"""Inserts a picture into a LibreOffice document through the UNO bridge.

    snapzel_office_insert.py TYPE IMAGE    TYPE 1: text document, 2: spreadsheet, 3: presentation
    snapzel_office_insert.py --check       exits 0 when the UNO bridge can be imported

Snapzel starts this detached after a capture. It talks to a LibreOffice that listens on a
pipe of this user ("snapzel-office-<uid>", or $SNAPZEL_OFFICE_PIPE); when none answers it
starts `soffice` with that pipe and waits for it (bounded). The picture goes into the open
document of the right kind (the active one first), else into a new one, embedded in the
document: the image file is a temporary one. A failing step ends the run; what was already
done stays. Nothing is shown to the user; a failure is written to standard error.
"""

import os
import shutil
import subprocess
import sys
import time

CONNECT_TIMEOUT = 60.0  # a cold LibreOffice start on a slow machine
HUNDREDTH_MM_PER_PIXEL = 2540.0 / 96.0  # a picture without a resolution is taken at 96 dpi

KINDS = {
    1: ("com.sun.star.text.TextDocument", "private:factory/swriter"),
    2: ("com.sun.star.sheet.SpreadsheetDocument", "private:factory/scalc"),
    3: ("com.sun.star.presentation.PresentationDocument", "private:factory/simpress"),
}


def office_program():
    for name in ("soffice", "libreoffice"):
        found = shutil.which(name)
        if found:
            return found
    return None


def import_uno():
    """The bridge from the system's Python, else from LibreOffice's own program folder."""
    try:
        import uno  # noqa: F401
    except ImportError:
        program = office_program()
        if not program:
            raise
        sys.path.append(os.path.dirname(os.path.realpath(program)))
        import uno  # noqa: F401
    return sys.modules["uno"]


def pipe_name():
    return os.environ.get("SNAPZEL_OFFICE_PIPE") or "snapzel-office-%d" % os.getuid()


def connect(uno, name):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % name)


def start_office(name):
    program = office_program()
    if not program:
        raise RuntimeError("LibreOffice (soffice) is not installed")
    # A LibreOffice that is already running takes the accept string over from this start.
    subprocess.Popen([program, "--accept=pipe,name=%s;urp;" % name, "--nologo", "--nodefault"],
                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                     start_new_session=True, close_fds=True)


def office_context(uno):
    from com.sun.star.connection import NoConnectException
    name = pipe_name()
    try:
        return connect(uno, name)
    except NoConnectException:
        pass
    start_office(name)
    deadline = time.monotonic() + CONNECT_TIMEOUT
    while True:
        time.sleep(0.25)
        try:
            return connect(uno, name)
        except NoConnectException:
            if time.monotonic() > deadline:
                raise RuntimeError("LibreOffice did not answer on pipe %s" % name)


def prop(uno, name, value):
    p = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
    p.Name, p.Value = name, value
    return p


def find_document(desktop, service):
    """The active document when it is of the kind, else the first open one of the kind."""
    current = desktop.getCurrentComponent()
    if current is not None and current.supportsService(service):
        return current
    components = desktop.getComponents().createEnumeration()
    while components.hasMoreElements():
        doc = components.nextElement()
        if doc.supportsService(service):
            return doc
    return None


def open_document(uno, desktop, kind):
    service, factory = KINDS[kind]
    doc = find_document(desktop, service)
    if doc is None:
        doc = desktop.loadComponentFromURL(factory, "_blank", 0, ())
        if kind == 2:
            # A new workbook holds one sheet.
            sheets = doc.getSheets()
            for name in list(sheets.getElementNames())[1:]:
                sheets.removeByName(name)
    return doc


def load_graphic(uno, ctx, image):
    provider = ctx.ServiceManager.createInstanceWithContext("com.sun.star.graphic.GraphicProvider", ctx)
    graphic = provider.queryGraphic((prop(uno, "URL", uno.systemPathToFileUrl(os.path.abspath(image))),))
    if graphic is None:
        raise RuntimeError("LibreOffice cannot read %s" % image)
    return graphic


def natural_size(uno, graphic):
    size = graphic.Size100thMM
    if size.Width <= 0 or size.Height <= 0:
        pixels = graphic.SizePixel
        size = uno.createUnoStruct("com.sun.star.awt.Size")
        size.Width = round(pixels.Width * HUNDREDTH_MM_PER_PIXEL)
        size.Height = round(pixels.Height * HUNDREDTH_MM_PER_PIXEL)
    return size


def fitted(uno, size, max_width, max_height):
    """The size shrunk, keeping its proportions, to fit a page; never enlarged."""
    scale = 1.0
    if max_width > 0:
        scale = min(scale, max_width / size.Width)
    if max_height > 0:
        scale = min(scale, max_height / size.Height)
    out = uno.createUnoStruct("com.sun.star.awt.Size")
    out.Width = max(1, round(size.Width * scale))
    out.Height = max(1, round(size.Height * scale))
    return out


def point(uno, x, y):
    p = uno.createUnoStruct("com.sun.star.awt.Point")
    p.X, p.Y = x, y
    return p


def insert_into_text(uno, doc, graphic):
    from com.sun.star.text.TextContentAnchorType import AS_CHARACTER
    cursor = doc.getCurrentController().getViewCursor()
    style = doc.getStyleFamilies().getByName("PageStyles").getByName(cursor.PageStyleName)
    picture = doc.createInstance("com.sun.star.text.TextGraphicObject")
    picture.Graphic = graphic
    picture.AnchorType = AS_CHARACTER
    picture.Size = fitted(uno, natural_size(uno, graphic),
                          style.Width - style.LeftMargin - style.RightMargin,
                          style.Height - style.TopMargin - style.BottomMargin)
    cursor.getText().insertTextContent(cursor, picture, False)
    # The insertion point moves past the picture, so the next one follows it.
    cursor.collapseToEnd()


def insert_into_sheet(uno, doc, graphic):
    controller = doc.getCurrentController()
    sheet = controller.getActiveSheet()
    selection = controller.getSelection()
    if selection.supportsService("com.sun.star.sheet.SheetCellRanges"):
        selection = selection.getByIndex(0)
    address = selection.getRangeAddress()
    cell = sheet.getCellByPosition(address.StartColumn, address.StartRow)
    picture = doc.createInstance("com.sun.star.drawing.GraphicObjectShape")
    sheet.getDrawPage().add(picture)
    picture.Graphic = graphic
    picture.Size = natural_size(uno, graphic)
    picture.Position = cell.Position
    controller.select(picture)


def insert_into_presentation(uno, doc, graphic):
    pages = doc.getDrawPages()
    if pages.getCount() == 0:
        pages.insertNewByIndex(0)
    controller = doc.getCurrentController()
    page = controller.getCurrentPage() if controller is not None else None
    if page is None:
        page = pages.getByIndex(0)
    picture = doc.createInstance("com.sun.star.drawing.GraphicObjectShape")
    page.add(picture)
    picture.Graphic = graphic
    picture.Size = fitted(uno, natural_size(uno, graphic), page.Width, page.Height)
    picture.Position = point(uno, 0, 0)
    if controller is not None:
        controller.select(picture)


def show(doc):
    frame = doc.getCurrentController().getFrame()
    window = frame.getContainerWindow()
    window.setVisible(True)
    window.toFront()
    frame.activate()


def insert(kind, image):
    uno = import_uno()
    ctx = office_context(uno)
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    doc = open_document(uno, desktop, kind)
    graphic = load_graphic(uno, ctx, image)
    if kind == 1:
        insert_into_text(uno, doc, graphic)
        show(doc)
    elif kind == 2:
        insert_into_sheet(uno, doc, graphic)
        show(doc)
    else:
        # The window is shown before the picture is placed on its current slide.
        show(doc)
        insert_into_presentation(uno, doc, graphic)


def main(argv):
    if len(argv) == 2 and argv[1] == "--check":
        try:
            import_uno()
        except ImportError:
            return 1
        return 0
    if len(argv) != 3 or argv[1] not in ("1", "2", "3"):
        sys.stderr.write("usage: %s 1|2|3 IMAGE\n       %s --check\n" % (argv[0], argv[0]))
        return 2
    try:
        insert(int(argv[1]), argv[2])
    except Exception as e:  # any failing call ends the run; what was done stays done
        sys.stderr.write("snapzel_office_insert: %s\n" % e)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
