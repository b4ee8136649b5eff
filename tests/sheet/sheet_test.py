#!/usr/bin/env python3
"""cbrtool sheet run as a program: the page parsed by a strict HTML parser, its pictures decoded
and compared with the file's pixels, the marks of a two-file sheet against `cbrtool diff`, and the
page shown and printed by a real browser (Chromium, headless).

Run by CTest with CBRTOOL set to the program; `python3 sheet_test.py PageTest` runs one class."""

import base64
import hashlib
import html
import io
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import html5lib
from PIL import Image

CBRTOOL = os.environ.get("CBRTOOL", "cbrtool")
# A page's date pinned, as a reproducible build pins it.
PINNED = {"SOURCE_DATE_EPOCH": "1798295469"}
SIDE = 70


def cbrtool(*args, stdin=None, check=True, env=None):
    run = subprocess.run([CBRTOOL, *args], input=stdin, capture_output=True, timeout=120,
                         env=dict({k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}, **(env or {})))
    if check and run.returncode != 0:
        raise AssertionError(f"cbrtool {' '.join(args)}: status {run.returncode}: {run.stderr.decode()}")
    return run


# ---- menus of the tests' own, through build and dump --------------------------------------------

def word(r, g, b):
    """A pixel word of the file: 5 bits each of red (low bits), green and blue."""
    return r | g << 5 | b << 10


def pattern(seed):
    """70 rows of pixel words that no other seed gives: gradients with a seed-dependent check."""
    rows = []
    for y in range(SIDE):
        row = []
        for x in range(SIDE):
            r, g, b = (x * 31 // 69 + seed * 3) % 32, (y * 31 // 69 + seed * 7) % 32, ((x ^ y) + seed * 5) % 32
            if (x // 10 + y // 10 + seed) % 5 == 0:
                r, g = 31 - r, 31 - g
            row.append(word(r, g, b))
        rows.append(row)
    return rows


def hex_rows(words):
    return ["".join(f"{w:04x}" for w in row) for row in words]


def rgb_rows(hex_picture):
    """The colours the editor shows for a picture of the dump: each channel shifted up."""
    rows = []
    for text in hex_picture:
        row = []
        for k in range(0, len(text), 4):
            w = int(text[k:k + 4], 16)
            row.append(((w & 31) << 3, ((w >> 5) & 31) << 3, ((w >> 10) & 31) << 3))
        rows.append(row)
    return rows


def default_dump(folder):
    path = os.path.join(folder, "default.cbr")
    cbrtool("build", "-", path, stdin=b'{"pictures": {"count": 1}}')
    return json.loads(cbrtool("dump", "--pictures", path).stdout)


def build(folder, name, dump):
    path = os.path.join(folder, name)
    # The fixtures hold values the editor would refuse (a control character, "<"): warnings only.
    cbrtool("build", "-", path, stdin=json.dumps(dump).encode())
    return path


def fixture_dump(folder, pictures=40):
    """40 pictures, product i showing picture i; names to escape, two lines, control characters;
    known settings on product 1; product 4 disabled; members in the user groups."""
    dump = default_dump(folder)
    dump["pictures"]["pixels"] = [hex_rows(pattern(j)) for j in range(pictures)]
    dump["pictures"]["count"] = pictures
    # The checksums are derived from the pixels: left out where the pixels change.
    del dump["pictures"]["pixelCrc16"]
    for i, product in enumerate(dump["products"]):
        product["imageIndex"] = i % pictures
    first = dump["products"][0]
    first["names"]["English"] = '<b>&"'
    first["names"]["Katakana"] = "フライ\nポテト"
    first["names"]["Spanish"] = "BELL\u0007"
    first.update(cookTemp=350, cookTime=180, basketOption=1, cookFlex=5, shakeTime1=30, shakeTime2=60,
                 aifEnabled=1, drainTimer=5940, holdTime=7200, instantOn=600, filterCount=12, productEnabled=1,
                 groupMask=0b011)
    dump["products"][1]["names"]["English"] = "CHICKEN\nWINGS"
    dump["products"][3]["productEnabled"] = 0
    dump["products"][5]["groupMask"] = 0b101
    dump["config"]["temperatureUnit"] = 1
    blocks = dump["laneProduct"]["blocks"]
    blocks[0] = [1 + (k // 2) * 2 for k in range(24)]  # lanes 1, 3, 5, ... 23
    blocks[1][0] = 6  # group 1, lane 1: product 6, not a member of it
    return dump


# ---- reading the page ----------------------------------------------------------------------------

def parse(html_bytes):
    """The page as an element tree; any parse error (a stray "<", a bad attribute, a control
    character) fails the test."""
    return html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(html_bytes)


def classes(element):
    return (element.get("class") or "").split()


def find_all(root, tag=None, cls=None):
    return [e for e in root.iter(tag) if cls is None or cls in classes(e)]


def find(root, tag=None, cls=None):
    found = find_all(root, tag, cls)
    if not found:
        raise AssertionError(f"no <{tag} class={cls}>")
    return found[0]


def by_id(root, ident):
    for e in root.iter():
        if e.get("id") == ident:
            return e
    raise AssertionError(f"no element {ident}")


def text(element, skip=("was",)):
    """What a reader sees: a <br> as a line feed, the marks' A values (class "was") left out."""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "br":
            parts.append("\n")
        elif not set(classes(child)) & set(skip):
            parts.append(text(child, skip))
        parts.append(child.tail or "")
    return "".join(parts)


def picture_rows(img):
    """The pixels of an <img> with a PNG data address."""
    src = img.get("src")
    prefix = "data:image/png;base64,"
    if not src.startswith(prefix):
        raise AssertionError(f"not an embedded PNG: {src[:40]}")
    image = Image.open(io.BytesIO(base64.b64decode(src[len(prefix):], validate=True))).convert("RGB")
    width, height = image.size
    data = list(image.getdata())
    return [data[y * width:(y + 1) * width] for y in range(height)]


def settings(card):
    """The card's settings table: caption -> value; a row without a caption under its own text."""
    out = {}
    for row in find(card, "table", "settings").iter("tr"):
        cells = list(row)
        if len(cells) == 2:
            out[text(cells[0])] = text(cells[1])
        else:
            out[text(cells[0])] = text(cells[0])
    return out


def sheet_of(folder, *args, env=None):
    out = os.path.join(folder, "out.html")
    cbrtool("sheet", *args, out, env=env)
    with open(out, "rb") as f:
        return f.read()


def members_of(group):
    """The numbers of the products listed under a group, A's former members too."""
    return [text(find(li, "span", "number")) for li in find_all(find(group, "ul", "members"), "li") if find_all(li, "span", "number")]


class SheetCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="sheet-test-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def sheet(self, *args, env=None):
        return sheet_of(self.folder, *args, env=env)


class PageTest(SheetCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.dump = fixture_dump(cls.folder)
        cls.file = build(cls.folder, "menu.cbr", cls.dump)
        # The dump of the written file is what the page must show.
        cls.dump = json.loads(cbrtool("dump", "--pictures", cls.file).stdout)
        cls.html = sheet_of(cls.folder, cls.file, env=PINNED)
        cls.page = parse(cls.html)

    def test_file_name_and_summary_as_check_prints_it(self):
        self.assertEqual(text(find(self.page, "h1")), self.file)
        # check's line is the file's name, then the summary; its warnings follow on the page.
        run = cbrtool("check", self.file)
        self.assertEqual(self.file + ": " + text(find(self.page, "p", "summary")), run.stdout.decode().strip())
        warnings = [line.removeprefix(self.file + ": warning: ") for line in run.stderr.decode().splitlines()]
        self.assertGreater(len(warnings), 0)
        self.assertEqual([text(li) for li in find_all(find(self.page, "ul", "warnings"), "li")], warnings)

    def test_a_record_of_the_file_and_of_when_it_was_made(self):
        with open(self.file, "rb") as f:
            data = f.read()
        facts = text(find(self.page, "p", "file"))
        self.assertTrue(facts.startswith(f"{len(data)} bytes, SHA-256 {hashlib.sha256(data).hexdigest()}"), facts)
        self.assertEqual(text(find(self.page, "code", "sha256")), hashlib.sha256(data).hexdigest())
        # Made now, in UTC; or at SOURCE_DATE_EPOCH, so that a page made again is the same page.
        now = parse(self.sheet(self.file))
        self.assertRegex(text(find(now, "time", "made")), r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")
        self.assertEqual(self.sheet(self.file, env=PINNED), self.html)
        self.assertEqual(text(find(self.page, "time", "made")), "2026-12-26T14:31:09Z")
        refused = cbrtool("sheet", self.file, "-", check=False, env={"SOURCE_DATE_EPOCH": "yesterday"})
        self.assertEqual(refused.returncode, 2)
        self.assertIn(b"SOURCE_DATE_EPOCH is not a count of seconds", refused.stderr)
        # The times' form stands in a caption.
        self.assertIn("Times in mm:ss, from one hour on in hh:mm:ss", text(find(self.page, "p", "facts")))

    def test_enabled_only(self):
        page = parse(self.sheet("--enabled-only", self.file))
        cards = [c.get("id") for c in find_all(by_id(page, "products"), "article", "card")]
        enabled = [f"product-{i + 1}" for i, p in enumerate(self.dump["products"]) if p["productEnabled"]]
        self.assertEqual(cards, enabled)
        self.assertLess(len(cards), 40)
        self.assertIn(f"(enabled only: {len(enabled)} of 40)", text(find(by_id(page, "products"), "h2")))

    def test_needs_no_other_file_and_no_script(self):
        self.assertEqual(find_all(self.page, "script") + find_all(self.page, "link") + find_all(self.page, "iframe"), [])
        for e in self.page.iter():
            for attribute in ("src", "href"):
                value = e.get(attribute)
                if value is not None:
                    self.assertTrue(value.startswith("data:image/png;base64,"), f"<{e.tag} {attribute}={value[:60]}>")
        self.assertNotIn("url(", find(self.page, "style").text)

    def test_every_product_in_order_with_its_picture_at_twice_the_size(self):
        cards = find_all(by_id(self.page, "products"), "article", "card")
        self.assertEqual([c.get("id") for c in cards], [f"product-{n}" for n in range(1, 41)])
        pixels = self.dump["pictures"]["pixels"]
        for n, card in enumerate(cards, 1):
            product = self.dump["products"][n - 1]
            self.assertEqual(text(find(card, "span", "number")), str(n))
            img = find(find(card, "div", "pictures"), "img")
            self.assertEqual((img.get("width"), img.get("height")), ("140", "140"))
            self.assertEqual(picture_rows(img), rgb_rows(pixels[product["imageIndex"]]), f"product {n}")
            self.assertEqual("disabled" in classes(card), product["productEnabled"] == 0, f"product {n}")

    def test_names_chosen_language_first_then_the_other_nine_escaped_and_as_text(self):
        card = by_id(self.page, "product-1")
        heading = find(card, "h3", "name")
        self.assertEqual(text(heading), '<b>&"')
        self.assertEqual(heading.get("lang"), "en")
        others = find_all(find(card, "div", "others"), "div", "other")
        shown = {text(find(o, "span", "lang")): text(o, skip=("was", "lang")) for o in others}
        expected = {language: name for language, name in self.dump["products"][0]["names"].items() if language != "English"}
        # A control character shows as its visible picture, never as itself.
        expected["Spanish"] = "BELL\u2407"
        self.assertEqual(shown, expected)
        self.assertEqual(text(find(by_id(self.page, "product-2"), "h3", "name")), "CHICKEN\nWINGS")

    def test_settings_as_the_editor_shows_them(self):
        self.assertEqual(settings(by_id(self.page, "product-1")), {
            "Cook Temp": "350°F", "Cook Time": "03:00", "Basket Option": "OPTION", "Sensitivity": "5",
            "Shake 1": "00:30", "Shake 2": "01:00", "AIF Enabled": "AIF Enabled", "DrainTimer": "01:39:00",
            "HoldTime": "02:00:00", "InstantOn": "10:00", "Filter Count": "12"})
        self.assertEqual(text(find(by_id(self.page, "product-1"), "span", "state")), "Product Enabled")
        self.assertEqual(text(find(by_id(self.page, "product-4"), "span", "state")), "Product Disabled")

    def test_groups_with_their_members(self):
        groups = find_all(by_id(self.page, "groups"), "article", "group")
        count = self.dump["groups"]["groupCount"]
        self.assertEqual([g.get("id") for g in groups], [f"group-{s}" for s in range(1, count + 1)])
        for slot, group in enumerate(groups, 1):
            self.assertEqual(text(find(group, "h3", "name")), self.dump["groups"]["slots"][slot]["names"]["English"])
            expected = [str(i + 1) for i, p in enumerate(self.dump["products"]) if p["groupMask"] >> slot & 1]
            self.assertEqual(members_of(group), expected, f"group {slot}")
        self.assertEqual((members_of(groups[0]), members_of(groups[1])), (["1"], ["6"]))

    def test_lanes_of_all_recipes_and_every_group_with_picture_and_name(self):
        entries = find_all(by_id(self.page, "lanes"), "article", "entry")
        count = self.dump["groups"]["groupCount"]
        self.assertEqual([e.get("id") for e in entries], [f"lanes-{s}" for s in range(0, count + 1)])
        self.assertEqual(text(find(entries[0], "h3")), "ALL RECIPE")
        blocks = self.dump["laneProduct"]["blocks"]
        for slot, entry in enumerate(entries):
            lanes = find_all(entry, "li", "lane")
            self.assertEqual(len(lanes), 12)
            for lane, item in enumerate(lanes, 1):
                v = blocks[slot][2 * (lane - 1)]
                self.assertTrue(text(item).startswith(f"Lane {lane}"), text(item))
                if 1 <= v <= 40:
                    product = self.dump["products"][v - 1]
                    self.assertIn(f"{v} " + product["names"]["English"].replace("\n", ""), text(item).replace("\n", ""))
                    self.assertEqual(picture_rows(find(item, "img")),
                                     rgb_rows(self.dump["pictures"]["pixels"][product["imageIndex"]]))
                else:
                    self.assertIn("no product", text(item))
        # Product 6 is no member of group 1: the editor's lane list does not offer it.
        self.assertIn("the editor shows none", text(find_all(entries[1], "li", "lane")[0]))
        self.assertNotIn("the editor shows none", text(find_all(entries[0], "li", "lane")[0]))

    def test_every_picture_of_the_image_list(self):
        tiles = find_all(by_id(self.page, "pictures"), "li", "tile")
        self.assertEqual(len(tiles), len(self.dump["pictures"]["pixels"]))
        for j, tile in enumerate(tiles):
            self.assertEqual(picture_rows(find(tile, "img")), rgb_rows(self.dump["pictures"]["pixels"][j]))

    def test_language_and_standard_output(self):
        page = parse(self.sheet("--language", "katakana", self.file))
        heading = find(by_id(page, "product-1"), "h3", "name")
        self.assertEqual((text(heading), heading.get("lang")), ("フライ\nポテト", "ja"))
        page = parse(self.sheet("--language=French Canadian", self.file))
        self.assertEqual(text(find(by_id(page, "product-1"), "h3", "name")), self.dump["products"][0]["names"]["French Canadian"])
        self.assertEqual(cbrtool("sheet", self.file, "-", env=PINNED).stdout, self.html)
        with open(self.file, "rb") as f:
            self.assertEqual(cbrtool("sheet", "-", "-", stdin=f.read()).stdout.count(b'<article class="card'), 40)

    def test_a_product_with_a_picture_past_the_list_shows_the_blank_one(self):
        dump = json.loads(json.dumps(self.dump))
        dump["products"][6]["imageIndex"] = 45
        page = parse(self.sheet(build(self.folder, "past.cbr", dump)))
        figure = find(by_id(page, "product-7"), "figure")
        self.assertEqual(picture_rows(find(figure, "img")), [[(255, 255, 255)] * SIDE] * SIDE)
        self.assertIn("image 46 is not in the image list", text(figure))


    def test_records_a_file_leaves_out_show_as_the_editor_reads_them(self):
        # The header of this one gives 0 for some product records: they keep the default menu's.
        menu = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "corpus", "sparse-offsets.cbr")
        dump = json.loads(cbrtool("dump", menu).stdout)
        page = parse(self.sheet(menu))
        line = cbrtool("check", menu).stdout.decode().strip()
        self.assertEqual(menu + ": " + text(find(page, "p", "summary")), line)
        for i, product in enumerate(dump["products"]):
            shown = text(find(by_id(page, f"product-{i + 1}"), "h3", "name"))
            self.assertEqual(shown, product["names"]["English"] or "no name", i + 1)


class ComparisonTest(SheetCase):
    """B against A: the marks are exactly what `cbrtool diff A B` lists."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        a = fixture_dump(cls.folder)
        a["products"][5]["aifEnabled"] = 1
        b = json.loads(json.dumps(a))
        b["config"]["temperatureUnit"] = 0
        b["config"]["temperatureUnitName"] = "Celsius"
        p2 = b["products"][1]
        p2.update(cookTemp=180, cookTime=200)
        p2["names"]["German"] = "WURST"
        p2["names"]["English"] = "WINGS"
        b["products"][2]["imageIndex"] = 7
        b["products"][4]["productEnabled"] = 0
        b["products"][5]["aifEnabled"] = 2      # reads "AIF Enabled" as 1 does
        b["products"][0]["groupMask"] = 0b101   # leaves group 1, joins group 2
        b["products"][6]["reserved607"][3] = 9  # shown nowhere but in the list
        b["pictures"]["pixels"][5][3] = "7fff" * SIDE
        b["groups"]["slots"][2]["groupOn"] = 1
        b["groups"]["slots"][1]["names"]["French"] = "MATIN"
        b["laneProduct"]["blocks"][0][4] = 2    # lane 3 of all recipes
        b["laneProduct"]["blocks"][0][5] = 2    # the byte beside it, never shown
        # One picture fewer: the header's offsets move and product 40 points past the list.
        b["pictures"]["pixels"].pop()
        b["pictures"]["count"] = 39
        cls.a = build(cls.folder, "a.cbr", a)
        cls.b = build(cls.folder, "b.cbr", b)
        cls.a_dump = json.loads(cbrtool("dump", "--pictures", cls.a).stdout)
        cls.diff = cbrtool("diff", cls.a, cls.b, check=False).stdout.decode().splitlines()
        cls.page = parse(sheet_of(cls.folder, cls.a, cls.b))

    def test_the_marks_are_what_diff_lists(self):
        self.assertGreater(len(self.diff), 10)
        comparison = by_id(self.page, "comparison")
        self.assertIn(f"{len(self.diff)} differences", text(find(comparison, "p", "diff-summary")))
        self.assertEqual([text(li) for li in find_all(find(comparison, "ol", "all"), "li")], self.diff)
        marked = set()
        for e in find_all(self.page, cls="changed"):
            lines = e.get("title").split("\n")
            self.assertTrue(set(lines) <= set(self.diff), lines)
            marked.update(lines)
        unshown = [text(li) for li in find_all(find(comparison, "ul", "unshown"), "li")]
        self.assertEqual(set(unshown) & marked, set())
        self.assertEqual(marked | set(unshown), set(self.diff))
        # Only what the page has no place for is left to the list.
        hidden = re.compile(r"(header |config (?!temperatureUnit)|product \d+ (reserved|productIndex|groupMask bit 0)|.* lane \d+ second byte:)")
        self.assertEqual([line for line in unshown if not hidden.match(line)], [])
        self.assertIn("product 7 reserved607[3]: 0 -> 9", unshown)
        self.assertTrue(any(line.startswith("ALL RECIPE lane 3 second byte: product 5 (") for line in unshown), unshown)
        # The offsets that one picture fewer moves follow from the count, as in diff without --all.
        self.assertIn("pictures count: 40 -> 39", self.diff)
        self.assertFalse(any(line.startswith("header ") for line in self.diff))
        self.assertEqual(find(comparison, "details").get("open"), "")

    def test_a_value_beside_the_changed_one(self):
        card = by_id(self.page, "product-2")
        cells = {text(row[0]): row[1] for row in find(card, "table", "settings").iter("tr") if len(row) == 2}
        self.assertEqual((text(cells["Cook Temp"]), text(find(cells["Cook Temp"], "span", "was"))), ("180°C", "A: 350°F"))
        self.assertEqual(text(find(cells["Cook Time"], "span", "was")), "A: 00:55")
        self.assertNotIn("changed", classes(cells["Sensitivity"]))
        heading = find(card, "h3", "name")
        self.assertEqual((text(heading), text(find(heading, "span", "was"))), ("WINGS", "A: CHICKEN\nWINGS"))
        # The same text in both: the stored numbers say what differs.
        aif = [row[0] for row in find(by_id(self.page, "product-6"), "table", "settings").iter("tr") if len(row) == 1][0]
        self.assertEqual(text(find(aif, "span", "was")), "A: AIF Enabled, stored as 1")
        # Lane 3 of all recipes, with A's product.
        lane = find_all(by_id(self.page, "lanes-0"), "li", "lane")[2]
        self.assertIn("changed", classes(lane))
        self.assertEqual(text(find(lane, "span", "was")).replace("\n", ""), "A: 5 " + self.a_dump["products"][4]["names"]["English"].replace("\n", ""))

    def test_pictures_side_by_side(self):
        pixels_a = self.a_dump["pictures"]["pixels"]
        # Product 3 shows another picture, product 6 a changed one, product 40 one no longer there.
        for n, index_a in ((3, 2), (6, 5), (40, 39)):
            block = find(by_id(self.page, f"product-{n}"), "div", "pictures")
            self.assertIn("changed", classes(block), n)
            imgs = find_all(block, "img")
            self.assertEqual(len(imgs), 2, n)
            self.assertEqual(picture_rows(imgs[1]), rgb_rows(pixels_a[index_a]), n)
        self.assertNotIn("changed", classes(find(by_id(self.page, "product-5"), "div", "pictures")))
        tile = by_id(self.page, "image-40")
        self.assertEqual(tile.get("title"), "image 40: only in the first")

    def test_group_membership_and_state(self):
        self.assertEqual(members_of(by_id(self.page, "group-1")), ["1"])  # A's member, shown as gone
        gone = find(by_id(self.page, "group-1"), "li", "changed")
        self.assertIn("not a member", text(gone))
        joined = find(by_id(self.page, "group-2"), "li", "changed")
        self.assertEqual(text(find(joined, "span", "was")), "A: not a member")
        state = find(by_id(self.page, "group-2"), "span", "state")
        self.assertEqual((text(state), state.get("title")), ("Group ON", "group 2 groupOn: 0 -> 1"))

    def test_both_files_recorded(self):
        def facts_of(path):
            with open(path, "rb") as f:
                data = f.read()
            return f"{len(data)} bytes, SHA-256 {hashlib.sha256(data).hexdigest()}"

        # A's in the comparison's summary; B's, the menu the page shows, at its top as for one file.
        self.assertIn(f"{self.a}, {facts_of(self.a)}", text(find(by_id(self.page, "comparison"), "p", "diff-summary")))
        header = find(self.page, "header")
        self.assertEqual(text(find(header, "h1")), self.b)
        b_facts = text(find(header, "p", "file"))
        self.assertTrue(b_facts.startswith(facts_of(self.b)), b_facts)
        self.assertEqual(len(find_all(self.page, "code", "sha256")), 2)

    def test_enabled_only_keeps_a_product_switched_off_since_a(self):
        page = parse(self.sheet("--enabled-only", self.a, self.b))
        cards = [c.get("id") for c in find_all(by_id(page, "products"), "article", "card")]
        self.assertIn("product-5", cards)  # switched off in B, on in A
        self.assertNotIn("product-4", cards)  # off in both

    def test_equal_menus_mark_nothing(self):
        page = parse(self.sheet(self.a, self.a))
        self.assertEqual(find_all(page, cls="changed"), [])
        self.assertIn("0 differences", text(find(by_id(page, "comparison"), "p", "diff-summary")))


# ---- in a real browser --------------------------------------------------------------------------

def chromium():
    found = os.environ.get("VATCRAFT_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not found:
        raise AssertionError("no chromium on PATH (./test.sh installs Debian's chromium)")
    return found


def run_chromium(folder, *args):
    profile = tempfile.mkdtemp(prefix="profile-", dir=folder)
    command = [chromium(), "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--disable-quic", f"--user-data-dir={profile}",
               "--force-color-profile=srgb", "--hide-scrollbars", *args]
    # Chromium's sandbox will not start as root; the project's users are not root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    run = subprocess.run(command, capture_output=True, timeout=180)
    if run.returncode != 0:
        raise AssertionError(f"chromium: status {run.returncode}: {run.stderr.decode()[-2000:]}")


def twice(rows):
    """A picture drawn at 2x with crisp pixels: every pixel a 2 x 2 block."""
    out = []
    for row in rows:
        wide = [p for p in row for _ in (0, 1)]
        out += [wide, wide]
    return out


def locate(shot, rows):
    """Where the picture lies in the screenshot, pixel for pixel; None when nowhere."""
    width, height = shot.size
    data = shot.tobytes()
    first = bytes(c for p in rows[0] for c in p)
    start = 0
    while (at := data.find(first, start)) >= 0:
        start = at + 1
        if at % 3:
            continue
        x, y = (at // 3) % width, (at // 3) // width
        if x + len(rows[0]) > width or y + len(rows) > height:
            continue
        if all(data[((y + k) * width + x) * 3:((y + k) * width + x + len(row)) * 3] == bytes(c for p in row for c in p)
               for k, row in enumerate(rows)):
            return x, y
    return None


class BrowserTest(SheetCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.dump = fixture_dump(cls.folder)
        cls.file = build(cls.folder, "menu.cbr", cls.dump)
        cls.html_path = os.path.join(cls.folder, "menu.html")
        cbrtool("sheet", cls.file, cls.html_path)

    def test_the_first_products_picture_shows_at_its_place_pixel_for_pixel(self):
        shot_path = os.path.join(self.folder, "shot.png")
        run_chromium(self.folder, "--force-device-scale-factor=1", "--window-size=1280,1400",
                     f"--screenshot={shot_path}", "file://" + self.html_path)
        shot = Image.open(shot_path).convert("RGB")
        pixels = self.dump["pictures"]["pixels"]
        first = locate(shot, twice(rgb_rows(pixels[0])))
        self.assertIsNotNone(first, "product 1's picture at 2x is not in the screenshot")
        # Its place: the first card, the first of the row, product 2's card beside it.
        second = locate(shot, twice(rgb_rows(pixels[1])))
        self.assertIsNotNone(second)
        self.assertLess(first[0], second[0])
        self.assertLess(abs(first[1] - second[1]), 60)
        self.assertLess(first[0], 60)

    def test_printing_cuts_no_card_over_a_page(self):
        with open(self.html_path, encoding="utf-8") as f:
            html = f.read()
        for size in ("A4", "Letter"):
            with self.subTest(size=size):
                page_path = os.path.join(self.folder, f"print-{size}.html")
                with open(page_path, "w", encoding="utf-8") as f:
                    f.write(html.replace("</style>", f"@page {{ size: {size}; }}</style>", 1))
                pdf = os.path.join(self.folder, f"print-{size}.pdf")
                run_chromium(self.folder, "--no-pdf-header-footer", f"--print-to-pdf={pdf}", "file://" + page_path)
                pages = pdf_words(pdf)
                self.assertGreater(len(pages), 2)
                # A card begins with its "Product Enabled/Disabled" and ends with "Filter Count"; a
                # lane entry runs from "Lane 1" to "Lane 12". Cut over a page, the first cut one
                # leaves its page with one more beginning than ends.
                cards = lanes = 0
                for number, words in enumerate(pages, 1):
                    pairs = list(zip(words, words[1:]))
                    begins = sum(p in (("Product", "Enabled"), ("Product", "Disabled")) for p in pairs)
                    ends = pairs.count(("Filter", "Count"))
                    self.assertEqual(begins, ends, f"{size} page {number}: a card is cut")
                    cards += begins
                    lane_numbers = [words[k + 1] for k in range(len(words) - 1) if words[k] == "Lane"]
                    self.assertEqual(lane_numbers.count("1"), lane_numbers.count("12"), f"{size} page {number}: lanes cut")
                    lanes += lane_numbers.count("1")
                self.assertEqual(cards, 40)
                self.assertEqual(lanes, 1 + self.dump["groups"]["groupCount"])


class BrowserComparisonTest(SheetCase):
    def test_the_list_of_differences_prints(self):
        a = fixture_dump(self.folder, pictures=2)
        b = json.loads(json.dumps(a))
        b["products"][1]["cookTemp"] = 360
        b["products"][6]["reserved607"][3] = 9
        pa, pb = build(self.folder, "a.cbr", a), build(self.folder, "b.cbr", b)
        diff = cbrtool("diff", pa, pb, check=False).stdout.decode().splitlines()
        page_path = os.path.join(self.folder, "compare.html")
        cbrtool("sheet", pa, pb, page_path)
        pdf = os.path.join(self.folder, "compare.pdf")
        run_chromium(self.folder, "--no-pdf-header-footer", f"--print-to-pdf={pdf}", "file://" + page_path)
        words = " ".join(w for page in pdf_words(pdf) for w in page)
        self.assertIn(f"All {len(diff)} differences", words)
        for line in diff:
            self.assertIn(" ".join(line.split()), words)


def pdf_words(pdf):
    """The words of each page, in poppler's reading order."""
    run = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, timeout=120, check=True)
    pages = []
    for page in re.findall(r"<page[^>]*>(.*?)</page>", run.stdout.decode(), re.S):
        pages.append([html.unescape(w) for w in re.findall(r"<word[^>]*>(.*?)</word>", page)])
    return pages


if __name__ == "__main__":
    unittest.main()
