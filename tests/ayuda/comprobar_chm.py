"""Opens the compiled ITACA.chm with an independent reader (python3-chm):
it holds every file of the project, the page of each context number of
[MAP] among them (the programs open those pages by name), opens at the
contents page, and holds no path of the machine that built it: neither the
build folder nor any absolute path, in names or in contents.
    comprobar_chm.py build/.../ITACA.chm docs/ayuda/ITACA.hhp BUILD_FOLDER"""
import os
import re
import sys

from chm import chm, chmlib

from proyecto_ayuda import Proyecto


def leer(archivo, nombre):
    resultado, unidad = archivo.ResolveObject(nombre.encode())
    if resultado != chmlib.CHM_RESOLVE_SUCCESS:
        return None
    tamano, datos = archivo.RetrieveObject(unidad)
    return datos[:tamano]


def main(ruta_chm, hhp, carpeta_build):
    proyecto = Proyecto(hhp)
    archivo = chm.CHMFile()
    if not archivo.LoadCHM(ruta_chm.encode()):
        print("python3-chm no abre %s" % ruta_chm)
        return 1
    fallos = []

    nombres = set()

    def anotar(_, unidad, __):
        nombres.add(unidad.path.decode("cp1252"))
        return chmlib.CHM_ENUMERATOR_CONTINUE

    chmlib.chm_enumerate(archivo.file, chmlib.CHM_ENUMERATE_ALL, anotar, None)
    for a in proyecto.archivos:
        if "/" + a not in nombres:
            fallos.append("ITACA.chm no tiene %s" % a)
        elif not leer(archivo, "/" + a):
            fallos.append("%s está vacío en ITACA.chm" % a)

    inicial = proyecto.opciones["Default topic"]
    if archivo.home.decode("cp1252").lstrip("/") != inicial:
        fallos.append("ITACA.chm abre en %r, no en %s" % (archivo.home, inicial))

    for numero, pagina in sorted(proyecto.temas.items()):
        if "/" + pagina not in nombres:
            fallos.append("el contexto %d lleva a %s, que ITACA.chm no tiene" % (numero, pagina))

    rutas = {carpeta_build.encode(), os.path.abspath(carpeta_build).encode()}
    for nombre in sorted(nombres):
        datos = leer(archivo, nombre) or b""
        for ruta in rutas:
            if ruta in nombre.encode("cp1252") or ruta in datos:
                fallos.append("ITACA.chm guarda la ruta de compilación en %s" % nombre)
        if nombre.startswith("/") and re.match(r"/(home|tmp|build|srv|work|usr)/", nombre):
            fallos.append("ITACA.chm guarda una ruta absoluta: %s" % nombre)

    for f in fallos:
        print(f)
    print("%d archivos, %d fallos" % (len(nombres), len(fallos)))
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
