#!/usr/bin/env python3
"""Writes Solvenna's sample backend data into sample-data/: the tables BK_CONSTANTS,
BK_AREA and BK_PRODUCT_01..03 (JSON), small product pictures (PNG) and multi-page PDF
documents (characteristics documents and price lists, each with a web link and a link
to another of its pages). No libraries beyond zlib. Run again after changing it; the
files are kept in the repository.

Addresses in the text values hold the placeholder {{SERVER_BASE_URL}}, which the sample
backend replaces with its own address in every answer (docs/backend-protocol.md)."""
import json
import os
import struct
import uuid
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "sample-data")
BASE = "{{SERVER_BASE_URL}}"
NAMESPACE = uuid.UUID("6a1f3c2e-5b7d-4e0a-9c61-0d2f8e4b7a15")


def object_id(name):
    return str(uuid.uuid5(NAMESPACE, name)).upper()


def date(text):
    return {"$date": text}


def write_json(name, records):
    with open(os.path.join(DATA, name + ".json"), "w", encoding="utf-8") as f:
        f.write("[\n")
        f.write(",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in records))
        f.write("\n]\n")


# --- pictures ----------------------------------------------------------------

def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def box_picture(colour):
    """A 64 x 64 medicine box: a coloured band over a white box with a grey border."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))

    def pixel(x, y):
        if x < 6 or x > 57 or y < 12 or y > 51:
            return (255, 255, 255)
        if x in (6, 57) or y in (12, 51):
            return (150, 150, 150)
        if y < 26:
            return (r, g, b)
        if 30 <= y <= 33 and 12 <= x <= 51:
            return (90, 90, 90)
        return (245, 245, 245)

    return pixel


# --- PDF documents -------------------------------------------------------------

def pdf_text(text):
    return "(" + text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") + ")"


def write_pdf(path, title, pages, web_link):
    """pages: lists of text lines. Page 1 links to the last page and to web_link."""
    objects = []

    def add(body):
        objects.append(body)
        return len(objects)

    catalog = add(None)
    pages_obj = add(None)
    font = add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
    page_ids = []
    for number, lines in enumerate(pages, 1):
        ops = ["BT", "/F1 20 Tf", "72 760 Td", pdf_text(title) + " Tj", "/F1 12 Tf"]
        for line in lines:
            ops += ["0 -22 Td", pdf_text(line) + " Tj"]
        ops += ["ET", "BT", "/F1 10 Tf", "280 40 Td", pdf_text("Pagina %d di %d" % (number, len(pages))) + " Tj", "ET"]
        if number == 1:
            ops += ["BT", "/F1 12 Tf", "0 0 1 rg", "72 420 Td", pdf_text("Vai all'ultima pagina") + " Tj", "ET",
                    "BT", "/F1 12 Tf", "0 0 1 rg", "72 390 Td", pdf_text(web_link) + " Tj", "ET"]
        stream = "\n".join(ops).encode("latin-1")
        content = add("<< /Length %d >>\nstream\n" % len(stream) + stream.decode("latin-1") + "\nendstream")
        page_ids.append((add(None), content))
    last_page = page_ids[-1][0]
    goto = add("<< /Type /Annot /Subtype /Link /Rect [70 415 260 435] /Border [0 0 0] /Dest [%d 0 R /Fit] >>"
               % last_page)
    uri = add("<< /Type /Annot /Subtype /Link /Rect [70 385 500 405] /Border [0 0 0] "
              "/A << /S /URI /URI %s >> >>" % pdf_text(web_link))
    for index, (page, content) in enumerate(page_ids):
        annots = " /Annots [%d 0 R %d 0 R]" % (goto, uri) if index == 0 else ""
        objects[page - 1] = ("<< /Type /Page /Parent %d 0 R /MediaBox [0 0 595 842] /Contents %d 0 R "
                             "/Resources << /Font << /F1 %d 0 R >> >>%s >>" % (pages_obj, content, font, annots))
    objects[pages_obj - 1] = "<< /Type /Pages /Kids [%s] /Count %d >>" % (
        " ".join("%d 0 R" % p for p, _ in page_ids), len(page_ids))
    objects[catalog - 1] = "<< /Type /Catalog /Pages %d 0 R >>" % pages_obj

    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += ("%d 0 obj\n" % number).encode() + body.encode("latin-1") + b"\nendobj\n"
    xref = len(out)
    out += ("xref\n0 %d\n" % (len(objects) + 1)).encode()
    out += b"0000000000 65535 f \n"
    for offset in offsets:
        out += ("%010d 00000 n \n" % offset).encode()
    out += ("trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, catalog, xref)).encode()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(bytes(out))


# --- tables ----------------------------------------------------------------------

def constants():
    rows = [
        ("KEY_SERVER_COLOR_BTN_DOWNLOAD_BACKGROUND", "#0F7C8C"),
        ("KEY_SERVER_COLOR_BTN_DOWNLOAD_TEXT", "#FFFFFF"),
        ("KEY_SERVER_COLOR_BTN_OPENMEDIA_BACKGROUND", "#20346F"),
        ("KEY_SERVER_COLOR_BTN_OPENMEDIA_TEXT", "#FFFFFF"),
        ("KEY_SERVER_COLOR_PROGRESS_BAR", "#2E9E6B"),
        ("KEY_SERVER_COLOR_PAGES_MANAGER_BACKGROUND", "#E3F1F3"),
        ("KEY_SERVER_COLOR_PAGES_BACKGROUND", "#C4E2E7"),
        ("KEY_SERVER_COLOR_PAGES_TEXT", "#0B4F5A"),
        ("BACKEND_AIFA_LABEL", "Medicinali soggetti a prescrizione medica. Leggere il foglio illustrativo."),
        ("BACKEND_MAIL_BODY_SEND_RCP",
         "Gentile dottore,\nle invio il riassunto delle caratteristiche di %@.\n\nDocumento: %@\n\nCordiali saluti"),
        ("BACKEND_MAIL_BODY_SEND_AREA_LISTINO",
         "Gentile dottore,\nle invio il listino dell'area %@.\n\nListino: %@\n\nCordiali saluti"),
        ("MEDIA_IMAGE_FOLDER_PATH", BASE + "/files/images/"),
        ("MEDIA_RCP_FOLDER_PATH", BASE + "/files/rcp/"),
        ("PASSWORD_NEEDED_STRING", "Solvenna2024;KV-Formulario"),
    ]
    records = []
    for i, (key, text) in enumerate(rows):
        records.append({"objectId": object_id("constant " + key), "created": date("2024-05-06T08:%02d:00.000Z" % i),
                        "updated": None, "Key": key, "ValueString": text, "ValueBoolean": None,
                        "ValueNumber": None, "ValueDate": None, "Status": "ENABLED"})
    records.append({"objectId": object_id("constant PASSWORD_NEEDED"), "created": date("2024-05-06T08:30:00.000Z"),
                    "updated": None, "Key": "PASSWORD_NEEDED", "ValueString": None, "ValueBoolean": False,
                    "ValueNumber": None, "ValueDate": None, "Status": "ENABLED"})
    return records


AREAS = [
    ("ONC", "Oncologia", True),
    ("CAR", "Cardiologia", True),
    ("NEU", "Neurologia", True),
    ("GAS", "Gastroenterologia", True),
    ("RES", "Apparato respiratorio", False),  # no price list
]

COLOURS = {"ONC": "#8E3B8F", "CAR": "#C0392B", "NEU": "#2E6DB4", "GAS": "#D68910", "RES": "#17A589",
           "DER": "#7F8C8D"}

# (table, name, details, category, image, rcp, status)
# image / rcp: "file" (a file name under the folder), "http" (a full address on the
# server), "https" (a full https address), "missing" (a file the server lacks),
# "null" (the text "null"), None (no value)
PRODUCTS = [
    (1, "Oncavir", "50 mg compresse rivestite", "ONC", "file", "file", "ENABLED"),
    (1, "Oncavir", "100 mg compresse rivestite", "ONC", "file", "file", "ENABLED"),
    (1, "Taxelmin", "20 mg/ml concentrato per infusione", "ONC", "http", "http", "ENABLED"),
    (1, "Zoledrix", "4 mg polvere per soluzione", "ONC", "file", None, "ENABLED"),
    (1, "Cardiovel", "5 mg compresse", "CAR", "file", "file", "ENABLED"),
    (1, "Cardiovel", "10 mg compresse", "CAR", "file", "file", "DISABLED"),
    (1, "Atenorix", "50 mg compresse", "CAR", "missing", "file", "ENABLED"),
    (1, "Ramiplen", "2,5 mg capsule rigide", "CAR", "file", "null", "ENABLED"),
    (2, "Neurilan", "300 mg capsule", "NEU", "file", "file", "ENABLED"),
    (2, "Levetrix", "500 mg compresse", "NEU", "file", "https", "ENABLED"),
    (2, "Gabaxol", "100 mg capsule rigide", "NEU", None, "file", "ENABLED"),
    (2, "Sumatrel", "50 mg compresse", "NEU", "file", "file", "ENABLED"),
    (2, "Gastrocid", "20 mg capsule gastroresistenti", "GAS", "file", "file", "ENABLED"),
    (2, "Mesalzin", "800 mg compresse", "GAS", "file", "file", "ENABLED"),
    (2, "Lansopril", "30 mg capsule", "GAS", "file", "file", "DISABLED"),
    (2, "Ondaxin", "8 mg film orodispersibile", "GAS", "file", "file", "ENABLED"),
    (3, "Respiral", "100 mcg polvere per inalazione", "RES", "file", "file", "ENABLED"),
    (3, "Montelux", "10 mg compresse", "RES", "file", "file", "ENABLED"),
    (3, "Tiotrav", "18 mcg capsule per inalazione", "RES", "file", "file", "ENABLED"),
    (3, "budesal", "200 mcg sospensione", "RES", "file", "file", "ENABLED"),
    (3, "Dermacort", "0,1% crema", "DER", "file", "file", "ENABLED"),
    (3, "Dermacort", "0,1% unguento", "DER", "file", "file", "ENABLED"),
    (3, "Èlvatrin", "40 mg compresse", "CAR", "file", "file", "ENABLED"),
    (3, "Velotrin", "Vèlo 20 mg compresse", "CAR", "file", "file", "ENABLED"),
]


def slug(text):
    out = "".join(c.lower() if c.isalnum() else "-" for c in text)
    while "--" in out:
        out = out.replace("--", "-")
    return out.strip("-")


def main():
    os.makedirs(DATA, exist_ok=True)
    files = os.path.join(DATA, "files")
    write_json("BK_CONSTANTS", constants())

    areas = []
    for i, (code, name, has_list) in enumerate(AREAS):
        listino = None
        if has_list:
            file = "listino-%s.pdf" % code.lower()
            listino = BASE + "/files/listini/" + file
            write_pdf(os.path.join(files, "listini", file), "Listino %s - %s" % (code, name),
                      [["Prezzi al pubblico dell'area %s." % name, "Validi dal 1 maggio 2024."],
                       ["Confezioni e prezzi ex-factory."], ["Note e condizioni di fornitura."]],
                      "https://www.kv-farmaceutici.example/listini/%s" % code.lower())
        areas.append({"objectId": object_id("area " + code), "created": date("2024-05-06T09:%02d:00.000Z" % i),
                      "updated": None, "Code": code, "Name": name, "Listino": listino})
    write_json("BK_AREA", areas)

    tables = {1: [], 2: [], 3: []}
    for i, (table, name, details, category, image, rcp, status) in enumerate(PRODUCTS):
        key = slug(name + " " + details)
        folder = category.lower()
        image_value = None
        if image in ("file", "missing", "http"):
            file = key + ".png"
            if image != "missing":
                write_png(os.path.join(files, "images", folder, file), 64, 64, box_picture(COLOURS[category]))
            else:
                file = key + "-mancante.png"
            image_value = file if image != "http" else BASE + "/files/images/" + folder + "/" + file
        elif image == "null":
            image_value = "null"
        rcp_value = None
        if rcp in ("file", "http"):
            file = key + ".pdf"
            write_pdf(os.path.join(files, "rcp", folder, file), "RCP %s" % name,
                      [["Riassunto delle caratteristiche del prodotto", name + " " + details],
                       ["Indicazioni terapeutiche e posologia."], ["Controindicazioni ed effetti indesiderati."]],
                      "https://www.kv-farmaceutici.example/rcp/%s" % key)
            rcp_value = file if rcp == "file" else BASE + "/files/rcp/" + folder + "/" + file
        elif rcp == "https":
            rcp_value = "https://127.0.0.1:9/rcp/%s.pdf" % key
        elif rcp == "null":
            rcp_value = "null"
        tables[table].append({
            "objectId": object_id("product %d %s" % (i, key)),
            "created": date("2024-05-07T10:%02d:00.000Z" % i), "updated": None,
            "Category": category, "Name": name, "NameDetails": details, "Rcp": rcp_value,
            "Description": "Confezione di " + details, "Image": image_value, "Status": status})
    for table, records in tables.items():
        write_json("BK_PRODUCT_%02d" % table, records)


if __name__ == "__main__":
    main()
