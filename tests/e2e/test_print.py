"""Printing the picture into a PDF file through the print dialog."""

import os
import shutil
import subprocess

import pyatspi

import tessaro_e2e as e2e

RED = (255, 0, 0)


class PrintTest(e2e.E2ETest):
    def test_print_to_pdf(self):
        if not shutil.which("pdftoppm"):
            self.skipTest("pdftoppm (poppler-utils) is missing")
        s = self.start()
        s.filled_rectangle(RED, 20, 20, 380, 280, s.first_picture())
        pdf = s.path("seite.pdf")
        s.key("ctrl+d")
        dialog = s.dialog("Drucken")
        # Without a printer the dialog prints into a file; its name is typed.
        field = e2e.wait_until(lambda: next((n for n in s.find_all(role=pyatspi.ROLE_TEXT, root=dialog)
                                             if s.text_of(n).endswith(".pdf")), None), 10, "the file name")
        s.click_on(field)
        s.key("ctrl+a")
        s.type(pdf)
        s.click_on(s.find(role=pyatspi.ROLE_PUSH_BUTTON, name="Drucken", root=dialog))
        e2e.wait_until(lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0, 30, "the PDF file")
        s.gone(role=pyatspi.ROLE_DIALOG, name="Drucken")
        png = s.path("seite")
        subprocess.run(["pdftoppm", "-r", "20", "-png", "-singlefile", pdf, png], check=True, timeout=60)
        out = subprocess.run(["convert", png + ".png", "-format", "%[fx:maxima.r*255] %[fx:minima.g*255]",
                              "info:"], capture_output=True, text=True, check=True).stdout.split()
        self.assertGreater(float(out[0]), 200, "red on the page")
        self.assertLess(float(out[1]), 100, "the red area is printed")


if __name__ == "__main__":
    e2e.main()
