#!/usr/bin/env bash
# Proves that the program writes nothing. Runs DRIVER (the program's start-up
# and the monkey's actions through every window, with reloads by F5) under
# strace, in a copy of the sample catalogue CATALOGUE, while this script saves
# two of its files again now and then, in place and by a new file renamed over
# the old one, which the program reloads by itself. Then checks the trace: no
# file is opened for writing; none is created, renamed, removed, truncated or
# changed in its attributes; nothing is written to a file; and the only
# catalogue files read are the five and the shops' file, by their names, in
# that folder, each once per load.
# Usage: sin_escritura.sh DRIVER CATALOGUE
set -euo pipefail
driver=$1
muestra=$2

trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
carpeta="$trabajo/catalogo"
mkdir "$carpeta"
nombres=(cosas.eng transpor.eng armadura.eng armas.eng plantas.eng tiendas.eng)
for n in "${nombres[@]}"; do
    cp "$muestra/$n" "$carpeta/"
done
traza="$trabajo/traza"

# What the platform libraries themselves may write, and nothing else:
# - QStandardPaths makes the runtime folder (0700) when it does not exist yet;
#   without XDG_RUNTIME_DIR it is /tmp/runtime-USER. Only that mkdir.
runtime="${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -un)}"
permitido() { # SYSCALL PATH
    [[ $1 == mkdir* && $2 == "$runtime" ]]
}

# LeakSanitizer stops the world with ptrace, which strace already holds; the
# monkey test looks for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The game master's editor, outside the traced program.
edita() {
    local i f
    for ((i = 0; ; i++)); do
        sleep 0.7
        f=$carpeta/${nombres[i % 2 == 0 ? 0 : 3]}
        if ((i % 2)); then
            cp "$f" "$trabajo/nuevo" && mv -f "$trabajo/nuevo" "$f"
        else
            cp "$f" "$trabajo/copia" && cat "$trabajo/copia" >"$f"
        fi
    done
}
edita &
editor=$!
# Its output through a pipe: a file would be a file it writes.
salida=$(cd "$carpeta" && strace -f -qq -y -e trace=%file,%desc -o "$traza" "$driver" 7 3000) || {
    kill "$editor"
    echo "sin_escritura: the driver failed" >&2
    exit 1
}
kill "$editor"
wait "$editor" 2>/dev/null || true
cargas=$(sed -n 's/^cargas \([0-9]*\)$/\1/p' <<<"$salida")
[[ -n $cargas && $cargas -gt 1 ]] || {
    echo "sin_escritura: the driver reloaded nothing: $salida" >&2
    exit 1
}

fallos=0
falla() {
    echo "sin_escritura: $*" >&2
    fallos=$((fallos + 1))
}

crean='mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|mknod|mknodat|truncate|chmod|fchmodat|chown|lchown|fchownat|utime|utimes|utimensat|futimesat|setxattr|lsetxattr|removexattr|lremovexattr'
escriben='write|pwrite64|writev|pwritev|pwritev2|ftruncate|fallocate|fchmod|fchown|fsetxattr|fremovexattr|copy_file_range|sendfile'
datos="read|pread64|readv|preadv|preadv2|$escriben|recvfrom|sendto|recvmsg|sendmsg"
abiertos=()
# Only the calls that can write, open or name a catalogue file.
while IFS= read -r linea; do
    [[ $linea =~ ^[0-9]+\ +([a-z0-9_]+)\((.*)$ ]] || continue
    llamada=${BASH_REMATCH[1]}
    args=${BASH_REMATCH[2]}
    # The first string argument is a path, except for the calls that carry data.
    ruta=
    if [[ ! $llamada =~ ^($datos)$ && $args =~ \"([^\"]*)\" ]]; then
        ruta=${BASH_REMATCH[1]}
    fi
    case $llamada in
    open | openat | openat2 | creat)
        if [[ $llamada == creat || $args =~ O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND ]]; then
            permitido "$llamada" "$ruta" || falla "opened for writing: $linea"
        fi
        ;;
    *)
        if [[ $llamada =~ ^($crean)$ ]]; then
            # mkdirat, renameat … name their path after a descriptor.
            permitido "$llamada" "$ruta" || falla "changes the file system: $linea"
        elif [[ $llamada =~ ^($escriben)$ ]]; then
            # -y names each descriptor: a file's path starts with '/'.
            if [[ $args =~ ^[0-9]+\<(/[^>]*)\> ]]; then
                f=${BASH_REMATCH[1]}
                [[ $f == /dev/* ]] || permitido "$llamada" "$f" || falla "writes to a file: $linea"
            fi
        fi
        ;;
    esac
    # Catalogue files: the six names, relative to the folder or in it. The
    # folder is the current one: a relative name is a name in it.
    base=${ruta##*/}
    relativa=
    [[ -n $ruta && $ruta != /* && $args =~ ^(\"|AT_FDCWD) ]] && relativa=1
    if [[ ${base,,} == *.eng || $ruta == "$carpeta"/* || -n $relativa ]]; then
        nombre=${ruta#"$carpeta"/}
        if [[ ! " ${nombres[*]} " == *" $nombre "* ]]; then
            falla "names a file that is not a catalogue file of the folder: $linea"
        elif [[ $llamada == open* ]]; then
            abiertos+=("$nombre")
        fi
    fi
done < <(grep -E "\.eng|\"$carpeta|(\(|AT_FDCWD[^,]*, )\"[^/]|^[0-9]+ +($crean|open|openat|openat2|creat)\(|^[0-9]+ +($escriben)\([0-9]+</" "$traza")

# The trace saw the catalogue being read: every file once per load.
for n in "${nombres[@]}"; do
    veces=0
    for a in "${abiertos[@]}"; do
        [[ $a == "$n" ]] && veces=$((veces + 1))
    done
    [[ $veces -eq $cargas ]] || falla "$n opened $veces times, not once for each of $cargas loads"
done

if [[ $fallos -ne 0 ]]; then
    echo "sin_escritura: $fallos findings; the trace had $(wc -l <"$traza") lines" >&2
    exit 1
fi
echo "sin_escritura: nothing written in $cargas loads; $(wc -l <"$traza") calls traced"
