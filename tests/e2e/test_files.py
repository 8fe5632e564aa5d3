"""Saving, opening again, several files on the command line and handed to a
running program, and a picture too large refused with a message."""

import os
import struct
import zlib

import tessaro_e2e as e2e

BLUE = (0, 0, 255)


def big_png_header(width, height):
    """A PNG of that size with no pixel data: its header, an empty IDAT and IEND."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", b"") + chunk(b"IEND", b"")


class FilesTest(e2e.E2ETest):
    def make_pictures(self, s, names):
        paths = []
        for k, name in enumerate(names):
            path = s.path(name)
            s.cli("draw", "--new", "%dx%d" % (60 + 10 * k, 40 + 10 * k), "--out", path,
                  "pen color=#0000FF width=1; rectangle 2 2 30 20")
            paths.append(path)
        return paths

    def test_save_open_again_and_compare(self):
        s = self.start()
        px, py = s.first_picture()
        s.click_palette(BLUE, button=3)
        s.push("Linie")
        s.drag([(px + 10, py + 10), (px + 300, py + 200)])
        png = s.save_as("linie.png")
        # Open it again through the file dialog and save that as a bitmap.
        s.key("ctrl+o")
        s.dialog("Öffnen")
        s.key("ctrl+a")
        s.type(png)
        s.key("Return")
        s.picture("linie.png")
        bmp = s.save_as("linie-wieder.bmp", menu=("Datei", "Speichern unter..."))
        self.assertEqual(s.pixels(png), s.pixels(bmp))
        _, _, rows = s.pixels(png)
        self.assertEqual(rows[10][10], BLUE)

    def test_every_file_on_the_command_line_opens(self):
        s = self.start(start=False)
        paths = self.make_pictures(s, ["a.bmp", "b.bmp", "c.png"])
        s.start_program(paths)
        for name in ("a.bmp", "b.bmp", "c.png"):
            s.picture(name)

    def test_a_picture_too_large_is_refused_plainly(self):
        # A PNG whose header claims 20000 x 20000 pixels (400 million, more
        # than the program edits), opened from the command line as a file
        # manager would: the message names its size; OK (by the keyboard)
        # leaves the untitled picture and no other.
        s = self.start(start=False)
        path = s.path("riesig.png")
        with open(path, "wb") as f:
            f.write(big_png_header(20000, 20000))
        s.start_program([path], wait=False)
        _, text = s.message_box("riesig.png")
        self.assertIn("20000 × 20000 Pixel", text)
        self.assertIn("so große Bilder bearbeitet Tessaro nicht", text)
        s.key("Return")
        s.picture("Neu 1.bmp")
        self.assertEqual(s.find_all(name="riesig.png"), [])

    def test_files_handed_to_the_running_program_open(self):
        s = self.start()
        paths = self.make_pictures(s, ["d.bmp", "e.png", "f.bmp"])
        self.assertEqual(s.run_program(paths), 0)
        for name in ("d.bmp", "e.png", "f.bmp"):
            s.picture(name)


    def test_ctrl_s_through_a_link_writes_its_target(self):
        s = self.start(start=False)
        target = self.make_pictures(s, ["ziel.bmp"])[0]
        link = s.path("verknüpfung.bmp")
        os.symlink(target, link)
        s.start_program([link])
        px, py, _, _ = s.extents(s.picture("verknüpfung.bmp"))
        s.push("Linie")
        s.drag([(px + 5, py + 30), (px + 50, py + 30)])
        before = os.path.getmtime(target)
        s.key("ctrl+s")
        e2e.wait_until(lambda: os.path.getmtime(target) != before, 20, "the target written")
        self.assertTrue(os.path.islink(link), "the link stays a link")
        _, _, rows = s.pixels(target)
        self.assertEqual(rows[30][20], (0, 0, 0))


if __name__ == "__main__":
    e2e.main()
