"""The program as a screen reader or an automation tool meets it: every
control a person can reach (focusable) or work (it offers actions) has a
name a person would say, in the frame with its picture, in every dialog the
menus open and in the palette's colours. Qt's popup menus (the tool family
popups) do not appear on the accessibility bus; their entries are checked
by the frame's unit tests."""

import re

import pyatspi

import tessaro_e2e as e2e

IDENTIFIER = re.compile(r"^[a-z]+[A-Z]\w+$")
NUMBER = re.compile(r"^[\d\s.,%-]+$")
VALUE = re.compile(r"^\d+(-bit| ?%| Pixel)")

# menu path of each dialog the menus open
DIALOGS = [
    ("Datei", "Neu..."),
    ("Datei", "Eigenschaften..."),
    ("Datei", "Seite einrichten..."),
    ("Datei", "Seitenansicht..."),
    ("Datei", "Speichern"),  # a new picture is saved under a name
    ("Extras", "Optionen"),
    ("Hilfe", "Info..."),
    ("Bild", "Bild verzerren..."),
    ("Bild", "Farbton..."),
    ("Bild", "Farben ersetzen..."),
    ("Bild", "Größe ändern..."),
    ("Bild", "Papiergröße ändern..."),
    ("Bild", "Helligkeit", "Helligkeit einstellen..."),
    ("Bild", "Kontrast", "Kontrast einstellen..."),
    ("Bild", "Drehen", "Frei drehen..."),
    ("Bild", "Effekte", "Farbverlauf..."),
    ("Bild", "Effekte", "Milchglaseffekt..."),
    ("Bild", "Effekte", "Unschärfe..."),
    ("Bild", "Effekte", "Palette ändern..."),
]


def actions(node):
    try:
        return node.queryAction().nActions
    except NotImplementedError:
        return 0


def fault(node):
    """Why the object's name is no name for a person, or None."""
    name = node.name or ""
    role = node.getRole()
    if not name.strip():
        return "no name"
    if name != name.strip():
        return "blanks around the name"
    if IDENTIFIER.match(name):
        return "named by an identifier"
    if NUMBER.match(name):
        return "named by a bare number"
    if role == pyatspi.ROLE_COMBO_BOX and VALUE.match(name):
        return "a list named by its value"
    if role == pyatspi.ROLE_CHECK_BOX and node.parent is not None and \
            node.parent.getRole() == pyatspi.ROLE_TOOL_BAR:
        return "a tool button shown as a check box"
    return None


def audit(root, where):
    """Every showing object below root that a person reaches or works, with
    its fault: lines of 'where: role "name" (path): fault'."""
    offenders = []
    seen = 0
    stack = [(root, root.name or root.getRoleName())]
    while stack:
        node, path = stack.pop()
        try:
            states = node.getState()
            if node is not root and not (states.contains(pyatspi.STATE_SHOWING) or
                                         node.getRole() == pyatspi.ROLE_FRAME):
                continue
            role = node.getRole()
            reachable = states.contains(pyatspi.STATE_FOCUSABLE) or actions(node) > 0
            # A cell of a table is called by its column; an empty one (the
            # size of a folder in the file dialog) is no fault.
            if reachable and role not in (pyatspi.ROLE_SEPARATOR, pyatspi.ROLE_TABLE_CELL):
                seen += 1
                why = fault(node)
                if why:
                    offenders.append("%s: %s %r (%s): %s" % (where, node.getRoleName(), node.name, path, why))
            for i in range(node.childCount - 1, -1, -1):
                child = node.getChildAtIndex(i)
                if child is not None:
                    stack.append((child, "%s/%s" % (path, child.name or child.getRoleName())))
        except Exception:  # the tree changes while it is read
            continue
    return offenders, seen


class AccessibilityAuditTest(e2e.E2ETest):
    def new_window(self, s, before):
        """The top-level window that a command opened."""
        def look():
            app = s.app()
            for i in range(app.childCount):
                top = app.getChildAtIndex(i)
                if top is None or not top.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                if (top.name, top.getRoleName()) not in before:
                    return top
            return None
        return e2e.wait_until(look, 15, "a new window")

    def showing_tops(self, s):
        app = s.app()
        tops = set()
        for i in range(app.childCount):
            top = app.getChildAtIndex(i)
            if top is not None and top.getState().contains(pyatspi.STATE_SHOWING):
                tops.add((top.name, top.getRoleName()))
        return tops

    def test_every_reachable_object_has_a_name(self):
        s = self.start()
        frame = s.frame()
        s.find(role=pyatspi.ROLE_FILLER, name="Neu 1.bmp")
        offenders, seen = audit(frame, "Hauptfenster")
        self.assertGreater(seen, 60)

        # The palette's colours are items named by their colour.
        palette = s.palette()
        self.assertEqual(palette.getRole(), pyatspi.ROLE_LIST)
        self.assertGreater(palette.childCount, 20)
        names = [palette.getChildAtIndex(i).name for i in range(palette.childCount)]
        self.assertTrue(all(names), names)
        # The picture describes its size and zoom.
        picture = s.picture("Neu 1.bmp")
        self.assertRegex(picture.description, r"^\d+ × \d+ Pixel, Zoom 100 %")

        for path in DIALOGS:
            print(" | ".join(path), flush=True)
            before = self.showing_tops(s)
            s.menu(*path)
            window = self.new_window(s, before)
            title, kind = window.name, window.getRoleName()
            found, count = audit(window, " | ".join(path))
            offenders += found
            self.assertGreater(count, 0, path)
            s.key("Escape")
            e2e.wait_until(lambda: (title, kind) not in self.showing_tops(s), 15,
                           "%r to close" % title)
        print("\n".join(offenders))
        self.assertEqual(offenders, [], "objects without a name a person would say:\n" + "\n".join(offenders))


if __name__ == "__main__":
    e2e.main()
