#!/usr/bin/env python3
"""The manual page velmora-cli(1) against the program's own --help.

man reads the page without a warning (as lintian runs it), and the page, as
man sets it, holds every command's synopsis, summary, description and each
option with its help, as `velmora-cli [ORDEN] --help` prints them.

Usage: comprobar_pagina_manual.py PAGE.1 VELMORA-CLI
"""
import os
import re
import subprocess
import sys


def run(args, **kwargs):
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="400")
    return subprocess.run(args, capture_output=True, text=True, env=env, **kwargs)


def words(text):
    return " ".join(text.split())


def main():
    page, cli = sys.argv[1], sys.argv[2]
    problems = []

    warnings = run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page])
    if warnings.returncode != 0 or warnings.stderr.strip():
        problems.append("man avisa al leer la página:\n" + warnings.stderr)

    # Set as a reader sees it: no hyphenation, no bold or underline.
    shown = run(["groff", "-man", "-Tutf8", "-K", "utf8", "-rHY=0", "-rLL=400n",
                 "-P", "-cbou", page])
    if shown.returncode != 0:
        problems.append("groff no compone la página:\n" + shown.stderr)
    text = words(shown.stdout)

    usage = run([cli, "--help"]).stdout
    commands = re.findall(r"^  (\S+)", usage.split("Órdenes:")[1], re.M)
    if not commands:
        problems.append("velmora-cli --help no lista ninguna orden")
    expected = [line for line in usage.splitlines() if line.startswith("  ")]
    expected = [re.split(r"\s{2,}", line.strip()) for line in expected]
    for synopsis_and_summary in expected:
        for piece in synopsis_and_summary:
            if words(piece) not in text:
                problems.append(f"falta «{piece}» de velmora-cli --help")

    for command in commands:
        help_text = run([cli, command, "--help"]).stdout
        body = help_text.split("\n", 2)[2]  # after "Uso: ..." and its blank line
        description, _, options = body.partition("\nOpciones:\n")
        if words(description) not in text:
            problems.append(f"falta la descripción de {command}: {words(description)}")
        # Each option and its help, lines of the help's column joined.
        for option in re.split(r"\n(?=  -)", options.strip("\n")):
            if not option.strip():
                continue
            name, _, help_lines = option.strip().partition("   ")
            entry = words(name) + " " + words(help_lines)
            if entry not in text:
                problems.append(f"falta la opción de {command}: {entry}")

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
