"""Figures cancelled or finished by a person's hand leave nothing behind in the picture."""

import pyatspi

import tessaro_e2e as e2e

WHITE = (255, 255, 255)


class ToolFaultsTest(e2e.E2ETest):
    def setUp(self):
        self.s = self.start()
        self.s.fill_area()
        self.px, self.py, _, _ = self.s.extents(self.s.picture("Neu 1.bmp"))

    def at(self, x, y):
        return self.px + x, self.py + y

    def choose(self, arrow, item):
        """A tool from a family's arrow menu."""
        self.s.push(arrow)
        self.s.menu(item)

    def lines_bar_list(self, index):
        bar = self.s.find(role=pyatspi.ROLE_TOOL_BAR, name="Linien und Füllungen")
        return self.s.find_all(role=pyatspi.ROLE_COMBO_BOX, root=bar)[index]

    def pick(self, combo, item):
        self.s.click_on(combo)
        self.s.click_on(self.s.find(role=pyatspi.ROLE_LIST_ITEM, name=item, root=combo))
        e2e.wait_until(lambda: combo.name == item, 10, "%r chosen" % item)

    def saved(self, name):
        return self.s.pixels(self.s.save_as(name))

    def assert_blank(self, name, why):
        w, h, rows = self.saved(name)
        left = [(x, y) for y in range(h) for x in range(w) if rows[y][x] != WHITE]
        self.assertEqual(left[:5], [], why)

    def test_escape_cancels_every_figure_in_progress(self):
        s = self.s
        # A freehand stroke in progress.
        s.push("Weitere Linien")
        s.menu("Freihand Linie")
        s.move(*self.at(20, 20))
        s.press()
        for k in range(1, 6):
            s.move(*self.at(20 + 20 * k, 20 + 5 * k))
        s.key("Escape")
        s.move(*self.at(150, 60))
        s.release()
        # The clicked points of a polyline.
        self.choose("Weitere Linien", "Polylinie")
        s.click(*self.at(30, 100))
        s.click(*self.at(120, 110))
        s.move(*self.at(200, 150))
        s.key("Escape")
        # Bézier: two clicks, then Escape.
        self.choose("Weitere Linien", "Bézier Kurve")
        s.click(*self.at(40, 200))
        s.click(*self.at(140, 240))
        s.key("Escape")
        # Polygon: press, Escape, release.
        self.choose("Weitere Rechteckformen", "Polygon")
        s.move(*self.at(250, 50))
        s.press()
        s.move(*self.at(252, 52))
        s.key("Escape")
        s.release()
        s.key("Escape")
        self.assert_blank("abgebrochen.bmp", "a cancelled figure left pixels")


if __name__ == "__main__":
    e2e.main()
