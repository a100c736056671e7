#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the first word table from the osmanlica-veri word lists, for review by hand.

    tools/curate_words.py SHARED_WORDS_FOLDER > src/content/words.tsv

Run once; the committed table is the source of truth and is changed by hand from then on. It takes the
hand-made words of elle-kelimeler.json (not the proper names among them) and those Wiktionary words of
seviye1.json that have a modern Turkish form, leaving out the words listed below, digits and one-letter
entries. It changes no spelling or reading: a word it cannot take as it is, it leaves out.
"""

import json
import sys
from pathlib import Path

# Coarse or sexual words: not for a classroom.
COARSE = set("آم بوق بظر بزق سیك سوش فرج چوك پیچ پشت زنا جلق شرت حمص".split())
# Rare, archaic or dictionary-only words a learner of the script would not meet in a first reader,
# and entries whose modern form is another word than the reading (the recording would say the other).
OBSCURE = set("""
    اصر انف جبن جفن جره حصن خمر سنخ سلخ شمه قطن قسط قلق قنص لوز ملح مكس مصف مرغ مرل نرد ویس ویل یوم
    یلم زیت زرد برف بعث بقم دوژ سزو سوی تین پین غنه هرك لكد كسل سمك نمك دمه رزه حضر حما ثلج اس در زده
    جدا قدر كل كله كنه سوا دف طوت موز هوش پر اول كنك كیل طاك زین ضرب اره بسا بكم تزك سدر شول لغو
    كبر كفو كسر خاو داو قاو شیو چاو ناو آتی آند سوق صوص قز جبه جد اذن حز خر فر طر وز قیت قیل آجر
    آصی خشر بزر رحی زغر خفت هرك دوك راغ قمع جمع اوص اود اور اوز اغو ایو درج لاك لوغ مخ طنب عجز بچه
    مشت موش""".split())


def tsv_field(text):
    if not text or "\t" in text or "\n" in text:
        raise ValueError(f"cannot be a field: {text!r}")
    return text


def main(folder):
    level1 = json.loads((folder / "seviye1.json").read_text(encoding="utf-8"))["items"]
    hand = json.loads((folder / "elle-kelimeler.json").read_text(encoding="utf-8"))
    hand_spellings = {item["o"] for item in hand}
    chosen = []
    for item in hand:
        if item["l"][:1].isupper():
            continue  # a proper name: a place, an office, a law
        chosen.append(item)
    for item in level1:
        o = item["o"]
        if o in hand_spellings or "t" not in item or o in COARSE or o in OBSCURE:
            continue
        if len(o) < 2 or any(c.isdigit() for c in o):
            continue
        if item["l"][:1].isupper() or "'" in item["l"] or item["t"].startswith("-"):
            continue  # proper names and readings the data marks oddly
        chosen.append(item)
    seen = set()
    spdx = "SPDX-"  # split, so that the REUSE tool does not take the table's header for this script's
    print(f"# {spdx}FileCopyrightText: 2026 The contributors to osmanlica-veri and the Wiktionary contributors")
    print(f"# {spdx}FileCopyrightText: 2026 The Elifba developers")
    print(f"# {spdx}License-Identifier: CC-BY-SA-4.0")
    print("#")
    print("# The word table of the word drills, chosen from osmanlica-veri (https://github.com/gozgor/osmanlica-veri)")
    print("# and the English Wiktionary through it; first written by tools/curate_words.py, kept by hand since.")
    print("# The build checks it against the letter table (src/content/words.cmake). One tab between fields,")
    print("# blank lines and lines beginning with # are skipped, and - stands for an empty field.")
    print("#")
    print("# word  SPELLING  READING  OTHER READINGS  MODERN FORM  LEVEL")
    print("#     SPELLING: the letters of the word (a blank joins the two words of a compound). READING: its")
    print("#     Latin reading, with â î û as the data has them. OTHER READINGS: other accepted readings,")
    print("#     separated by commas, or -. MODERN FORM: the modern Turkish form, which the recording says,")
    print("#     or -. LEVEL: 1 for words of up to three letters, 2 for four, 3 for longer ones.")
    for item in chosen:
        o = item["o"]
        if o in seen:
            continue
        seen.add(o)
        letters = len(o.replace(" ", ""))
        level = 1 if letters <= 3 else 2 if letters == 4 else 3
        others = ",".join(item.get("v", [])) or "-"
        modern = item.get("t", "").split(",")[0].strip() or "-"
        print("\t".join(["word", tsv_field(o), tsv_field(item["l"]), tsv_field(others), tsv_field(modern), str(level)]))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: curate_words.py SHARED_WORDS_FOLDER")
    main(Path(sys.argv[1]))
