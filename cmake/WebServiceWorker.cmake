# Writes the service worker from its template with a cache version that is a
# hash of the files it caches, so a new build replaces the old cache.
set(files index.html page.js manifest.webmanifest icon-192.png icon-512.png kestrova.js kestrova.wasm kestrova.data)
set(all "")
foreach(f ${files})
  file(SHA256 "${DIR}/${f}" h)
  string(APPEND all "${h}")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING "${version}" 0 16 version)
file(READ "${TEMPLATE}" text)
string(REPLACE "@CACHE_VERSION@" "${version}" text "${text}")
file(WRITE "${OUT}" "${text}")
