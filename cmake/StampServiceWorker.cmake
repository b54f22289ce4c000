# Writes the site's service worker from its template with a cache named for this build: a
# hash of every file it keeps. A new build gives a new worker (browsers install a worker
# whose bytes changed), which drops the old build's cache when it takes over.
# Usage: cmake -DTEMPLATE=web/service-worker.js -DSITE=build-web/site -P StampServiceWorker.cmake
set(kept index.html lineup.js lineup.wasm lineup.data manifest.webmanifest icon.svg icon-180.png icon-192.png
         icon-512.png)
set(hashes "")
foreach(file IN LISTS kept)
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "the service worker keeps ${file}, which the build did not write to ${SITE}")
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file}=${hash}\n")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING "${build}" 0 12 LINEUP_BUILD_ID)
list(TRANSFORM kept PREPEND "'")
list(TRANSFORM kept APPEND "'")
list(JOIN kept ", " LINEUP_KEPT_FILES)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)  # rewritten only when it changes
