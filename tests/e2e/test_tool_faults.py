"""Figures cancelled or finished by a person's hand leave nothing behind in the picture."""

import pyatspi

import tessaro_e2e as e2e

WHITE = (255, 255, 255)


class ToolFaultsTest(e2e.E2ETest):
    def setUp(self):
        self.s = self.start()
        self.px, self.py = self.s.first_picture()

    def at(self, x, y):
        return self.px + x, self.py + y

    # The items of a tool family's arrow menu, in order, and the start of the
    # hint line each one shows.
    FAMILIES = {
        "Weitere Linien": [("Linie", "Linie:"), ("Polylinie", "Polylinie:"), ("Freihand Linie", "Freihandlinie:"),
                           ("Bézier Kurve", "Bézier Kurve:")],
        "Weitere Rechteckformen": [("Rechteck", "Rechteck:"), ("Polygon", "Polygon:")],
    }

    def choose(self, arrow, item):
        """A tool from a family's arrow menu, by the keys a person uses in a
        popup menu (the popup is not in the accessibility tree)."""
        items = self.FAMILIES[arrow]
        index = [caption for caption, _ in items].index(item)
        self.s.push(arrow)
        self.s.key(*(["Down"] * (index + 1)), "Return")
        hint = items[index][1]
        self.s.wait_status(lambda t: t.startswith(hint))

    def lines_bar_list(self, index):
        bar = self.s.find(role=pyatspi.ROLE_TOOL_BAR, name="Linien und Füllungen")
        return self.s.find_all(role=pyatspi.ROLE_COMBO_BOX, root=bar)[index]

    def pick(self, combo, item):
        self.s.click_on(combo)
        node = self.s.find(role=pyatspi.ROLE_LIST_ITEM, name=item, root=combo)
        self.s.click_on(node)
        e2e.wait_until(lambda: node.getState().contains(pyatspi.STATE_SELECTED), 10, "%r chosen" % item)

    def saved(self, name):
        return self.s.pixels(self.s.save_as(name))

    def assert_blank(self, name, why):
        w, h, rows = self.saved(name)
        left = [(x, y) for y in range(h) for x in range(w) if rows[y][x] != WHITE]
        self.assertEqual(left[:5], [], why)

    def test_escape_cancels_every_figure_in_progress(self):
        s = self.s
        # A freehand stroke in progress.
        self.choose("Weitere Linien", "Freihand Linie")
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


    def test_wide_dashed_polyline_leaves_only_itself(self):
        s = self.s
        self.choose("Weitere Linien", "Polylinie")
        self.pick(self.lines_bar_list(3), "5 Pixel")
        self.pick(self.lines_bar_list(4), "Gestrichelt")
        # Clicked where they are meant, without the hand's usual pixel.
        for point in ((10, 10), (100, 15), (90, 70)):
            s.click(*self.at(*point), jitter=0)
        s.double_click(*self.at(20, 80))
        w, h, rows = self.saved("polylinie.bmp")
        # Exactly the polyline the canvas draws with that pen, nothing of
        # the previews between the clicks.
        expected = s.path("erwartet.bmp")
        s.cli("draw", "--new", "400x300", "--out", expected,
              "pen color=#000000 width=5 style=psDash; polyline 10 10 10 10 100 15 90 70 20 80 20 80")
        _, _, want = s.pixels(expected)
        wrong = [(x, y) for y in range(h) for x in range(w) if rows[y][x] != want[y][x]]
        self.assertEqual(wrong[:5], [], "pixels that differ from the polyline alone")

    def test_crop_dragged_backwards_keeps_the_rubber_band(self):
        s = self.s
        s.click_palette((0, 0, 255), button=3)
        s.push("Linie")
        s.drag([self.at(100, 100), self.at(200, 100)])
        s.push("Zuschneiden")
        s.drag([self.at(250, 180), self.at(150, 60)])
        w, h, rows = self.saved("zugeschnitten.bmp")
        self.assertEqual((w, h), (100, 120))
        # The line ran through (150..200, 100): now (0..50, 40).
        self.assertEqual(rows[40][10], (0, 0, 255))
        self.assertEqual(rows[40][70], WHITE)

    def test_palette_keeps_its_colours_after_two_colours(self):
        s = self.s
        s.menu("Bild", "Bildart ändern", "  1-bit (2 Farben)")
        s.answer("Ja")
        s.wait_status(lambda t: t == "1-bit")
        s.menu("Bild", "Bildart ändern", "24-bit (RGB)")
        s.wait_status(lambda t: t == "24-bit")
        # A colour of the standard set is there to pick again.
        e2e.wait_until(lambda: s.palette_cell((0, 0, 255)), 10, "a blue palette cell")


class MarkingOutlineTest(e2e.E2ETest):
    def test_every_edge_of_the_marking_shows_at_50_percent(self):
        s = self.start()
        s.fill_area()
        zoom = s.find(role=pyatspi.ROLE_TEXT, name="Zoom")
        s.click_on(zoom)
        s.key("ctrl+a")
        s.type("50")
        s.key("Return")
        s.wait_status(lambda t: t == "50 %")
        px, py, _, _ = s.extents(s.picture("Neu 1.bmp"))
        s.push("Markieren")
        s.drag([(px + 10, py + 8), (px + 40, py + 30)])
        rows = s.grab(px, py, 60, 50)
        right = [rows[y][39] for y in range(10, 28)]
        bottom = [rows[29][x] for x in range(12, 38)]
        self.assertTrue(any(c != WHITE for c in right), "the right edge of the outline")
        self.assertTrue(any(c != WHITE for c in bottom), "the bottom edge of the outline")


if __name__ == "__main__":
    e2e.main()
