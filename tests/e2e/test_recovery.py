"""A crash (kill -9) after drawing, and the next start bringing the picture back."""

import os
import signal
import time

import tessaro_e2e as e2e

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


class RecoveryTest(e2e.E2ETest):
    def test_drawings_of_each_drag_tool_come_back_after_a_crash(self):
        s = self.start()
        px, py = s.first_picture()
        # Drag tools leave their clicked point behind in the engine; that is
        # no figure in progress.
        s.push("Linie")
        s.drag([(px + 20, py + 30), (px + 200, py + 30)])
        s.push("Rechteck oder Polygon")
        s.drag([(px + 20, py + 80), (px + 120, py + 160)])
        s.push("Ellipsen Form")
        s.drag([(px + 200, py + 80), (px + 300, py + 160)])
        drawn = time.time()
        # The recovery copy lies in the user's temporary folder; it is
        # written once the picture has been left alone for a moment.
        def copy_after_drawing():
            for folder, _, names in os.walk(s.home):
                if os.path.basename(folder) == "Tessaro.recovery":
                    return any(n.endswith(".bmp") and os.path.getmtime(os.path.join(folder, n)) > drawn
                               for n in names)
            return False
        e2e.wait_until(copy_after_drawing, 30, "a recovery copy written after the drawing")

        os.kill(s.program.pid, signal.SIGKILL)
        s.program.wait(10)
        s.start_program([], wait=False)
        question = s.dialog_text("nicht ordnungsgemäß beendet")
        self.assertIn("Neu 1.bmp", question)
        s.answer("Ja")
        s.picture("Neu 1.bmp")
        path = s.save_as("recovered.bmp")
        w, h, rows = s.pixels(path)
        self.assertEqual((w, h), (400, 300))
        self.assertEqual(rows[30][100], BLACK, "the line")
        self.assertEqual(rows[80][70], BLACK, "the rectangle")
        self.assertEqual(rows[120][200], BLACK, "the ellipse")
        self.assertEqual(rows[250][380], WHITE)


if __name__ == "__main__":
    e2e.main()
