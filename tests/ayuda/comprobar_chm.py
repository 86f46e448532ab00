"""Opens the compiled ITACA.chm with an independent reader (python3-chm):
it holds every file of the project, opens at the contents page, and its
context map leads each number of [MAP] to the page of [ALIAS], as the HTML
Help viewer follows it.
    comprobar_chm.py build/.../ITACA.chm docs/ayuda/ITACA.hhp"""
import posixpath
import re
import struct
import sys

from chm import chm, chmlib

from proyecto_ayuda import Proyecto


def leer(archivo, nombre):
    resultado, unidad = archivo.ResolveObject(nombre.encode())
    if resultado != chmlib.CHM_RESOLVE_SUCCESS:
        return None
    tamano, datos = archivo.RetrieveObject(unidad)
    return datos[:tamano]


def mapa_de_contextos(archivo):
    """Context number -> topic, from /#IVB (a length, then pairs of number and
    offset into /#STRINGS)."""
    ivb, cadenas = leer(archivo, "/#IVB"), leer(archivo, "/#STRINGS")
    if ivb is None or cadenas is None:
        return {}
    (longitud,) = struct.unpack_from("<I", ivb, 0)
    mapa = {}
    for i in range(4, 4 + longitud, 8):
        numero, desplazamiento = struct.unpack_from("<II", ivb, i)
        fin = cadenas.index(b"\0", desplazamiento)
        mapa[numero] = cadenas[desplazamiento:fin].decode("cp1252")
    return mapa


def seguir(archivo, tema):
    """The page that the viewer shows for a topic: the topic itself, or the
    page that it sends the viewer on to (a refresh). None when missing."""
    ruta = posixpath.normpath("/" + tema.replace("\\", "/").lstrip("/"))
    for _ in range(5):
        datos = leer(archivo, ruta)
        if datos is None:
            return None
        refresco = re.search(rb'http-equiv="refresh"\s+content="\d+;\s*url=([^"]+)"', datos)
        if not refresco:
            return ruta
        ruta = posixpath.normpath(
            posixpath.join(posixpath.dirname(ruta), refresco.group(1).decode("cp1252")))
    return None


def main(ruta_chm, hhp):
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

    mapa = mapa_de_contextos(archivo)
    for numero, pagina in sorted(proyecto.temas.items()):
        tema = mapa.get(numero)
        if tema is None:
            fallos.append("el contexto %d no está en el mapa de ITACA.chm" % numero)
            continue
        destino = seguir(archivo, tema)
        if destino != "/" + pagina:
            fallos.append("el contexto %d (%s) lleva a %s, no a %s" % (numero, tema, destino, pagina))
    for numero in sorted(set(mapa) - set(proyecto.temas)):
        fallos.append("ITACA.chm tiene el contexto %d, que el proyecto no nombra" % numero)

    for f in fallos:
        print(f)
    print("%d archivos, contextos %s, %d fallos" % (len(nombres), sorted(mapa), len(fallos)))
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
