"""A drawing made and saved by the keyboard alone: Tab reaches the tool
buttons, the palette and the picture, the arrow keys move the picture's
drawing cursor or the palette's chosen colour, Space presses and releases
there or takes the colour; the mouse pointer never moves."""

import pyatspi

import tessaro_e2e as e2e

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
# The basic colours the palette calls by their German names; all others
# are called "Rot r, Grün g, Blau b".
NAMED = {"Schwarz": BLACK, "Dunkelrot": (128, 0, 0), "Dunkelgrün": (0, 128, 0),
         "Oliv": (128, 128, 0), "Dunkelblau": (0, 0, 128), "Violett": (128, 0, 128),
         "Blaugrün": (0, 128, 128), "Hellgrau": (192, 192, 192), "Grau": (128, 128, 128),
         "Rot": (255, 0, 0), "Hellgrün": (0, 255, 0), "Gelb": (255, 255, 0),
         "Blau": (0, 0, 255), "Magenta": (255, 0, 255), "Cyan": (0, 255, 255),
         "Weiß": WHITE}


def colour_of(name):
    """The colour a palette item's name says, or None."""
    if name in NAMED:
        return NAMED[name]
    parts = name.replace(",", "").split()
    if len(parts) == 6 and parts[0] == "Rot" and parts[2] == "Grün" and parts[4] == "Blau":
        return tuple(int(parts[i]) for i in (1, 3, 5))
    return None


class KeyboardTest(e2e.E2ETest):
    def focus_by_tab(self, s, node, what, limit=300):
        """Presses Tab until node has the keyboard focus."""
        for _ in range(limit):
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                return
            s.key("Tab")
        self.fail("Tab never reached %s" % what)

    def view_of(self, s, picture):
        """The picture's view: the one focusable filler inside the document."""
        return e2e.wait_until(lambda: next(
            (n for n in s.find_all(role=pyatspi.ROLE_FILLER, root=picture)
             if n.getState().contains(pyatspi.STATE_FOCUSABLE)), None),
            10, "the picture's view")

    def walk(self, s, dx, dy):
        """Moves the drawing cursor by picture pixels: tens with Shift."""
        for d, less, more in ((dx, "Left", "Right"), (dy, "Up", "Down")):
            key = less if d < 0 else more
            keys = ["shift+" + key] * (abs(d) // 10) + [key] * (abs(d) % 10)
            if keys:
                s.key(*keys)

    def test_draw_fill_and_save_by_keyboard_alone(self):
        s = self.start()
        # The pointer rests off the picture, and no test step moves it.
        x0, y0, _, _ = s.extents(s.frame())
        s.move(x0 + 5, y0 + 5)
        picture = s.picture("Neu 1.bmp")
        view = self.view_of(s, picture)

        # The rectangle tool: Tab to its button, Space chooses it.
        rect = s.button_any("Rechteck oder Polygon")
        self.focus_by_tab(s, rect, "the rectangle button")
        s.key("space")
        s.wait_checked("Rechteck oder Polygon")
        # The option bar the tool shows is in the Tab order as well.
        width = s.find(role=pyatspi.ROLE_COMBO_BOX, name="Linienstärke")
        self.focus_by_tab(s, width, "the line width list of the tool's option bar")

        # Into the picture. The drawing cursor starts where the mouse was last
        # (the pointer may have crossed the picture at the start): to the
        # corner first, the steps stop at the picture's edges.
        self.focus_by_tab(s, view, "the picture")
        self.walk(s, -400, -300)
        s.wait_status(lambda t: t.startswith("X: 0 ("))
        self.walk(s, 20, 30)
        s.wait_status(lambda t: t.startswith("X: 20 ("))
        s.wait_status(lambda t: t.startswith("Y: 30 ("))
        s.key("space")
        self.walk(s, 60, 40)
        s.key("Return")
        s.find(name="Rückgängig (Abgerundetes Rechteck)")

        # The fill colour from the palette: Tab into it, the arrow keys to a
        # colour that is neither black nor white, Space takes it as the left
        # mouse button would.
        palette = e2e.wait_until(lambda: next(
            iter(s.find_all(role=pyatspi.ROLE_LIST, name_start="Linke Maustaste")), None),
            10, "the palette")
        self.focus_by_tab(s, palette, "the palette")
        chosen = None
        for _ in range(40):
            s.key("Right")
            items = [n for n in s.find_all(role=pyatspi.ROLE_LIST_ITEM, root=palette)
                     if n.getState().contains(pyatspi.STATE_FOCUSED)]
            colour = colour_of(items[0].name) if items else None
            if colour not in (None, BLACK, WHITE):
                chosen = colour
                break
        self.assertIsNotNone(chosen, "no coloured item reached by the arrow keys")
        s.key("space")
        # The fill bucket inside the rectangle.
        fill = s.button_any("Fülleimer")
        self.focus_by_tab(s, fill, "the fill bucket")
        s.key("space")
        s.wait_checked("Fülleimer")
        self.focus_by_tab(s, view, "the picture once more")
        self.walk(s, -20, -20)
        s.key("space", "space")
        s.find(name="Rückgängig (Füllung)")

        path = s.save_as("tastatur.bmp")
        w, h, rows = s.pixels(path)
        self.assertEqual((w, h), (400, 300))
        self.assertEqual(rows[30][20], BLACK, "the rectangle's corner where Space pressed")
        self.assertEqual(rows[69][79], BLACK, "the corner before the release point")
        self.assertEqual(rows[70][80], WHITE, "the release point itself lies outside")
        self.assertEqual(rows[50][40], chosen, "filled inside with the palette's colour")
        self.assertEqual(rows[150][200], WHITE, "the paper elsewhere")


if __name__ == "__main__":
    e2e.main()
