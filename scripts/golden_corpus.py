#!/usr/bin/env python3
"""Writes the fixed batch corpus of the command line's output test
(tests/golden/batch_corpus.jsonl): 12 000 cases over every batch family,
catalog sizes and free values, decimal points and commas, internal prices,
and the faults and usage errors a line can have. Seeded: the same file on
every run. The corpus is stored in the repository; run this only to make a
new one (and then store new expected output, see tests/golden_test.cpp)."""
import json
import random
import sys

rng = random.Random(20261213)

WIDTHS = {
    0: [300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000],
    1: [315, 630, 945, 1260, 1575, 1890, 2205, 2520],
    2: [400, 800, 1200, 1600, 2000, 2400, 2800],
    3: [500, 1000, 1500, 2000, 2500, 3000],
}
VARIANT_NAMES = ["200/100", "240/75", "240/160", "240/260"]
DMQ_DN = [75, 90, 110, 125, 140, 160, 180, 200, 225, 250, 280, 315, 355, 400, 450, 500, 560, 630, 710, 800]
DMQK_DN = [500, 560, 630, 710, 800, 900, 1000]
PACKINGS = [0, 1, 2, "klein-60", "Standard-100", "groß-140"]


def flow():
    r = rng.random()
    if r < 0.02:
        return rng.choice([0, -5000, "abc", 1e400 if False else "1e400", 90000, 90000.01, 95000])
    if r < 0.10:
        return round(rng.uniform(0, 100000), rng.choice([0, 1, 2, 3]))
    return rng.choice([500, 1000, 2500, 5000, 7500, 10000, 20000, 40000, 60000, 89999])


def size(catalog_values, lo, hi):
    r = rng.random()
    if r < 0.75:
        return rng.choice(catalog_values)
    if r < 0.97:
        return round(rng.uniform(lo, hi), rng.choice([0, 1]))
    return rng.choice([0, -100, "x"])


def case():
    fam = rng.choices(["blx", "blxv", "dmq", "dmqk", "propose", "levels", "splitter-price", "bad"],
                      weights=[30, 14, 16, 14, 8, 8, 6, 4])[0]
    c = {"family": fam}
    if fam == "blx":
        v = rng.randrange(4)
        c.update(flow=flow(), variant=rng.choice([v, VARIANT_NAMES[v]]), width=rng.choice(WIDTHS[v]),
                 height=size([200, 300, 400, 500, 600, 700, 800, 1000, 1200, 1500, 2000, 2500], 100, 3000),
                 length=size([500, 1000, 1500, 2000, 2500], 100, 4000))
        if rng.random() < 0.03:
            c["width"] = 650  # not in the catalog
    elif fam == "blxv":
        c.update(flow=flow(), thickness=rng.choice([100, 200, 240, 300]),
                 width=size([600, 900, 1200, 2000], 100, 3000), height=size([600, 1000, 1500], 100, 3000),
                 length=size([1000, 1500, 2000], 100, 4000), splitters=rng.choice([1, 2, 3, 4, 6, 10, 0, 256]))
    elif fam == "dmq":
        c.update(flow=flow(), packing=rng.choice(PACKINGS), dn=rng.choice(DMQ_DN),
                 length=size([500, 1000, 1500, 2000, 2500], 100, 4000))
    elif fam == "dmqk":
        c.update(flow=flow(), dn=rng.choice(DMQK_DN), length=size([500, 1000, 1500, 2000], 100, 3000))
    elif fam == "propose":
        c.update(flow=flow())
    elif fam == "levels":
        c["levels"] = [round(rng.uniform(-10, 110), rng.choice([0, 1, 2])) for _ in range(rng.randint(1, 8))]
    elif fam == "splitter-price":
        c.update(thickness=size([100, 200, 240, 300], 50, 400), height=size([500, 1000, 2000], 100, 3000),
                 length=size([500, 1000, 2000], 100, 4000))
    else:
        return rng.choice(['{"family": "blx"', '{"family": "frobnicate"}', '', '[]', '{"family": "dmq", "dn": 315}',
                           '{"family": "levels", "levels": []}', '{"flow": 5000}'])
    if rng.random() < 0.15:
        c["internal"] = True
    text = json.dumps(c, ensure_ascii=False)
    # Numbers with a decimal comma as strings, now and then.
    if rng.random() < 0.1 and "flow" in c and isinstance(c["flow"], (int, float)):
        c["flow"] = str(c["flow"]).replace(".", ",")
        text = json.dumps(c, ensure_ascii=False)
    return text


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "tests/golden/batch_corpus.jsonl"
    with open(out, "w", encoding="utf-8") as f:
        for _ in range(12000):
            f.write(case() + "\n")


main()
