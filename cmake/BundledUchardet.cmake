# uchardet compiled from the sources of Debian 12's package, for builds without a system
# uchardet (the Windows cross build); pinned by version and checksum like SQLite.
set(BRINDLE_UCHARDET_VERSION 0.0.7)
set(BRINDLE_UCHARDET_ARCHIVE uchardet_${BRINDLE_UCHARDET_VERSION}.orig.tar.xz)
set(BRINDLE_UCHARDET_URL https://deb.debian.org/debian/pool/main/u/uchardet/${BRINDLE_UCHARDET_ARCHIVE})
set(BRINDLE_UCHARDET_SHA256 3fc79408ae1d84b406922fa9319ce005631c95ca0f34b205fad867e8b30e45b1)
set(BRINDLE_DOWNLOAD_DIR ${PROJECT_SOURCE_DIR}/build/downloads CACHE PATH
    "Where downloaded sources are kept between builds")

set(archive ${BRINDLE_DOWNLOAD_DIR}/${BRINDLE_UCHARDET_ARCHIVE})
file(DOWNLOAD ${BRINDLE_UCHARDET_URL} ${archive} EXPECTED_HASH SHA256=${BRINDLE_UCHARDET_SHA256}
     TLS_VERIFY ON STATUS download_status)
list(GET download_status 0 download_code)
if(NOT download_code EQUAL 0)
  message(FATAL_ERROR "Could not fetch uchardet from ${BRINDLE_UCHARDET_URL}: ${download_status}")
endif()

file(ARCHIVE_EXTRACT INPUT ${archive} DESTINATION ${CMAKE_BINARY_DIR} PATTERNS uchardet-${BRINDLE_UCHARDET_VERSION}/src)
set(uchardet_source ${CMAKE_BINARY_DIR}/uchardet-${BRINDLE_UCHARDET_VERSION}/src)
file(GLOB uchardet_sources ${uchardet_source}/*.cpp ${uchardet_source}/LangModels/*.cpp)

add_library(uchardet_bundled STATIC ${uchardet_sources})
target_include_directories(uchardet_bundled SYSTEM PUBLIC ${uchardet_source})
target_compile_definitions(uchardet_bundled PRIVATE BUILDING_UCHARDET VERSION="${BRINDLE_UCHARDET_VERSION}")
# The detector weighs its candidates in floating point: x87 arithmetic would weigh them
# otherwise than SSE does on every other build.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "i.86" AND NOT MSVC)
  target_compile_options(uchardet_bundled PRIVATE -msse2 -mfpmath=sse)
endif()
add_library(Uchardet::Uchardet ALIAS uchardet_bundled)
