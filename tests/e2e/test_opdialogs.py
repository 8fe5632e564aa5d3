"""Each operation dialog: a value typed into its edit, then OK clicked at once."""

import pyatspi

import tessaro_e2e as e2e

# menu path, dialog caption, value typed, undo caption
DIALOGS = [
    (("Bild", "Helligkeit", "Helligkeit einstellen..."), "Helligkeit", "40", "Helligkeit ändern"),
    (("Bild", "Kontrast", "Kontrast einstellen..."), "Kontrast", "30", "Kontrast ändern"),
    (("Bild", "Farbton..."), "Farbton", "20", "Farbton ändern"),
    (("Bild", "Bild verzerren..."), "Bild verzerren", "10", "Verzerren"),
    (("Bild", "Drehen", "Frei drehen..."), "Frei drehen", "30", "Frei drehen"),
    (("Bild", "Effekte", "Milchglaseffekt..."), "Milchglaseffekt", "5", "Milchglaseffekt"),
    (("Bild", "Effekte", "Unschärfe..."), "Unschärfe", "3", "Unschärfe"),
    (("Bild", "Größe ändern..."), "Bildgröße ändern", "50", "Bildgröße ändern"),
    (("Bild", "Papiergröße ändern..."), "Papierformat ändern", "500", "Papiergröße ändern"),
]


class OperationDialogTest(e2e.E2ETest):
    def run_dialog(self, s, path, caption, value, undo, enter):
        s.menu(*path)
        dialog = s.dialog(caption)
        edit = s.find(role=pyatspi.ROLE_TEXT, root=dialog)
        s.click_on(edit)
        s.key("ctrl+a")
        s.type(value)
        if enter:
            s.key("Return")
        # A brisk click: its release arrives while the press still runs.
        x, y, w, h = s.extents(s.find(role=pyatspi.ROLE_PUSH_BUTTON, name="OK", root=dialog))
        s.click(x + w // 2, y + h // 2, quick=True)
        s.gone(name=caption)
        s.find(name="Rückgängig (%s)" % undo)

    def test_value_then_enter_then_ok(self):
        # Enter takes the value, the click on OK leaves the edit: the OK must
        # not be lost in a second preview (it was, seven times in eight).
        s = self.start()
        for path, caption, value, undo in DIALOGS:
            with self.subTest(caption):
                self.run_dialog(s, path, caption, value, undo, enter=True)

    def test_value_then_ok_at_once(self):
        s = self.start()
        for path, caption, value, undo in DIALOGS:
            with self.subTest(caption):
                self.run_dialog(s, path, caption, value, undo, enter=False)


if __name__ == "__main__":
    e2e.main()
