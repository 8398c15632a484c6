# Writes the size of index.wasm into index.html, whose loading bar counts the code's bytes against it.
# cmake -DHTML=... -DWASM=... -P StampWasmSize.cmake
file(SIZE "${WASM}" size)
file(READ "${HTML}" html)
string(REPLACE "/*VS_WASM_BYTES*/0" "${size}" html "${html}")
file(WRITE "${HTML}" "${html}")
