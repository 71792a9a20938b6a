# Shell functions the scripts and tests share; sourced, not run.

# The Wine prefix the Windows program is tested in: TYUPALKA_WINEPREFIX, or one in the user's cache.
wine_prefix() {
    echo "${TYUPALKA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/tyupalka/wine}"
}

# Sets wine_env to the environment of 64-bit Wine in the prefix PREFIX, for env: the Cyrillic
# code page, in which "MS Sans Serif" has Cyrillic letters, unless TYUPALKA_WINE_LOCALE names
# another locale (C.UTF-8 gives the Western code page); no Mono or Gecko, which would ask to be
# downloaded; no menu builder, which would write menus, desktop entries and icons into the
# user's home; and no word of Wine's debug channels unless WINEDEBUG asks for some.
wine_environment() {
    wine_env=(WINEPREFIX="$1" WINEARCH=win64 WINEDEBUG="${WINEDEBUG:--all}"
        LC_ALL="${TYUPALKA_WINE_LOCALE:-ru_RU.UTF-8}"
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
}

# Runs CPack's GENERATOR on the build tree BUILD, putting the packages into the directory OUT.
cpack_into() {
    local build=$1 generator=$2 out=$3
    cpack -G "$generator" --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
        { cat "$out/cpack.log" >&2 && return 1; }
}

# The value of KEY in the desktop entry FILE.
desktop_key() {
    sed -n "s/^$2=//p" "$1"
}

# Every folder and file in the user's home outside ~/.cache, each file with its size and time.
home_files() {
    find "$HOME" -path "$HOME/.cache" -prune -o -type d -printf '%P/\n' -o -printf '%P %s %T@\n' |
        LC_ALL=C sort
}

# Ends Wine in every prefix in the folders given and removes the prefixes.
remove_wine_prefixes() {
    local prefix
    for prefix in $(find "$@" -maxdepth 1 -name 'wine*' -type d 2>/dev/null); do
        WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
        rm -rf "$prefix" "$prefix.lock"
    done
}
