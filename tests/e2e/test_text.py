"""A text object typed, formatted, moved, resized and combined, then saved."""

import pyatspi

import tessaro_e2e as e2e

RED = (255, 0, 0)


class TextObjectTest(e2e.E2ETest):
    def editor_text(self, s, obj):
        return s.text_of(s.find(role=pyatspi.ROLE_TEXT, root=obj))

    def test_type_format_move_resize_combine_save(self):
        s = self.start()
        px, py = s.first_picture()
        s.push("Text")
        obj = s.find(name="Textobjekt")
        s.type("Hallo")
        e2e.wait_until(lambda: self.editor_text(s, obj) == "Hallo", 10, "the typed text")

        # A size typed into the toolbar goes to the size, not into the text.
        s.click_on(s.find(role=pyatspi.ROLE_TEXT, name="Schriftgröße"))
        s.key("ctrl+a")
        s.type("14")
        s.key("Return")
        # After a choice in the toolbar the keys go to the text again.
        s.type("!")
        e2e.wait_until(lambda: self.editor_text(s, obj) == "Hallo!", 10, "the text after a size choice")

        # A colour chosen from the picker colours what is typed next.
        s.click_on(s.find(name="Textfarbe"))
        picker = s.find(name="Farbauswahl")
        s.click_colour_in(picker, RED)
        s.gone(name="Farbauswahl")
        s.type(" Welt")
        e2e.wait_until(lambda: self.editor_text(s, obj) == "Hallo! Welt", 10,
                       "the keys going to the text after a colour choice")

        # The frame's line moves the object; its squares resize it.
        x, y, w, h = s.extents(obj)
        # A dot of the dotted line along the top (the margin between the
        # dots is see-through).
        line = s.grab(x, y + 3, w, 1)[0]
        dot = next(i for i in range(30, 80) if line[i] == (0, 0, 0))
        s.drag([(x + dot, y + 3), (x + dot + 60, y + 60)])
        e2e.wait_until(lambda: s.extents(obj) == (x + 60, y + 57, w, h), 10, "the object moved")
        x, y, w, h = s.extents(obj)
        s.drag([(x + w - 3, y + h // 2), (x + w + 100, y + h // 2)])
        e2e.wait_until(lambda: s.extents(obj) == (x, y, w + 103, h), 10, "the object wider")
        x, y, w, h = s.extents(obj)
        # The top edge dragged far below the bottom leaves a line of text.
        s.drag([(x + w // 2, y + 3), (x + w // 2, y + h + 80)])
        e2e.wait_until(lambda: s.extents(obj)[3] >= 37, 10, "a text object that keeps its line")
        self.assertEqual(self.editor_text(s, obj), "Hallo! Welt")

        # Combining puts the text into the picture; saving asks nothing more.
        combine = s.button_any("Mit Hintergrund kombinieren")
        s.click_on(combine)
        s.gone(name="Textobjekt")
        path = s.save_as("text.bmp")
        self.assertFalse(s.find_all(name_start="Veränderbare Objekte"))
        tx, ty = x - px, y - py
        _, _, rows = s.pixels(path)
        reds = [(i, j) for j in range(max(0, ty), min(300, ty + 60)) for i in range(max(0, tx), min(400, tx + 300))
                if rows[j][i][0] > 200 and rows[j][i][1] < 80 and rows[j][i][2] < 80]
        self.assertTrue(reds, "the red word in the saved picture")

    def test_toolbar_actions_visible_at_1024(self):
        s = self.start()
        frame = s.frame()
        fx, _, fw, _ = s.extents(frame)
        self.assertEqual(fw, 1024)
        s.push("Text")
        s.find(name="Textobjekt")
        for name in ("Mit Hintergrund kombinieren", " Qualität:"):
            node = s.find(name=name)
            x, _, w, _ = s.extents(node)
            self.assertGreaterEqual(x, fx, name)
            self.assertLessEqual(x + w, fx + fw, "%s behind the overflow button" % name)


if __name__ == "__main__":
    e2e.main()
