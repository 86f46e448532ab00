# shellcheck shell=bash
# Two velmora-cli programs convert the same schools both ways (exportar, a
# stand-in SOLUC, importar); every table and every result must be the same
# bytes, apart from the dates the formats carry and a document hash taken by
# another algorithm (lib/same_bytes.py).
# Sourced by scripts/windows-differential and scripts/compare-builds.
#
# The caller defines `run_cli SIDE ARGUMENTS...`, which runs the velmora-cli
# of SIDE, and calls
#   differential WORK SIDE_A SIDE_B CENTRO SOLUCION SCHOOL...
# WORK is an empty folder, CENTRO and SOLUCION the sample-data tools, each
# SCHOOL "name|how the document is made|options of exportar", where the
# document is the bundled sample ("example") or velmora-centro's options.
# Returns 1 when anything differs, after every school.

differential_lib="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# The bundled sample school and synthetic ones in each encoding and with the
# options that change what exportar writes.
# shellcheck disable=SC2034  # used by the scripts that source this one
differential_schools=(
  "ies_la_vall|example|"
  "centre Àngels 1|--seed 1 --scale 1|"
  "centro 2 cp1252|--seed 2 --scale 1 --encoding windows-1252|--idioma castellano --todas-plantillas"
  "centro 3 utf16|--seed 3 --scale 2 --encoding UTF-16LE|--conservar-sin-clases"
)

differential() {
  local work="$1" a="$2" b="$3" centro="$4" solucion="$5"
  shift 5
  local status=0 entry name source options doc template side folder
  local same=(python3 "$differential_lib/same_bytes.py")
  for entry in "$@"; do
    IFS='|' read -r name source options <<<"$entry"
    echo "== $name"
    for side in "$a" "$b"; do mkdir -p "$work/$side/$name/xtemp"; done
    doc="$work/$a/$name/$name.xml"
    if [ "$source" = example ]; then
      cp "$differential_lib/../../examples/ies_la_vall.xml" "$doc"
    else
      # shellcheck disable=SC2086
      "$centro" $source -o "$doc" >/dev/null
    fi
    cp "$doc" "$work/$b/$name/"
    template="$(run_cli "$a" plantillas "$doc" | sed -n 's/^Plantilla //p' | head -n1)"

    for side in "$a" "$b"; do
      folder="$work/$side/$name"
      # shellcheck disable=SC2086
      run_cli "$side" exportar "$folder/$name.xml" --xtemp "$folder/xtemp" \
        --plantilla "$template" $options >/dev/null
    done
    "${same[@]}" tables "$name: exportar" "$work/$a/$name/xtemp" "$work/$b/$name/xtemp" ||
      status=1

    # The same stand-in solution on both sides.
    "$solucion" --xtemp "$work/$a/$name/xtemp" --seed 7 >/dev/null
    cp "$work/$a/$name/xtemp/SOLUC.DBF" "$work/$b/$name/xtemp/SOLUC.DBF"
    for side in "$a" "$b"; do
      folder="$work/$side/$name"
      run_cli "$side" importar "$folder/$name.xml" --xtemp "$folder/xtemp" \
        --plantilla "$template" >/dev/null
    done
    "${same[@]}" tables "$name: importar" "$work/$a/$name/xtemp" "$work/$b/$name/xtemp" ||
      status=1
    "${same[@]}" result "$name: importar" "$work/$a/$name/ResultadoTabulix$name.xml" \
      "$work/$b/$name/ResultadoTabulix$name.xml" || status=1
  done
  return $status
}
