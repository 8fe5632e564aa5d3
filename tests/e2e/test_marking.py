"""Marking, copy, paste, drag and combine a floating image."""

import pyatspi

import tessaro_e2e as e2e

RED = (255, 0, 0)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


class MarkingTest(e2e.E2ETest):
    def test_copy_paste_drag_combine(self):
        s = self.start()
        px, py = s.first_picture()
        s.filled_rectangle(RED, 20, 20, 80, 80, (px, py))

        s.push("Markieren")
        s.drag([(px + 10, py + 10), (px + 90, py + 90)])
        s.key("ctrl+c")
        s.key("ctrl+v")
        image = s.find(name="Bewegliches Bild")
        x, y, w, h = s.extents(image)
        # The object's own bar keeps its actions in sight at the frame's
        # usual width.
        frame = s.frame()
        fx, _, fw, _ = s.extents(frame)
        bar = s.find(role=pyatspi.ROLE_TOOL_BAR, name="Bewegliche Objekte")
        combine = s.find(role=pyatspi.ROLE_PUSH_BUTTON, name="Mit Hintergrund kombinieren", root=bar)
        for node in (s.find(name="Kombinationsart: ", root=bar), combine):
            bx, _, bw, _ = s.extents(node)
            self.assertLessEqual(bx + bw, fx + fw, "%s behind the overflow button" % node.name)

        # Dragged by its inside.
        s.drag([(x + w // 2, y + h // 2), (x + w // 2 + 150, y + h // 2 + 100)])
        e2e.wait_until(lambda: s.extents(image)[:2] != (x, y), 10, "the object moved")
        nx, ny, _, _ = s.extents(image)
        s.click_on(combine)
        s.gone(name="Bewegliches Bild")

        path = s.save_as("marking.bmp")
        _, _, rows = s.pixels(path)
        # The copy's picture starts 4 pixels inside the object's frame.
        ox, oy = nx - px + 4, ny - py + 4
        self.assertEqual(rows[50][50], RED, "the original stays")
        self.assertEqual(rows[oy + 40][ox + 40], RED, "the copy's inside")
        self.assertEqual(rows[oy + 10][ox + 10], BLACK, "the copy's border")
        self.assertEqual(rows[oy + 5][ox + 5], WHITE, "the paper around it in the copy")


if __name__ == "__main__":
    e2e.main()
