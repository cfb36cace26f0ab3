#!/usr/bin/env python3
"""Writes the sample backend's media files into sample-data/files/media/: a PNG
thumbnail, a JPEG picture and a tiny movie (through the ffmpeg program) and a
two-page PDF (by hand). The files are kept in the repository; run again to remake them."""
import os
import subprocess

MEDIA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample-data", "files", "media")


def ffmpeg(*args):
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", *args], check=True)


def write_pdf(path):
    pages = [("Foglietto illustrativo", "0.17 0.39 0.69"), ("Posologia", "0.58 0.76 0.12")]
    objects = ["<< /Type /Catalog /Pages 2 0 R >>", None,
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>"]
    kids = []
    for number, (title, colour) in enumerate(pages, start=1):
        content = (f"{colour} rg 40 640 515 120 re f "
                   f"BT /F1 28 Tf 1 1 1 rg 60 690 Td ({title}) Tj ET "
                   f"BT /F1 14 Tf 0 0 0 rg 60 600 Td (Pagina {number} di {len(pages)}) Tj ET")
        objects.append(f"<< /Length {len(content)} >>\nstream\n{content}\nendstream")
        content_ref = len(objects)
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents {content_ref} 0 R "
                       f"/Resources << /Font << /F1 3 0 R >> >> >>")
        kids.append(f"{len(objects)} 0 R")
    objects[1] = f"<< /Type /Pages /Kids [{' '.join(kids)}] /Count {len(kids)} >>"
    out = b"%PDF-1.4\n"
    offsets = []
    for index, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += f"{index} 0 obj\n{body}\nendobj\n".encode("latin-1")
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode()
    for offset in offsets:
        out += f"{offset:010d} 00000 n \n".encode()
    out += f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()
    with open(path, "wb") as f:
        f.write(out)


os.makedirs(MEDIA, exist_ok=True)
ffmpeg("-f", "lavfi", "-i", "testsrc=size=96x72", "-frames:v", "1", os.path.join(MEDIA, "thumb.png"))
ffmpeg("-f", "lavfi", "-i", "smptebars=size=320x240", "-frames:v", "1", "-q:v", "8",
       os.path.join(MEDIA, "picture.jpg"))
ffmpeg("-f", "lavfi", "-i", "testsrc=size=128x96:rate=5:duration=1.6", "-c:v", "mpeg4", "-q:v", "20",
       "-pix_fmt", "yuv420p", os.path.join(MEDIA, "clip.mov"))
write_pdf(os.path.join(MEDIA, "leaflet.pdf"))
