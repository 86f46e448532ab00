#!/usr/bin/env python3
"""Reads every window of the Qt program as a screen reader does, through
AT-SPI: every control that takes the keyboard has a name, no two the same
in a window (a box is named by the label it is labelled by, as screen
readers do: its own name is its value), and the main window reads as a frame
whose halves are named by their titles and whose language box is labelled
by its label.

Run on a D-Bus session of its own (dbus-run-session) and an X server:
  atspi_names.py ACCESSIBLE_WINDOWS_PROGRAM
"""
import os
import subprocess
import sys
import time

import pyatspi


TABLES = ("table", "tree table", "tree", "list")


def walk(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRoleName() in ("table cell", "table row"):
            continue  # a cell of a table whose role is told otherwise
        yield child
        # A table's cells are its contents, read with their column's header,
        # not controls of their own.
        if child.getRoleName() not in TABLES:
            yield from walk(child)


def column_headers(table):
    """The headers of a table's columns, as a screen reader announces them."""
    try:
        t = table.queryTable()
    except NotImplementedError:
        return []
    headers = []
    for c in range(t.nColumns):
        header = t.getColumnHeader(c)
        headers.append(header.name if header is not None else t.getColumnDescription(c))
    return headers


def labels_of(node):
    """The names of the labels that label `node`."""
    return [target.name for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for target in (relation.getTarget(i) for i in range(relation.getNTargets()))
            if target is not None and target.name]


def spoken_name(node):
    """What a screen reader says a control is: its label when it has one (a
    box's own name is its value), else its name."""
    labels = labels_of(node)
    return (labels[0] if labels else node.name or "").strip()


def find_app(name, windows, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name and app.childCount >= windows:
                return app
        time.sleep(0.5)
    return None


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               QT_ACCESSIBILITY="1")
    program = subprocess.Popen([sys.argv[1]], stdout=subprocess.PIPE, env=env, text=True)
    problems = []
    try:
        if program.stdout.readline().strip() != "listo":
            print("FALLO: el programa no muestra sus ventanas")
            return 1
        app = find_app("Velmora", 10)
        if app is None:
            print("FALLO: AT-SPI no ve el programa «Velmora» con sus ventanas")
            return 1
        seen = 0
        for window in app:
            title = window.name
            seen += 1
            names = {}
            for node in walk(window):
                states = node.getState()
                if not (states.contains(pyatspi.STATE_FOCUSABLE)
                        and states.contains(pyatspi.STATE_SHOWING)):
                    continue
                role = node.getRoleName()
                name = spoken_name(node)
                if role in TABLES:
                    headers = column_headers(node)
                    if not headers or not all(headers):
                        problems.append(f"{title}: la tabla «{name}» sin títulos de columna")
                # An editable box's text is the box itself to the user.
                part_of_box = node.parent is not None and node.parent.getRoleName() == "combo box"
                if not name:
                    problems.append(f"{title}: un control ({role}) sin nombre")
                elif part_of_box:
                    continue
                elif name in names:
                    problems.append(f"{title}: dos controls se llaman «{name}» ({names[name]}, {role})")
                names[name] = role
            if title.endswith("[MForm]"):
                check_main_window(window, problems)
        print(f"{seen} ventanas leídas")
    finally:
        program.kill()
        program.wait()
    for problem in problems:
        print("FALLO:", problem)
    return 1 if problems else 0


def check_main_window(window, problems):
    if window.getRoleName() != "frame":
        problems.append(f"la ventana principal se lee como «{window.getRoleName()}»")
    nodes = list(walk(window))
    names = [n.name for n in nodes]
    for expected in ("Transformar datos desde ITACA hacia Tabulix",
                     "Transformar datos desde Tabulix hacia ITACA",
                     "Aceptar: de ITACA a Tabulix", "Aceptar: de Tabulix a ITACA"):
        if expected not in names:
            problems.append(f"la ventana principal no tiene «{expected}»")
    for node in nodes:
        if node.getRoleName() in ("panel", "filler") and node.childCount > 0 and not node.name:
            problems.append(f"un panel sin nombre ({node.getRoleName()})")
    boxes = [n for n in nodes if n.getRoleName() == "combo box"]
    if len(boxes) != 1:
        problems.append(f"{len(boxes)} listas de lengua")
        return
    labelled = labels_of(boxes[0])
    if labelled != ["Recoger Textos en:"]:
        problems.append(f"la lista de lengua no está rotulada por su etiqueta ({labelled})")


if __name__ == "__main__":
    sys.exit(main())
