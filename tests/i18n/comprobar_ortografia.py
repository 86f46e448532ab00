#!/usr/bin/env python3
"""Spelling of the Valencian texts, with hunspell and Debian's ca_ES-valencia
dictionary.

Usage: comprobar_ortografia.py ACCEPTED_WORDS FILE...

FILE is a catalog (.po: its translations), a manual page (.htm: its text,
without tags, code, program output and what is marked lang="es") or the desktop entry (its
[ca@valencia] values). Fails naming each word that the dictionary and the
list of accepted words (table names, codes, the product's names: one a line,
beside this script) both lack, with the file it is in.
"""
import html
import re
import subprocess
import sys


def po_texts(path):
    text = subprocess.run(["msgcat", "--no-wrap", "--no-location", path], capture_output=True,
                          text=True, check=True).stdout
    for m in re.finditer(r'^msgid ((?:".*"\n?)+)^msgstr ((?:".*"\n?)+)', text, re.M):
        if m.group(1).strip() == '""':
            continue  # the header
        msgstr = "".join(re.findall(r'"(.*)"', m.group(2))).replace("\\n", " ").replace('\\"', '"')
        # A key's mark ("A&cceptar") sits inside its word.
        yield re.sub(r"&(?=\w)", "", msgstr)


def htm_texts(path):
    page = open(path, encoding="utf-8").read()
    page = re.sub(r"<(code|pre|kbd|samp|script|style)\b.*?</\1>", " ", page, flags=re.S | re.I)
    # Texts the program still shows in Castilian, quoted as they are shown.
    page = re.sub(r'<(span|q|b|td)\b[^>]*\blang="es"[^>]*>.*?</\1>', " ", page, flags=re.S | re.I)
    # Links and emphasis sit inside words ("l'<a ...>informe</a>"); other tags
    # part them.
    page = re.sub(r"</?(a|b|i|em|strong)\b[^>]*>", "", page, flags=re.I)
    page = re.sub(r"<[^>]*>", " ", page)
    yield html.unescape(page)


def desktop_texts(path):
    for line in open(path, encoding="utf-8"):
        m = re.match(r"^[A-Za-z]+\[ca@valencia\]=(.*)$", line)
        if m:
            yield m.group(1).replace(";", " ")


def words(text):
    # Places of arguments, options, paths, file names and numbers are no words.
    text = re.sub(r"\{\d+\}|--[\w-]+|\S*[/\\]\S*|\S+\.\w{2,4}\b|\S*\d\S*", " ", text)
    return text


def main():
    accepted = set()
    for line in open(sys.argv[1], encoding="utf-8"):
        line = line.split("#")[0].strip()
        if line:
            accepted.add(line)
    faults = []
    for path in sys.argv[2:]:
        reader = po_texts if path.endswith(".po") else htm_texts if path.endswith(".htm") \
            else desktop_texts
        text = "\n".join(words(t) for t in reader(path))
        unknown = subprocess.run(["hunspell", "-d", "ca_ES-valencia", "-i", "utf-8", "-l"],
                                 input=text, capture_output=True, text=True, check=True).stdout
        for word in sorted(set(unknown.split())):
            bare = re.sub(r"^[dlsnmt]['’]", "", word, flags=re.I)
            if len(bare) < 2 or not re.search(r"\w", bare):
                continue  # a key's letter (Alt+D), a dash, a separator
            if word not in accepted and bare not in accepted:
                faults.append("%s: %s" % (path, word))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
