"""Menus and keys: Alt and a letter open a menu, the zoom keys step the
zoom list and fit the picture to its window, Ctrl+F6 and Ctrl+Tab walk the
documents, and the "Fenster" menu picks one by its number."""

import pyatspi

import tessaro_e2e as e2e


class KeysTest(e2e.E2ETest):
    def zoom_shown(self, s, zoom):
        """Waits until the status bar and the zoom list show zoom percent."""
        text = "%d %%" % zoom
        s.wait_status(lambda t: t.strip() == text)

        def in_list():
            for box in s.find_all(role=pyatspi.ROLE_COMBO_BOX):
                for i in range(box.childCount):
                    child = box.getChildAtIndex(i)
                    if child is not None and child.getRole() == pyatspi.ROLE_TEXT and \
                            s.text_of(child).strip() == text:
                        return True
            return False
        e2e.wait_until(in_list, 10, "the zoom list to show %s" % text)

    def picture_size(self, s, caption, width, height):
        """Waits until the picture of that document shows at width x height."""
        e2e.wait_until(lambda: s.extents(s.picture(caption))[2:] == (width, height), 10,
                       "%s shown at %d x %d" % (caption, width, height))

    def test_zoom_keys_and_document_switching(self):
        s = self.start()
        s.picture("Neu 1.bmp")
        # Alt+D opens "Datei" (its popup is not in the accessible tree): its
        # letter N opens the new-image dialog, which Escape closes.
        s.key("alt+d")
        s.key("n")
        s.dialog("Neues Bild")
        s.key("Escape")
        s.gone(name="Neues Bild")
        # Ctrl+N and Return: a second picture of 400 x 300, the active one.
        s.key("ctrl+n")
        s.dialog("Neues Bild")
        s.key("Return")
        s.gone(name="Neues Bild")
        s.picture("Neu 2.bmp")
        self.zoom_shown(s, 100)

        for key, zoom in (("ctrl+plus", 110), ("ctrl+plus", 120), ("ctrl+minus", 110), ("ctrl+minus", 100),
                          ("ctrl+minus", 95), ("ctrl+1", 100)):
            s.key(key)
            self.zoom_shown(s, zoom)
            self.picture_size(s, "Neu 2.bmp", 400 * zoom // 100, 300 * zoom // 100)

        # The new document's window is smaller than its picture: the fit
        # shrinks it to a step of the list that shows all of it.
        s.key("ctrl+0")
        fit = e2e.wait_until(lambda: next((int(t.split()[0]) for t in s.status_texts()
                                           if t.strip().endswith(" %") and t.split()[0].isdigit()
                                           and int(t.split()[0]) < 100), None), 10, "a fitted zoom")
        self.zoom_shown(s, fit)
        self.picture_size(s, "Neu 2.bmp", 400 * fit // 100, 300 * fit // 100)

        # Ctrl+F6 and Ctrl+Tab go on to the next document, Ctrl+Shift+Tab
        # back; the zoom shown is the active document's, and the zoom keys
        # change the active picture only.
        s.key("ctrl+F6")
        self.zoom_shown(s, 100)
        s.key("ctrl+plus")
        self.zoom_shown(s, 110)
        self.picture_size(s, "Neu 1.bmp", 440, 330)
        self.picture_size(s, "Neu 2.bmp", 400 * fit // 100, 300 * fit // 100)
        s.key("ctrl+Tab")
        self.zoom_shown(s, fit)
        s.key("ctrl+shift+Tab")
        self.zoom_shown(s, 110)
        s.key("ctrl+Tab")
        self.zoom_shown(s, fit)
        s.key("ctrl+1")
        self.zoom_shown(s, 100)
        self.picture_size(s, "Neu 2.bmp", 400, 300)
        self.picture_size(s, "Neu 1.bmp", 440, 330)

        # "Fenster" (Alt+F) lists the documents with their numbers as keys.
        s.key("alt+f")
        s.key("1")
        self.zoom_shown(s, 110)
        s.key("alt+f")
        s.key("2")
        self.zoom_shown(s, 100)


if __name__ == "__main__":
    e2e.main()
