#!/usr/bin/env python3
"""Checks an interface catalog against the sources.

Usage: comprobar_catalogo.py CATALOG.po SOURCE_FOLDER...

Fails (status 1, naming each fault) when msgfmt --check refuses the catalog
or counts an untranslated or fuzzy message, or when a text that the sources
pass to Tr() or mark with N_() has no translation in the catalog.
"""
import os
import re
import subprocess
import sys
import tempfile

ENV = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="")


def sources(folders):
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(root, name)


def po_entries(path):
    """msgid -> (msgstr, fuzzy), through msgcat's own reading of the file."""
    text = subprocess.run(["msgcat", "--no-wrap", "--no-location", path], capture_output=True,
                          text=True, env=ENV, check=True).stdout
    entries = {}
    for block in text.split("\n\n"):
        fuzzy = re.search(r"^#,.*\bfuzzy\b", block, re.M) is not None
        m = re.search(r'^msgid ((?:".*"\n?)+)^msgstr ((?:".*"\n?)+)', block + "\n", re.M)
        if not m:
            continue
        unquote = lambda s: "".join(
            bytes(x, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
            for x in re.findall(r'"(.*)"', s))
        entries[unquote(m.group(1))] = (unquote(m.group(2)), fuzzy)
    return entries


def main():
    catalog, folders = sys.argv[1], sys.argv[2:]
    faults = []
    check = subprocess.run(["msgfmt", "--check", "--statistics", "-o", os.devnull, catalog],
                           capture_output=True, text=True, env=ENV)
    statistics = check.stderr.strip()
    if check.returncode != 0:
        faults.append("msgfmt --check refuses %s:\n%s" % (catalog, statistics))
    elif "untranslated" in statistics or "fuzzy" in statistics:
        faults.append("%s: %s" % (catalog, statistics))

    files = list(sources(folders))
    with tempfile.TemporaryDirectory() as tmp:
        pot = os.path.join(tmp, "velmora.pot")
        subprocess.run(["xgettext", "--from-code=UTF-8", "--language=C++", "-k", "-kTr", "-kN_",
                        "--no-wrap", "--force-po", "-o", pot] + files,
                       capture_output=True, env=ENV, check=True)
        wanted = po_entries(pot)
    have = po_entries(catalog)
    for text in wanted:
        if not text:
            continue
        translation, fuzzy = have.get(text, ("", False))
        if not translation or fuzzy:
            faults.append("%s: no translation for %r" % (catalog, text))
    for fault in faults:
        print(fault)
    if not faults:
        print("%s: %s; every text of the sources (%d) translated" %
              (catalog, statistics, len(wanted) - 1))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
