# After the page is linked: writes the size of index.wasm into index.html (its loading bar counts the code's
# bytes against it), and puts the manifest, the icons and the service worker beside it, the worker stamped
# with a hash of the game's files so that each build is cached afresh.
# cmake -DOUT=<folder of index.html> -DSOURCE=<the web folder> -P StampPage.cmake
file(SIZE "${OUT}/index.wasm" size)
file(READ "${OUT}/index.html" html)
string(REPLACE "/*VS_WASM_BYTES*/0" "${size}" html "${html}")
file(WRITE "${OUT}/index.html" "${html}")

set(version "")
foreach(name index.html index.js index.wasm index.data)
  file(SHA256 "${OUT}/${name}" hash)
  string(APPEND version "${hash}")
endforeach()
string(SHA256 version "${version}")
string(SUBSTRING "${version}" 0 16 version)
file(READ "${SOURCE}/sw.js" worker)
string(REPLACE "/*VS_CACHE_VERSION*/'dev'" "'${version}'" worker "${worker}")
file(WRITE "${OUT}/sw.js" "${worker}")
file(COPY "${SOURCE}/manifest.webmanifest" "${SOURCE}/icons" DESTINATION "${OUT}")
