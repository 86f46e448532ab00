"""Checks the manual's HTML sources: every file of the folder is in the
project, every link and picture names a file of the project (and an anchor
that the page has), and every page can be reached from the contents.
    comprobar_enlaces.py docs/ayuda/ITACA.hhp"""
import os
import sys
from html.parser import HTMLParser
from urllib.parse import unquote, urlsplit

from proyecto_ayuda import Proyecto

FUENTES_DEL_PROYECTO = {"ITACA.hhp", "ITACA.hhc", "CMakeLists.txt", "temas_ayuda.h.in"}


class Pagina(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.enlaces = []  # (attribute, value)
        self.anclas = set()
        self.titulo = ""
        self._en_titulo = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.anclas.add(attrs["id"])
        if tag == "a" and "name" in attrs:
            self.anclas.add(attrs["name"])
        for attr in ("href", "src"):
            if attrs.get(attr):
                self.enlaces.append((attr, attrs[attr]))
        if tag == "param" and attrs.get("name", "").lower() == "local":
            self.enlaces.append(("Local", attrs.get("value", "")))
        self._en_titulo = tag == "title"

    def handle_endtag(self, tag):
        if tag == "title":
            self._en_titulo = False

    def handle_data(self, data):
        if self._en_titulo:
            self.titulo += data


def leer(ruta):
    p = Pagina()
    with open(ruta, encoding="utf-8") as f:
        p.feed(f.read())
    return p


def main(hhp):
    proyecto = Proyecto(hhp)
    fallos = []
    archivos = set(proyecto.archivos)

    en_carpeta = set()
    for raiz, carpetas, nombres in os.walk(proyecto.carpeta):
        # A folder with a project of its own is another manual (ca/).
        carpetas[:] = [c for c in carpetas if not os.path.isfile(os.path.join(raiz, c, "ITACA.hhp"))]
        for nombre in nombres:
            relativo = os.path.relpath(os.path.join(raiz, nombre), proyecto.carpeta)
            en_carpeta.add(relativo.replace(os.sep, "/"))
    for a in sorted(archivos - en_carpeta):
        fallos.append("[FILES] nombra %s, que no existe" % a)
    for a in sorted(en_carpeta - archivos - FUENTES_DEL_PROYECTO):
        fallos.append("%s no está en [FILES]: no entraría en ITACA.chm" % a)

    inicial = proyecto.opciones.get("Default topic", "")
    for pagina in [inicial] + list(proyecto.temas.values()):
        if pagina not in archivos:
            fallos.append("la página %s del proyecto no está en [FILES]" % pagina)

    leidas = {p: leer(proyecto.ruta(p)) for p in proyecto.paginas() if p in en_carpeta}
    for p, pagina in leidas.items():
        if not pagina.titulo.strip():
            fallos.append("%s no tiene título" % p)

    enlazadas = {}
    fuentes = dict(leidas)
    contenido = proyecto.opciones.get("Contents file")
    if contenido:
        fuentes[contenido] = leer(proyecto.ruta(contenido))
    for origen, pagina in fuentes.items():
        base = os.path.dirname(origen)
        for attr, valor in pagina.enlaces:
            partes = urlsplit(valor)
            if partes.scheme or partes.netloc:
                fallos.append("%s: enlace fuera de la ayuda: %s" % (origen, valor))
                continue
            destino = origen if not partes.path else os.path.normpath(
                os.path.join(base, unquote(partes.path))).replace(os.sep, "/")
            if destino not in archivos:
                fallos.append("%s: %s=\"%s\" lleva a un archivo que no está" % (origen, attr, valor))
                continue
            if partes.fragment and partes.fragment not in leidas.get(destino, Pagina()).anclas:
                fallos.append("%s: %s=\"%s\": %s no tiene el ancla «%s»"
                              % (origen, attr, valor, destino, partes.fragment))
            if origen in leidas and destino.endswith(".htm"):
                enlazadas.setdefault(origen, set()).add(destino)

    # Every page can be reached from the contents page by its links.
    vistas, pendientes = set(), [inicial]
    while pendientes:
        p = pendientes.pop()
        if p not in vistas:
            vistas.add(p)
            pendientes.extend(enlazadas.get(p, ()))
    for p in sorted(set(leidas) - vistas):
        fallos.append("%s no se alcanza desde %s" % (p, inicial))

    for f in fallos:
        print(f)
    print("%d páginas, %d fallos" % (len(leidas), len(fallos)))
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
