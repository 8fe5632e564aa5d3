"""Help: the contents by key, a topic from the help button's menu, and a dialog's help button."""

import pyatspi

import tessaro_e2e as e2e


class HelpTest(e2e.E2ETest):
    def page_text(self, s):
        return s.text_of(s.find(name="Hilfeseite"))

    def test_contents_topic_and_dialog_help(self):
        s = self.start()
        s.key("F1")
        s.dialog("Tessaro-Hilfe")
        e2e.wait_until(lambda: self.page_text(s).strip(), 10, "the contents page")
        # Out of the way of the frame's menus and toolbars.
        s.move_window("Tessaro-Hilfe", 480, 300)

        # A topic from the help button's menu.
        x, y, w, h = s.extents(s.button("Hilfe"))
        s.click(x + w - 4, y + h // 2)
        s.menu("Zeichnen", "Text")
        e2e.wait_until(lambda: "Text" in self.page_text(s), 10, "the page about text")

        # The help button of an operation dialog shows that dialog's page.
        s.menu("Bild", "Helligkeit", "Helligkeit einstellen...")
        dialog = s.dialog("Helligkeit")
        s.click_on(s.find(role=pyatspi.ROLE_PUSH_BUTTON, name="Hilfe", root=dialog))
        e2e.wait_until(lambda: "Helligkeit" in self.page_text(s), 10, "the page about brightness")


if __name__ == "__main__":
    e2e.main()
