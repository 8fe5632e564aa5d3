"""The options dialog: a picture type ticked makes Tessaro the desktop's program for it."""

import os

import pyatspi

import tessaro_e2e as e2e


class OptionsTest(e2e.E2ETest):
    def test_tick_a_type_and_ok(self):
        s = self.start()
        s.menu("Extras", "Optionen")
        dialog = s.dialog("Optionen")
        cell = s.find(role=pyatspi.ROLE_TABLE_CELL, name=".jpg", root=dialog)
        # The tick box sits at the left of the row's first cell.
        x, y, w, h = s.extents(cell)
        s.click(x + 4 + 6, y + h // 2)
        e2e.wait_until(lambda: cell.getState().contains(pyatspi.STATE_CHECKED), 10, "the tick")
        s.click_on(s.find(role=pyatspi.ROLE_PUSH_BUTTON, name="OK", root=dialog))
        s.gone(name="Optionen")
        mimeapps = os.path.join(s.env["XDG_CONFIG_HOME"], "mimeapps.list")
        e2e.wait_until(lambda: os.path.exists(mimeapps), 10, "mimeapps.list")
        with open(mimeapps, encoding="utf-8") as f:
            self.assertIn("image/jpeg=tessaro.desktop", f.read())


if __name__ == "__main__":
    e2e.main()
