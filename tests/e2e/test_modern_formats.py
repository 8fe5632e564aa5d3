"""Saving as WebP through its quality dialog, and a rotated phone photo opening upright."""

import struct

import pyatspi

import tessaro_e2e as e2e

RED = (255, 0, 0)


def with_orientation(jpeg, orientation):
    """The JPEG with an EXIF block saying how the camera was held."""
    tiff = b"II*\x00" + struct.pack("<I", 8) + struct.pack("<H", 1) + \
        struct.pack("<HHII", 0x0112, 3, 1, orientation) + struct.pack("<I", 0)
    body = b"Exif\x00\x00" + tiff
    return jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body + jpeg[2:]


class ModernFormatsTest(e2e.E2ETest):
    def test_save_as_lossless_webp(self):
        s = self.start()
        s.filled_rectangle(RED, 20, 20, 120, 90, s.first_picture())
        bmp = s.save_as("bild.bmp")
        webp = s.path("bild.webp")
        s.menu("Datei", "Speichern unter...")
        s.dialog("Speichern unter")
        s.key("ctrl+a")
        s.type(webp)
        s.key("Return")
        dialog = s.dialog("WebP Speichern")
        s.click_on(s.find(role=pyatspi.ROLE_CHECK_BOX, name="Verlustfrei", root=dialog))
        s.click_on(s.find(role=pyatspi.ROLE_PUSH_BUTTON, name="Speichern", root=dialog))
        e2e.wait_until(lambda: s.exists(webp), 20, "the WebP file")
        self.assertEqual(s.pixels(webp), s.pixels(bmp))

    def test_a_rotated_photo_opens_upright(self):
        s = self.start(start=False)
        flat = s.path("flach.bmp")
        s.cli("draw", "--new", "60x40", "--out", flat, "brush color=#FF0000; pen color=#FF0000; rectangle 0 0 10 10")
        jpg = s.path("flach.jpg")
        s.cli("convert", flat, jpg, "--quality", "100")
        photo = s.path("hochkant.jpg")
        with open(jpg, "rb") as f, open(photo, "wb") as out:
            out.write(with_orientation(f.read(), 6))
        s.start_program([photo])
        s.picture("hochkant.jpg")
        saved = s.save_as("hochkant.bmp", menu=("Datei", "Speichern unter..."))
        w, h, rows = s.pixels(saved)
        # Turned a quarter to the right: the red corner is now at the top right.
        self.assertEqual((w, h), (40, 60))
        self.assertGreater(rows[3][36][0], 200)
        self.assertLess(rows[3][36][1], 60)
        self.assertGreater(min(rows[3][3]), 230, "the top left is paper")


if __name__ == "__main__":
    e2e.main()
