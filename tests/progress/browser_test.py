#!/usr/bin/env python3
"""The class report and the chart of a class of 30 in a real browser: headless Chromium prints
both to PDF, where the report takes the pages its layout promises and the chart one A4 page, and
photographs both, neither blank; and the report is read as data: a table row and a panel per
learner, headings a screen reader can follow, nothing fetched from anywhere.

Usage: browser_test.py VELKOR_PROGRESS. Exits 77, which CTest counts as skipped, without Chromium.
"""
import datetime
import html.parser
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

# The records generator the benchmarks use, which a test keeps to the records format.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
from records import block  # noqa: E402

LEARNERS = 30
IDLE = "Learner 07"  # the one who stopped practising three weeks ago


def class_records(learners=LEARNERS):
    """Two rounds a day for six weeks up to two days ago, for each learner."""
    end = datetime.datetime.now().replace(hour=10, minute=0, second=0) - datetime.timedelta(days=2)
    text = []
    for day in range(42, -1, -1):
        date = end - datetime.timedelta(days=day)
        for n in range(learners):
            name = "Learner %02d" % n
            if name == IDLE and day < 21:
                continue
            for r in range(2):
                at = date + datetime.timedelta(minutes=n * 5 + r)
                text.append(block(name, at, 0, (n + day + 3 * r) % 11))
    return b"".join(text)


class Report(html.parser.HTMLParser):
    """What the report holds, as data."""

    def __init__(self):
        super().__init__()
        self.stack, self.rows, self.idle, self.headings = [], 0, [], 0
        self.figures, self.panels, self.outside = 0, 0, []
        self.row_name = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "tbody" in self.stack and tag == "tr":
            self.rows += 1
            self.row_class = attrs.get("class")
        if tag == "th" and attrs.get("scope") == "col":
            self.headings += 1
        if tag == "figure":
            self.figures += 1
        if tag == "svg" and "figure" in self.stack:
            self.panels += 1
        if tag in ("script", "link", "img", "iframe", "object", "embed"):
            self.outside.append(tag)
        self.outside += [f"{tag} {name}" for name in ("src", "href") if name in attrs]
        self.stack.append(tag)

    def handle_endtag(self, tag):
        while self.stack and self.stack.pop() != tag:
            pass

    def handle_data(self, data):
        if self.stack[-2:] == ["th", "bdi"] and "tbody" in self.stack and self.row_class == "idle":
            self.idle.append(data)


def chromium(browser, folder, *arguments):
    subprocess.run([browser, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                    "--no-first-run", "--disable-background-networking",
                    "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                    f"--user-data-dir={folder}/profile", *arguments],
                   check=True, timeout=120, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def pdf_pages(path):
    with open(path, "rb") as pdf:
        return len(re.findall(rb"/Type\s*/Page[^s]", pdf.read()))


def learners_on_page(path, page):
    """The learners named on a page of a PDF, as pdftotext reads it, each as often as named."""
    text = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), path, "-"], check=True,
                          capture_output=True, text=True).stdout
    return sorted(re.findall(r"Learner \d\d", text))


def png_colours(path):
    """The number of different pixel colours of an 8-bit RGB or RGBA PNG picture."""
    with open(path, "rb") as png:
        data = png.read()
    at, chunks, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            chunks += body
        at += 12 + length
    width, height, depth, colour = header
    assert depth == 8 and colour in (2, 6), "an 8-bit RGB or RGBA picture"
    step = 3 if colour == 2 else 4
    raw, stride, previous, colours = zlib.decompress(chunks), width * step, None, set()
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        above = previous or bytearray(stride)
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            up, corner = above[x], above[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                nearest = min((abs(p - left), 0, left), (abs(p - up), 1, up),
                              (abs(p - corner), 2, corner))[2]
                line[x] = (line[x] + nearest) & 255
        colours.update(bytes(line[x:x + 3]) for x in range(0, stride, step))
        previous = line
    return len(colours)


def expect_pages(pdf, names, expect):
    """Expects the table of `names` on the first page of the report `pdf`, and then their
    panels, ten a page."""
    pages = 1 + (len(names) + 9) // 10
    expect(pdf_pages(pdf) == pages, f"{len(names)} learners on {pdf_pages(pdf)} pages")
    if pdf_pages(pdf) != pages:
        return
    expect(learners_on_page(pdf, 1) == names, "the first page is not the table alone")
    for n in range(2, pages + 1):
        panels = learners_on_page(pdf, n)
        expect(panels == names[(n - 2) * 10:(n - 1) * 10], f"page {n} holds panels of {panels}")


def main():
    progress = sys.argv[1]
    browser = next((shutil.which(name) for name in ("chromium", "chromium-browser")
                    if shutil.which(name)), None)
    if browser is None:
        print("skipped: no chromium to open the report in")
        return 77
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as folder:
        records, chart, report = (os.path.join(folder, name)
                                  for name in ("records.txt", "chart.svg", "report.html"))
        with open(records, "wb") as out:
            out.write(class_records())
        subprocess.run([progress, "--svg", chart, "--html", report, records], check=True,
                       stdout=subprocess.DEVNULL)

        with open(report, encoding="utf-8") as page:
            document = page.read()
        parsed = Report()
        parsed.feed(document)
        expect(parsed.rows == LEARNERS, f"{parsed.rows} table rows for {LEARNERS} learners")
        expect(parsed.headings == 10, f"{parsed.headings} column headings")
        expect(parsed.idle == [IDLE], f"marked as not practising: {parsed.idle}")
        expect(parsed.figures == LEARNERS and parsed.panels == LEARNERS,
               f"{parsed.figures} figures and {parsed.panels} panels for {LEARNERS} learners")
        expect(not parsed.outside, f"fetches from outside: {parsed.outside}")
        expect("url(" not in document and "http" not in document, "a link to elsewhere")

        # A4: the table on the first page, then ten panels a page.
        names = ["Learner %02d" % n for n in range(LEARNERS)]
        for page in (report, chart):
            pdf = page + ".pdf"
            chromium(browser, folder, "--no-pdf-header-footer", f"--print-to-pdf={pdf}",
                     "file://" + page)
            if page == chart:
                expect(pdf_pages(pdf) == 1, f"the chart printed on {pdf_pages(pdf)} pages")
            else:
                expect_pages(pdf, names, expect)
            picture = page + ".png"
            chromium(browser, folder, "--window-size=800,1000", f"--screenshot={picture}",
                     "file://" + page)
            colours = png_colours(picture)
            expect(colours >= 8, f"{os.path.basename(page)} shows {colours} colours: blank")

        # A class whose table leaves room on its page: the panels still begin on the next.
        small = os.path.join(folder, "small.html")
        with open(records, "wb") as out:
            out.write(class_records(12))
        subprocess.run([progress, "--html", small, records], check=True, stdout=subprocess.DEVNULL)
        chromium(browser, folder, "--no-pdf-header-footer", f"--print-to-pdf={small}.pdf",
                 "file://" + small)
        expect_pages(small + ".pdf", names[:12], expect)

    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
