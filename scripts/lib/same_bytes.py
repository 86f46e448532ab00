#!/usr/bin/env python3
"""Whether two conversions wrote the same bytes, apart from the dates the
formats carry: the date of a dBASE header (bytes 1 to 3), in VELMORA the time
of the run (the value of its FECHA row), and a result's fecha_exportacion.

VELMORA's HUELLA, the document's hash, names its algorithm beside the value
("xxh3:..."; builds before it kept a bare FNV-1a value). Two hashes of the same
algorithm must be the same; when the two sides took them by different
algorithms (a build of each kind), the value of that one row is left out of
the comparison on both sides, and nothing else of VELMORA. Likewise its NOTAS
row, the hash of its notes of cut codes, which builds before it did not
write: when one side has it and the other not, that row is left out of the
one side (and the row count out of both headers), and the rest compared.

    same_bytes.py tables WHAT FOLDER_A FOLDER_B   every file of two working folders
    same_bytes.py result WHAT FILE_A FILE_B       two result documents

Each difference is a FALLO line on stderr naming WHAT and the file; the exit
status is 1 when there is any.
"""
import os
import re
import sys


def velmora_rows(data):
    """VELMORA's rows: for each, its NOMBRE and where its VALOR lies."""
    header = int.from_bytes(data[8:10], "little")
    size = int.from_bytes(data[10:12], "little")
    fields, at, offset = {}, 32, 1
    while data[at] != 0x0D:
        name = data[at:at + 11].split(b"\0")[0].decode("ascii")
        fields[name] = (offset, data[at + 16])
        offset += data[at + 16]
        at += 32
    (n_at, n_len), (v_at, v_len) = fields["NOMBRE"], fields["VALOR"]
    for row in range(header, len(data) - size + 1, size):
        yield data[row + n_at:row + n_at + n_len].rstrip(), slice(row + v_at, row + v_at + v_len)


def hash_algorithm(path):
    """The algorithm VELMORA's HUELLA names ("" for a bare value), or None."""
    data = open(path, "rb").read()
    for name, value in velmora_rows(data):
        if name == b"HUELLA":
            text = data[value].rstrip()
            return text.split(b":", 1)[0] if b":" in text else b""
    return None


def masked_table(path, rows_left_out=(b"FECHA",)):
    data = bytearray(open(path, "rb").read())
    data[1:4] = b"\0\0\0"
    if os.path.basename(path).upper() != "VELMORA.DBF":
        return bytes(data)
    for name, value in velmora_rows(data):
        if name in rows_left_out:
            data[value] = b" " * (value.stop - value.start)
    return bytes(data)


def masked_result(path):
    """In whichever encoding the result was written."""
    data = open(path, "rb").read()
    codec = "utf-16" if data[:2] in (b"\xff\xfe", b"\xfe\xff") else "latin-1"
    text = data.decode(codec)
    return re.sub(r'fecha_exportacion="[^"]*"', 'fecha_exportacion=""', text).encode(codec)


def has_notes_hash(path):
    """Whether VELMORA keeps the hash of its notes (its NOTAS row)."""
    return any(name == b"NOTAS" for name, _ in velmora_rows(open(path, "rb").read()))


def masked_without_notes_hash(path, rows_left_out):
    """VELMORA masked as a table, without its NOTAS row and its row count."""
    data = masked_table(path, rows_left_out)
    header = int.from_bytes(data[8:10], "little")
    size = int.from_bytes(data[10:12], "little")
    kept = [data[row:row + size] for row in range(header, len(data) - size + 1, size)]
    kept = [r for r, (name, _) in zip(kept, velmora_rows(data)) if name != b"NOTAS"]
    head = bytearray(data[:header])
    head[4:8] = b"\0\0\0\0"
    return bytes(head) + b"".join(kept) + data[header + size * len(list(velmora_rows(data))):]


def masked(path, rows_left_out=(b"FECHA",)):
    """A table masked as a table; any other file as it is."""
    if path.upper().endswith(".DBF"):
        return masked_table(path, rows_left_out)
    return open(path, "rb").read()


def files(folder):
    """The files of a folder; its folders (the undo state, which names the
    folder it belongs to) left out."""
    return sorted(n for n in os.listdir(folder) if not os.path.isdir(os.path.join(folder, n)))


def same_tables(what, a, b):
    names_a, names_b = files(a), files(b)
    if names_a != names_b:
        print(f"FALLO ({what}): tablas distintas: {names_a} / {names_b}", file=sys.stderr)
        return False
    same = True
    for name in names_a:
        path_a, path_b = os.path.join(a, name), os.path.join(b, name)
        rows_left_out = (b"FECHA",)
        if name.upper() == "VELMORA.DBF" and hash_algorithm(path_a) != hash_algorithm(path_b):
            rows_left_out += (b"HUELLA",)
        if name.upper() == "VELMORA.DBF" and has_notes_hash(path_a) != has_notes_hash(path_b):
            if (masked_without_notes_hash(path_a, rows_left_out) !=
                    masked_without_notes_hash(path_b, rows_left_out)):
                print(f"FALLO ({what}): {name} difiere", file=sys.stderr)
                same = False
            continue
        if masked(path_a, rows_left_out) != masked(path_b, rows_left_out):
            print(f"FALLO ({what}): {name} difiere", file=sys.stderr)
            same = False
    return same


def same_result(what, a, b):
    if not os.path.isfile(b):
        print(f"FALLO ({what}): no se escribió {b}", file=sys.stderr)
        return False
    if masked_result(a) != masked_result(b):
        print(f"FALLO ({what}): {os.path.basename(a)} difiere", file=sys.stderr)
        return False
    return True


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("tables", "result"):
        sys.exit(__doc__)
    compare = same_tables if sys.argv[1] == "tables" else same_result
    sys.exit(0 if compare(*sys.argv[2:]) else 1)


if __name__ == "__main__":
    main()
