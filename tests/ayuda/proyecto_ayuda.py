"""The help project ITACA.hhp as the two help checks read it: its options,
its files, and the page of each context number."""
import os
import re


class Proyecto:
    def __init__(self, hhp):
        self.carpeta = os.path.dirname(os.path.abspath(hhp))
        self.opciones = {}
        self.archivos = []
        alias = {}
        self.temas = {}  # context number -> page
        seccion = None
        with open(hhp, encoding="cp1252") as f:
            for linea in f:
                linea = linea.strip()
                if not linea or linea.startswith(";"):
                    continue
                m = re.fullmatch(r"\[(.+)\]", linea)
                if m:
                    seccion = m.group(1)
                elif seccion == "OPTIONS" and "=" in linea:
                    clave, valor = linea.split("=", 1)
                    self.opciones[clave] = valor
                elif seccion == "FILES":
                    self.archivos.append(linea.replace("\\", "/"))
                elif seccion == "ALIAS" and "=" in linea:
                    nombre, pagina = linea.split("=", 1)
                    alias[nombre.strip()] = pagina.strip()
                elif seccion == "MAP":
                    m = re.fullmatch(r"#define\s+(\w+)\s+(\d+)", linea)
                    if not m:
                        raise ValueError("[MAP]: línea no entendida: " + linea)
                    if m.group(1) not in alias:
                        raise ValueError("[MAP]: %s no está en [ALIAS]" % m.group(1))
                    self.temas[int(m.group(2))] = alias[m.group(1)]

    def paginas(self):
        return [a for a in self.archivos if a.endswith(".htm")]

    def ruta(self, archivo):
        return os.path.join(self.carpeta, archivo)
