"""Drawing with each tool family after choosing colours from the palette."""

import tessaro_e2e as e2e

RED = (255, 0, 0)
BLUE = (0, 0, 255)
WHITE = (255, 255, 255)


class DrawTest(e2e.E2ETest):
    def test_palette_colours_then_each_tool_family(self):
        s = self.start()
        px, py = s.first_picture()
        # Left button: fill colour; right button: line colour. The pointer
        # rests on the palette first, as a person's does.
        s.click_palette(RED, button=1)
        s.click_palette(BLUE, button=3)

        s.push("Linie")
        s.drag([(px + 20, py + 20), (px + 120, py + 20)])
        s.push("Rechteck oder Polygon")
        s.drag([(px + 20, py + 60), (px + 120, py + 140)])
        s.push("Ellipsen Form")
        s.drag([(px + 160, py + 60), (px + 260, py + 140)])
        s.push("Pinsel")
        s.drag([(px + 300, py + 40), (px + 360, py + 40)])
        s.push("Fülleimer")
        s.click(px + 70, py + 100)

        path = s.save_as("draw.bmp")
        w, h, rows = s.pixels(path)
        self.assertEqual((w, h), (400, 300))
        self.assertEqual(rows[20][70], BLUE, "the line in the line colour")
        self.assertEqual(rows[60][70], BLUE, "the rectangle's border")
        self.assertEqual(rows[100][70], RED, "the rectangle filled with the fill colour")
        self.assertEqual(rows[100][160], BLUE, "the ellipse's left point")
        self.assertNotEqual(rows[40][330], WHITE, "the brush stroke")
        self.assertEqual(rows[250][200], WHITE, "the paper elsewhere")

    def test_palette_stays_under_the_pointer_while_its_hint_shows(self):
        s = self.start()
        palette = s.palette()
        before = s.extents(palette)
        # Hovering shows the palette's hint (three lines) in the status bar.
        x, y = s.palette_cell(BLUE)
        s.move(x, y)
        s.wait_status(lambda t: "Linke Maustaste" in t)
        self.assertEqual(s.extents(palette), before, "the palette moved when its hint showed")

    def test_picture_stays_when_tools_change(self):
        s = self.start()
        picture = s.picture("Neu 1.bmp")
        where = s.extents(picture)
        for tool in ("Linie", "Zeiger", "Rechteck oder Polygon", "Pipette", "Ellipsen Form", "Zuschneiden"):
            s.push(tool)
            s.wait_checked(tool)
            self.assertEqual(s.extents(picture)[:2], where[:2], "the picture moved when %s was chosen" % tool)


    def test_undo_and_redo_by_their_keys(self):
        s = self.start()
        px, py = s.first_picture()
        s.push("Linie")
        s.drag([(px + 20, py + 50), (px + 200, py + 50)])
        s.find(name="Rückgängig (Linie)")
        # Ctrl+Z takes the line back; Ctrl+Y, Ctrl+Shift+Z and Alt+Z bring it again.
        for redo in ("ctrl+y", "ctrl+shift+z", "alt+z"):
            s.key("ctrl+z")
            s.find(name="Wiederherstellen (Linie)")
            s.key(redo)
            s.find(name="Rückgängig (Linie)")
        _, _, rows = s.pixels(s.save_as("wieder.bmp"))
        self.assertEqual(rows[50][100], (0, 0, 0))


if __name__ == "__main__":
    e2e.main()
