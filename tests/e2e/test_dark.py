"""Every caption readable: screenshots of the frame and of a dialog with its
OK/Abbrechen/Hilfe, under the light palette and under a dark desktop (GNOME's
"prefer dark" setting), each label, button, menu and status text measured for
its contrast against its background; and the text of the picture's
properties."""

import collections
import os
import subprocess

import pyatspi

import tessaro_e2e as e2e

ROLES = {pyatspi.ROLE_LABEL: "label", pyatspi.ROLE_PUSH_BUTTON: "push button",
         pyatspi.ROLE_MENU: "menu", pyatspi.ROLE_MENU_ITEM: "menu item",
         pyatspi.ROLE_STATUS_BAR: "status bar"}
MINIMUM = 4.5


def read_ppm(path):
    """A binary PPM (P6) as (width, height, bytes of r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    assert fields[0] == b"P6" and fields[3] == b"255", "not an 8-bit PPM"
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[at + 1:at + 1 + w * h * 3]


def shoot(s, name):
    """The screen as an 8-bit PPM in the session's home."""
    path = os.path.join(s.home, name + ".ppm")
    subprocess.run(["import", "-display", s.display, "-window", "root", "-depth", "8", path],
                   env=s.env, check=True, timeout=30)
    return read_ppm(path)


def luminance(rgb):
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def box_contrast(shot, box):
    """The background as the most frequent colour of a ring just inside the
    box (inside a button's border, outside its caption; a gradient makes the
    whole box no judge of that), the text as the colour inside that lies
    farthest from it in luminance: their contrast ratio, with both colours."""
    w, h, data = shot
    x0, y0, bw, bh = box
    x1, y1 = min(x0 + bw, w), min(y0 + bh, h)
    x0, y0 = max(x0, 0), max(y0, 0)
    inset = 2
    if x1 - x0 <= 2 * inset + 2 or y1 - y0 <= 2 * inset + 2:
        return None

    def at(x, y):
        i = (y * w + x) * 3
        return tuple(data[i:i + 3])
    ring = collections.Counter()
    for x in range(x0 + inset, x1 - inset):
        ring[at(x, y0 + inset)] += 1
        ring[at(x, y1 - 1 - inset)] += 1
    for y in range(y0 + inset, y1 - inset):
        ring[at(x0 + inset, y)] += 1
        ring[at(x1 - 1 - inset, y)] += 1
    background = ring.most_common(1)[0][0]
    inside = set()
    for y in range(y0 + inset, y1 - inset):
        row = data[(y * w + x0 + inset) * 3:(y * w + x1 - inset) * 3]
        for i in range(0, len(row), 3):
            inside.add(row[i:i + 3])
    lb = luminance(background)
    text = max((tuple(c) for c in inside), key=lambda c: abs(luminance(c) - lb))
    if text == background:
        return None
    return ratio(text, background), background, text


def wrong_side(shot, box, background, text):
    """How many pixels inside the box (3 pixels in from its edges) differ from
    the background (1.15:1 or more) on the side away from the text colour:
    darker than a dark background where the text is light, or the reverse."""
    w, h, data = shot
    x0, y0, bw, bh = box
    lb, lighter = luminance(background), luminance(text) > luminance(background)
    count = 0
    for y in range(max(y0 + 3, 0), min(y0 + bh - 3, h)):
        for x in range(max(x0 + 3, 0), min(x0 + bw - 3, w)):
            i = (y * w + x) * 3
            lp = luminance(tuple(data[i:i + 3]))
            if (lp > lb) != lighter and lp != lb and ratio(tuple(data[i:i + 3]), background) >= 1.15:
                count += 1
    return count


class DarkTest(e2e.E2ETest):
    def captions(self, s, root):
        """The named, enabled, showing texts below root with their boxes."""
        found = []
        for node in s.find_all(root=root):
            try:
                role = node.getRole()
                states = node.getState()
                if role not in ROLES or not node.name or not states.contains(pyatspi.STATE_ENABLED):
                    continue
                x, y, w, h = s.extents(node)
                if w > 2 and h > 2:
                    found.append((ROLES[role], node.name, (x, y, w, h)))
            except Exception:
                continue
        return found

    def check(self, s, root, label):
        shot = shoot(s, label)
        folder = os.path.join(e2e.ARTIFACTS, "test_dark")
        os.makedirs(folder, exist_ok=True)
        s.screenshot(os.path.join(folder, "%s.png" % label))
        captions = self.captions(s, root)
        self.assertGreater(len(captions), 5, "%s: hardly any captions found" % label)
        offenders = []
        for role, name, box in captions:
            measured = box_contrast(shot, box)
            if measured is None:
                continue  # one colour only: nothing drawn in the box
            value, background, text = measured
            if value < MINIMUM:
                offenders.append("%s %r at %s: %.2f (text %s on %s)" % (role, name, box, value, text, background))
        self.assertEqual(offenders, [], "%s: captions below %.1f:1:\n  %s" % (label, MINIMUM, "\n  ".join(offenders)))

    def frame_and_dialog(self, s, label):
        s.fill_area()
        self.check(s, s.frame(), label + "-frame")
        s.menu("Bild", "Kontrast", "Kontrast einstellen...")
        dialog = s.dialog("Kontrast")
        for caption in ("OK", "Abbrechen", "Hilfe"):
            s.find(role=pyatspi.ROLE_PUSH_BUTTON, name=caption, root=dialog)
        self.check(s, dialog, label + "-dialog")
        s.key("Escape")
        s.gone(name="Kontrast")
        self.properties_memo(s, label)

    def properties_memo(self, s, label):
        """The picture's properties: the text of their memo reads on its
        background (its scroll bars left out of the box measured)."""
        title = "Eigenschaften von Neu 1.bmp"
        s.menu("Datei", "Eigenschaften...")
        dialog = s.dialog(title)
        memo = s.find(role=pyatspi.ROLE_TEXT, name="Eigenschaften", root=dialog)
        shot = shoot(s, label + "-properties")
        x, y, w, h = s.extents(memo)
        measured = box_contrast(shot, (x, y, w - 24, h - 24))
        self.assertIsNotNone(measured, "%s: no text in the properties" % label)
        value, background, text = measured
        self.assertGreaterEqual(value, MINIMUM, "%s: the properties' text %s on %s: %.2f"
                                % (label, text, background, value))
        # Coloured words would pass that alone: the plain text must not lie on
        # the other side of the background (black text on a dark one).
        wrong = wrong_side(shot, (x, y, w - 24, h - 24), background, text)
        self.assertEqual(wrong, 0, "%s: %d pixels of the properties' text on the wrong side of %s"
                         % (label, wrong, background))
        s.key("Escape")
        s.gone(name=title)

    def test_light_palette(self):
        s = self.start()
        self.frame_and_dialog(s, "light")

    def test_dark_desktop(self):
        s = self.start(start=False)
        # What GNOME writes when the user chooses the dark style.
        folder = os.path.join(s.home, "config", "gtk-3.0")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "settings.ini"), "w") as f:
            f.write("[Settings]\ngtk-application-prefer-dark-theme=1\n")
        s.start_program()
        # The window is dark: the colour along its edges.
        shot = shoot(s, "probe")
        _, background, _ = box_contrast(shot, s.extents(s.frame()))
        self.assertLess(luminance(background), 0.2, "the frame is not dark: %s" % (background,))
        self.frame_and_dialog(s, "dark")


if __name__ == "__main__":
    e2e.main()
